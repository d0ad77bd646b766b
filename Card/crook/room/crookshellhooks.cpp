/*
 * Answers the Crook game's requests by passing them to the shell, the user's settings block or the
 * room. Without a shell or room, requests fall back to a default or do nothing. Settings are read
 * into a shared member that SaveUser later writes back, so changes must be made through the
 * reference from GetSettings before saving.
 */
#include "Card/crook/room/crookshellhooks.h"

#include "Card/cardtutorial.h"
#include "Card/crook/room/crookroom.h"
#include "kivlib/kivscript.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/room.h"
#include "shell/shell.h"

bool ShellCrookHooks::IsUserHuman() {
  Shell* shell = GetShell();
  Player* user = shell ? shell->GetUser() : nullptr;
  return user && user->IsHuman();
}

int ShellCrookHooks::NumPlayersInGame() {
  Shell* shell = GetShell();
  return shell ? shell->NumPlayersInGame() : 2;
}

CrookSettings& ShellCrookHooks::GetSettings() {
  // A missing or short block plays with the defaults.
  settings = CrookSettings();
  ReadGameSettingsRecord(GetUserSettings(), CROOK_SETTINGS_SIZE, settings);
  return settings;
}

// Writes the member as it stands; calling GetSettings again before this would reload the block and
// drop unsaved changes.
void ShellCrookHooks::SaveUser() {
  WriteGameSettingsRecord(settings, GetUserSettings(), CROOK_SETTINGS_SIZE);
  if (Shell* shell = GetShell()) shell->SaveUser();
}

void ShellCrookHooks::PlayGameSound(int sound) {
  if (Shell* shell = GetShell()) shell->PlayGameSound(sound, nullptr, false, 5, false, 1.0f, 0.5f, nullptr);
}

void ShellCrookHooks::Refresh() {
  if (m_pRoom) m_pRoom->RefreshDisplay();
}

void ShellCrookHooks::CueNextStep(int ticks) {
  if (m_pRoom) m_pRoom->CueTurn(ticks);
}

void ShellCrookHooks::PlayWinAnimation() {
  // If no animation was started, the next step is cued at once so that the game does not stall.
  if (!cardshell::PlayWinWhileScriptWaits(m_pRoom, m_pRoom ? m_pRoom->GetScript() : nullptr, 0)) CueNextStep(0);
}

void ShellCrookHooks::LoadTutorialTopics() {
  if (!cardTutorialDialog) return;
  const CardTutorialRecord record = MakeCardTutorialRecord(0, "SID_CROOK_CROOK", "SID_TUXEDO");
  cardTutorialDialog->LoadTopics(4, &record);
}

void ShellCrookHooks::GiveReward(int seat, int32_t trigger) {
  if (Shell* shell = GetShell()) shell->GiveReward(seat, trigger);
}
