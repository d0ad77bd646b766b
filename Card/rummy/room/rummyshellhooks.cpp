/*
 * Serves the Rummy controller from the shell. The options live in a working copy that is read from
 * the user's settings block and written back to it, while sounds, remarks, message boxes and
 * rewards are passed on. The controller goes on when the room script is cued, so a remark or win
 * animation that cannot start is answered with a cue at once. Without a shell, rewards are refused
 * and no profile is saved.
 */
#include "Card/rummy/room/rummyshellhooks.h"

#include "Card/cardroomscript.h"
#include "Card/cardtutorial.h"
#include "kivlib/kivscript.h"
#include "kivlib/platform/services.h"
#include "shell/character.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/room.h"
#include "shell/roominterface.h"
#include "shell/shell.h"
#include "shell/util.h"

ShellRummyHooks::ShellRummyHooks(kivScript* roomScript)
    : CardShellHooks(RUMMY_GAME_NUMBER, RUMMY_SETTINGS_SIZE), m_poRoomScript(roomScript) {
  ReloadSettings();
}

void ShellRummyHooks::ReloadSettings() {
  // Starts from the defaults, so a user without a block does not inherit the options of the one
  // before.
  m_oSettings = RummySettings();
  ReadGameSettingsRecord(GetUserSettings(), RUMMY_SETTINGS_SIZE, m_oSettings);
  // A damaged block plays by the defaults rather than by stray values.
  if (m_oSettings.skillLevel < 1 || m_oSettings.skillLevel > 3) m_oSettings.skillLevel = 2;
  // A flag byte above 1 is brought down to 1: a stored 7 counts as on.
  for (uint8_t* flag : {&m_oSettings.topCardMustBeMelded, &m_oSettings.winnerAddsPoints, &m_oSettings.lowCardsFive,
                        &m_oSettings.showRuleMessages})
    if (*flag > 1) *flag = 1;
}

// Merges instead of overwriting: the played and won counts are taken from the block, not from
// memory. With 10 games stored and 11 in memory, the block still says 10 until SaveUser. If the
// block cannot be read, nothing is written.
void ShellRummyHooks::StoreSettings() {
  GameSettingsBlock* block = GetUserSettings();
  RummySettings stored;
  if (!ReadGameSettingsRecord(block, RUMMY_SETTINGS_SIZE, stored)) return;
  RummySettings options = m_oSettings;
  options.gamesPlayed = stored.gamesPlayed;
  options.gamesWon = stored.gamesWon;
  WriteGameSettingsRecord(options, block, RUMMY_SETTINGS_SIZE);
}

void ShellRummyHooks::SaveUser() {
  WriteGameSettingsRecord(m_oSettings, GetUserSettings(), RUMMY_SETTINGS_SIZE);
  Shell* shell = GetShell();
  if (Player* user = shell ? shell->GetUser() : nullptr) user->Save();
}

void ShellRummyHooks::CueNextStep(int ticks) {
  if (m_poRoomScript) m_poRoomScript->CueIn(1, ticks);
}

void ShellRummyHooks::ShowRuleMessage(const char* titleSid, const char* textSid) {
  ShowMessageBox(GetString(textSid), GetString(titleSid), 0);
}

void ShellRummyHooks::PlayGameSound(int sound) {
  cardtable::PlaySound(sound);
}

void ShellRummyHooks::Speak(const CardRemark& remark) {
  // On success the speech brings the script on; a second cue then would step the game too early.
  if (!cardshell::SpeakWhileScriptWaits(remark, m_poRoomScript, cardshell::GetGameSpeed(2))) CueNextStep(0);
}

void ShellRummyHooks::PlayWinAnimation(int seat) {
  if (!cardshell::PlayWinWhileScriptWaits(GetCurrentRoom(), m_poRoomScript, seat)) CueNextStep(0);
}

bool ShellRummyHooks::AllowsRewards() {
  Shell* shell = GetShell();
  RoomInterface* game = shell ? shell->GetRoomInterface(RUMMY_GAME_NUMBER) : nullptr;
  return game && game->AllowsRewards();
}

void ShellRummyHooks::GiveReward(int seat, int32_t trigger) {
  if (Shell* shell = GetShell()) shell->GiveReward(seat, trigger);
}

void ShellRummyHooks::LoadTutorialTopics(const char* titleSid, const char* textStem) {
  if (!cardTutorialDialog) return;
  const CardTutorialRecord record = MakeCardTutorialRecord(0, titleSid, textStem);
  cardTutorialDialog->LoadTopics(4, &record);
}
