#include "Card/crook/room/crookshellhooks.h"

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

void ShellCrookHooks::SaveUser() {
  WriteGameSettingsRecord(settings, GetUserSettings(), CROOK_SETTINGS_SIZE);
  if (Shell* shell = GetShell()) shell->SaveUser();
}

void ShellCrookHooks::PlayGameSound(int sound) {
  if (Shell* shell = GetShell()) shell->PlayGameSound(sound, nullptr, false, 5, false, 1.0f, 0.5f, nullptr);
}

void ShellCrookHooks::Refresh() {
  if (Room* room = GetCurrentRoom()) room->RefreshDisplay();
}

void ShellCrookHooks::CueNextStep(int ticks) {
  if (m_poRoomScript) m_poRoomScript->CueIn(1, ticks);
}

void ShellCrookHooks::GiveReward(int seat, int32_t trigger) {
  if (Shell* shell = GetShell()) shell->GiveReward(seat, trigger);
}
