#include "shell/roomqueries.h"

#include "kivlib/kivroom.h"
#include "shell/gamesettings.h"
#include "shell/player.h"

int CurrentRoomSeatX(int) { return 0; }
int CurrentRoomSeatY(int) { return 0; }
bool CurrentRoomShowsCharacters() { return true; }

void CurrentRoomCompactSeats(std::vector<Player*>& seats) {
  if (!g_poCurRoom) return;
  for (size_t seat = 0; seat < seats.size(); ++seat) {
    if (!seats[seat] || !seats[seat]->IsEmpty()) continue;
    for (size_t later = seat + 1; later < seats.size(); ++later) {
      if (!seats[later] || seats[later]->IsEmpty()) continue;
      std::swap(seats[seat], seats[later]);
      seats[seat]->SetSeat(static_cast<int>(seat));
      seats[later]->SetSeat(static_cast<int>(later));
      break;
    }
  }
}

Character* CurrentRoomTurnCharacter() { return nullptr; }
int32_t CurrentRoomCardBackOverride() { return 0; }
bool CurrentRoomPlaysOwnMusic() { return false; }
bool CurrentRoomTutorialActive() { return false; }
bool CurrentRoomShowingStandings() { return false; }
bool CurrentRoomRestoredGame() { return false; }
RewardTagDisplay* CurrentRoomRewardNotice() { return nullptr; }
HighScoresTag* CurrentRoomHighScoresTag() { return nullptr; }
FMResourceManager* CurrentRoomFaceCatalogue() { return nullptr; }
void CurrentRoomStampIdleClock() {}
void CurrentRoomOpenLoginDialog(int, int) {}

int SettingsDialogNameInUse(Player*) { return -1; }
Player* LoginDialogSelectedPlayer() { return nullptr; }
