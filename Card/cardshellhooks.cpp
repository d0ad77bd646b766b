/*
 * Answers the questions card game rules ask about the user's settings, the seats, the speed and
 * the current room by passing them on to the shell, the room or the application at the moment of
 * asking. Nothing is kept between calls, so an answer can change as soon as the shell or room
 * does. Where the shell, room, window or settings file is checked for and absent, a neutral
 * fallback comes back instead.
 */
#include "Card/cardshellhooks.h"

#include <algorithm>

#include "Card/card.h"
#include "Card/cardroom.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/inifile.h"
#include "kivlib/platform/window.h"
#include "shell/gamesettings.h"
#include "shell/character.h"
#include "shell/player.h"
#include "shell/room.h"
#include "shell/roomqueries.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

// The shell's answer, or the fallback while there is no shell.
template <class Answer, class Result>
Result AskShell(Answer answer, Result fallback) {
  Shell* shell = GetShell();
  return shell ? answer(*shell) : fallback;
}

}  // namespace

namespace cardshell {

GameSettingsBlock* UserSettings(int gameNumber, int minimumSize) {
  Shell* shell = GetShell();
  if (!shell) return nullptr;
  // A minimum of 0 skips this check and leaves the answer to GetGameSettings alone. With a minimum
  // of 40, a block of 39 bytes gives null and one of 40 passes.
  if (minimumSize > 0) {
    Player* user = shell->GetUser();
    if (!user || user->GetGameSettingsSize(gameNumber) < minimumSize) return nullptr;
  }
  return shell->GetGameSettings(gameNumber);
}

uint8_t* UserSettingsBytes(int gameNumber, int minimumSize) {
  GameSettingsBlock* block = UserSettings(gameNumber, minimumSize);
  return block ? GameSettingsBlockBytes(block) : nullptr;
}

bool IsTutorialActive() { return CurrentRoomTutorialActive(); }

bool IsShowingStandings() { return CurrentRoomShowingStandings(); }

void ClearRewardsBlocked() {
  if (Room* room = GetCurrentRoom()) room->SetRestoredGame(false);
}

bool IsPlayerHuman(int seat) {
  return AskShell([seat](Shell& shell) { return shell.IsPlayerHuman(seat); }, false);
}

bool IsPlayerAI(int seat) {
  return AskShell([seat](Shell& shell) { return shell.IsPlayerAI(seat); }, false);
}

bool IsPlayerEmpty(int seat) {
  // The fallback is true here, so that without a shell a seat is empty as well as neither human
  // nor AI.
  return AskShell([seat](Shell& shell) { return shell.IsPlayerEmpty(seat); }, true);
}

const char* GetPlayerName(int seat) {
  // The cast fixes the template's Result as const char*; a bare nullptr would deduce nullptr_t.
  const char* name = AskShell([seat](Shell& shell) { return shell.GetPlayerName(seat); },
                              static_cast<const char*>(nullptr));
  return name ? name : "";
}

// The leading :: is needed: without it the function would call itself without end.
const char* GetString(const char* sid) { return ::GetString(sid); }

int GetGameSpeed(int kind) {
  return AskShell([kind](Shell& shell) { return shell.GetGameSpeed(kind); }, 0);
}

bool IsCharacterSpeechOn() {
  return AskShell([](Shell& shell) { return shell.IsCharacterSpeechOn(); }, false);
}

bool AreRewardsEnabled() {
  return AskShell([](Shell& shell) { return shell.AreRewardsEnabled(); }, false);
}

int PickRandomComputerSeat() {
  return AskShell([](Shell& shell) { return shell.PickRandomComputerSeat(); }, -1);
}

void RedrawAll() {
  if (gApp && gApp->m_poWindow) gApp->m_poWindow->RedrawAll();
}

std::string GetDevelopmentString(const char* key, size_t maxLength) {
  VIniFile* settings = gApp ? gApp->m_poSettings : nullptr;
  if (!settings) return std::string();
  char text[513] = {};
  // One more than maxLength leaves room for the terminator, capped by the buffer: 20 gives 21, 600
  // gives 513.
  const int size = static_cast<int>(std::min(maxLength + 1, sizeof text));
  settings->GetString(key, "", text, size);
  return text;
}

int GetDevelopmentInt(const char* key, int fallback) {
  VIniFile* settings = gApp ? gApp->m_poSettings : nullptr;
  return settings ? settings->GetInt(key, fallback) : fallback;
}

bool SpeakWhileScriptWaits(const CardRemark& remark, kivScript* roomScript, int ticks) {
  Shell* shell = GetShell();
  if (!shell || !roomScript) return false;
  // The state is set before the script is handed over, so a cue finds it already in place.
  roomScript->SetNextState(CardTurnScript::TURN_STATE);
  shell->DoLipSyncComplete(LipSyncRequestOf(remark), roomScript, ticks, true);
  return true;
}

bool PlayWinWhileScriptWaits(Room* room, kivScript* roomScript, int seat) {
  if (!room || !roomScript) return false;
  roomScript->SetNextState(CardTurnScript::TURN_STATE);
  room->PlayWinAnimation(roomScript, seat, -1);
  return true;
}

}  // namespace cardshell
