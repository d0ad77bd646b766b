/*
 * Carries the dispatcher's requests out through the shell, the room and the tutorial panel. It
 * works on its own copy of the person's settings, filled by the constructor or a reload and
 * written to the profile by SaveUser, so a change that is not saved is lost at the next reload.
 * Requests that need a shell do nothing when there is none.
 */
#include "Card/oldmaid/room/oldmaidshellhooks.h"

#include <cstdio>
#include <string>

#include "Card/cardroomscript.h"
#include "Card/cardshellhooks.h"
#include "Card/cardtutorial.h"
#include "Card/oldmaid/room/oldmaidroom.h"
#include "kivlib/kivshell.h"
#include "kivlib/platform/application.h"
#include "shell/character.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/shell.h"
#include "shell/util.h"

ShellOldMaidHooks::ShellOldMaidHooks(OldMaidRoom& room) : CardShellHooks(OLDMAID_GAME_INDEX), m_rRoom(room) {
  ReloadSettings();
}

void ShellOldMaidHooks::ReloadSettings() {
  // The defaults come first, so nothing of the earlier copy stays in a field the read leaves
  // alone.
  m_oSettings = OldMaidSettings();
  ReadGameSettingsRecord(GetUserSettings(), OLDMAID_SETTINGS_SIZE, m_oSettings);
}

void ShellOldMaidHooks::SaveUser() {
  WriteGameSettingsRecord(m_oSettings, GetUserSettings(), OLDMAID_SETTINGS_SIZE);
  Shell* shell = GetShell();
  // The block has already been written to the user settings. Saving the profile as well needs a
  // shell with a user.
  if (Player* user = shell ? shell->GetUser() : nullptr) user->Save();
}

void ShellOldMaidHooks::CueNextStep(int ticks) { m_rRoom.CueTurn(ticks); }

void ShellOldMaidHooks::Speak(const CardRemark& chat) {
  Shell* shell = GetShell();
  if (shell) shell->DoLipSyncComplete(LipSyncRequestOf(chat), nullptr, shell->GetGameSpeed(2), true);
}

void ShellOldMaidHooks::PlaySound(int sound) {
  cardtable::PlaySound(sound);
}

void ShellOldMaidHooks::StopSound(int sound) {
  if (KIVshell) KIVshell->StopSound(sound, false);
}

void ShellOldMaidHooks::GiveReward(int seat, int32_t trigger) {
  if (Shell* shell = GetShell()) shell->GiveReward(seat, trigger);
}

void ShellOldMaidHooks::GetIniString(const char* key, char* buffer, int size) {
  // A buffer without room cannot even take the closing zero and is left untouched. With a size of
  // 16 at most 15 characters are copied.
  if (size <= 0) return;
  const std::string text = cardshell::GetDevelopmentString(key, static_cast<size_t>(size - 1));
  std::snprintf(buffer, static_cast<size_t>(size), "%s", text.c_str());
}

int ShellOldMaidHooks::GetIniInt(const char* key, int fallback) { return cardshell::GetDevelopmentInt(key, fallback); }

void ShellOldMaidHooks::LoadTutorialTopics(const char* titleSid, const char* textStem) {
  // Without a tutorial panel there is nothing to fill, so the request is dropped.
  if (!cardTutorialDialog) return;
  const CardTutorialRecord record = MakeCardTutorialRecord(0, titleSid, textStem);
  cardTutorialDialog->LoadTopics(4, &record);
}
