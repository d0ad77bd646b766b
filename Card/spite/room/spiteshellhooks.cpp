/*
 * Connects the game's turn flow to the shell while keeping the flow moving and the user's settings
 * in step. Two copies of the settings, one handed to the game and one as last read, show whether
 * the game changed anything. Speech and the win animation make the room script wait, and when
 * either cannot start, the next step is cued at once so that the flow does not stall.
 */
#include "Card/spite/room/spiteshellhooks.h"

#include <cstdio>
#include <string>

#include "Card/cardroomscript.h"
#include "Card/cardtutorial.h"
#include "kivlib/kivscript.h"
#include "kivlib/platform/recordstream.h"
#include "shell/character.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/room.h"
#include "shell/roomqueries.h"
#include "shell/shell.h"
#include "shell/util.h"
#include "kivlib/platform/services.h"

namespace {

// Takes a copy because Sync is called on it, and compares by the synced bytes so that only what is
// stored counts as a change.
std::string BytesOf(SpiteSettings settings) {
  RecordStream out;
  settings.Sync(out);
  return out.Bytes();
}

}  // namespace

// The write must come before the read, or the read would overwrite the game's changes. The
// reference returned is to a member that the next call refills. Without a block the member is
// returned as it stands.
SpiteSettings& ShellSpiteHooks::GetSettings() {
  GameSettingsBlock* block = GetUserSettings();
  if (!block) return m_oSettings;
  if (BytesOf(m_oSettings) != BytesOf(m_oRead)) WriteGameSettingsRecord(m_oSettings, block, SPITE_SETTINGS_SIZE);
  ReadGameSettingsRecord(block, SPITE_SETTINGS_SIZE, m_oSettings);
  m_oRead = m_oSettings;
  return m_oSettings;
}

void ShellSpiteHooks::SaveUser() {
  GetSettings();  // writes back what the game changed
  Shell* shell = GetShell();
  if (Player* user = shell ? shell->GetUser() : nullptr) user->Save();
}

void ShellSpiteHooks::PlaySound(int32_t id) {
  cardtable::PlaySound(id);
}

void ShellSpiteHooks::CueNextStep(int ticks) {
  if (m_poRoomScript) m_poRoomScript->CueIn(1, ticks);
}

void ShellSpiteHooks::Speak(const CardRemark& chat) {
  if (!cardshell::SpeakWhileScriptWaits(chat, m_poRoomScript, cardshell::GetGameSpeed(2))) CueNextStep(0);
}

void ShellSpiteHooks::ShowMessage(const char* textSid, int seat) {
  char text[256];
  std::snprintf(text, sizeof text, GetString(textSid), GetPlayerName(seat));
  ShowMessageBox(text, GetString("SID_SPITE_SPITE"), 0);
}

void ShellSpiteHooks::PlayWinAnimation(int seat) {
  if (!cardshell::PlayWinWhileScriptWaits(GetCurrentRoom(), m_poRoomScript, seat)) CueNextStep(0);
}

bool ShellSpiteHooks::AllowsRewards() { return !CurrentRoomRestoredGame(); }

void ShellSpiteHooks::GiveReward(int seat, int32_t trigger) {
  if (Shell* shell = GetShell()) shell->GiveReward(seat, trigger);
}

void ShellSpiteHooks::LoadTutorialTopics() {
  if (!cardTutorialDialog) return;
  const CardTutorialRecord record = MakeCardTutorialRecord(0, "SID_SPITE_SPITE", "SID_SPITE");
  cardTutorialDialog->LoadTopics(4, &record);
}
