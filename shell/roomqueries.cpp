/*
 * Answers the shell's questions about the current room by passing them on to it, and gives a
 * neutral answer when there is no room. Each function looks the room up anew, so nothing is
 * remembered from one room to the next. The last two ask the open settings or login dialog
 * instead. Pointers that come back may be null and have to be checked.
 */
#include "shell/roomqueries.h"

#include "kivlib/kivroom.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/room.h"
#include "shell/settingsdialog.h"
#include "shell/shelldialogs.h"

// The current room's answer, or the base room's when no Room is current.
int CurrentRoomSeatX(int seat) {
  Room* room = GetCurrentRoom();
  return room ? room->GetSeatX(seat) : 0;
}

int CurrentRoomSeatY(int seat) {
  Room* room = GetCurrentRoom();
  return room ? room->GetSeatY(seat) : 0;
}

bool CurrentRoomShowsCharacters() {
  Room* room = GetCurrentRoom();
  // Unlike the other flags, this one is true without a room, so the figures show by default.
  return !room || room->ShowsCharacters();
}

void CurrentRoomCompactSeats(std::vector<Player*>& seats) {
  // CompactSeats is called without a room object; g_poCurRoom only decides whether the seats may
  // be moved at all.
  if (g_poCurRoom) Room::CompactSeats(seats);
}

Character* CurrentRoomTurnCharacter() {
  Room* room = GetCurrentRoom();
  return room ? room->GetTurnCharacter() : nullptr;
}

int32_t CurrentRoomCardBackOverride() {
  Room* room = GetCurrentRoom();
  return room ? room->GetCardBackOverride() : 0;
}

bool CurrentRoomPlaysOwnMusic() {
  Room* room = GetCurrentRoom();
  return room && room->PlaysOwnMusic();
}

bool CurrentRoomTutorialActive() {
  Room* room = GetCurrentRoom();
  return room && room->IsTutorialActive();
}

bool CurrentRoomShowingStandings() {
  Room* room = GetCurrentRoom();
  return room && room->IsShowingStandings();
}

bool CurrentRoomRestoredGame() {
  Room* room = GetCurrentRoom();
  return room && room->IsRestoredGame();
}

RewardTagDisplay* CurrentRoomRewardNotice() {
  Room* room = GetCurrentRoom();
  return room ? room->GetRewardNotice() : nullptr;
}

HighScoresTag* CurrentRoomHighScoresTag() {
  Room* room = GetCurrentRoom();
  return room ? room->GetHighScoresTag() : nullptr;
}

FMResourceManager* CurrentRoomFaceCatalogue() {
  Room* room = GetCurrentRoom();
  return room ? room->GetFaceCatalogue() : nullptr;
}

void CurrentRoomStampIdleClock() {
  if (Room* room = GetCurrentRoom()) room->TouchIdleClock();
}

void CurrentRoomOpenLoginDialog(int game, int mode) {
  if (Room* room = GetCurrentRoom()) room->OpenLoginDialog(0, 0, game, mode, false);
}

int SettingsDialogNameInUse(Player* player) {
  if (!g_poSettingsDialog) return -1;
  // With the dialog open, a null player counts as a name not in use and gives 0.
  return player && g_poSettingsDialog->IsHumanNameSeated(player->GetName()) ? 1 : 0;
}

Player* LoginDialogSelectedPlayer() { return g_poLoginDialog ? g_poLoginDialog->GetSelectedTempPlayer() : nullptr; }
