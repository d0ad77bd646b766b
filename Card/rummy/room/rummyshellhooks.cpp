#include "Card/rummy/room/rummyshellhooks.h"

#include "kivlib/kivscript.h"
#include "kivlib/platform/services.h"
#include "shell/gamesettings.h"
#include "shell/shell.h"

ShellRummyHooks::ShellRummyHooks(kivScript* roomScript)
    : CardShellHooks(RUMMY_GAME_NUMBER, RUMMY_SETTINGS_SIZE), m_poRoomScript(roomScript) {
  ReloadSettings();
}

void ShellRummyHooks::ReloadSettings() {
  m_oSettings = RummySettings();
  ReadGameSettingsRecord(GetUserSettings(), RUMMY_SETTINGS_SIZE, m_oSettings);
  // A damaged block plays by the defaults rather than by stray values.
  if (m_oSettings.skillLevel < 1 || m_oSettings.skillLevel > 3) m_oSettings.skillLevel = 2;
  for (uint8_t* flag : {&m_oSettings.topCardMustBeMelded, &m_oSettings.winnerAddsPoints, &m_oSettings.lowCardsFive,
                        &m_oSettings.showRuleMessages})
    if (*flag > 1) *flag = 1;
}

void ShellRummyHooks::StoreSettings() {
  GameSettingsBlock* block = GetUserSettings();
  RummySettings stored;
  if (!ReadGameSettingsRecord(block, RUMMY_SETTINGS_SIZE, stored)) return;
  RummySettings options = m_oSettings;
  options.gamesPlayed = stored.gamesPlayed;
  options.gamesWon = stored.gamesWon;
  WriteGameSettingsRecord(options, block, RUMMY_SETTINGS_SIZE);
}

void ShellRummyHooks::ShowRuleMessage(const char* titleSid, const char* textSid) {
  ShowMessageBox(GetString(textSid), GetString(titleSid), 0);
}

void ShellRummyHooks::PlayGameSound(int sound) {
  if (Shell* shell = GetShell()) shell->PlayGameSound(sound, nullptr, false, 5, true, 1.0f, 0.5f, nullptr);
}

void ShellRummyHooks::CueRoomScript(int ticks) {
  if (m_poRoomScript) m_poRoomScript->CueIn(1, ticks);
}
