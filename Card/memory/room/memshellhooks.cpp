/*
 * Answers the rules from the shell and the players' profiles. Settings are edited in one member
 * copy that GetSettings fills and SettingsChanged writes back; two-player results bypass it and go
 * to each seat's own profile.
 */
#include "Card/memory/room/memshellhooks.h"

#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/shell.h"

// Each call rereads the profile into the same member, so changes not yet passed to SettingsChanged
// are lost.
MemorySettings& ShellMemoryHooks::GetSettings() {
  m_oSettings = MemorySettings();
  ReadGameSettingsRecord(GetUserSettings(), MEMORY_SETTINGS_SIZE, m_oSettings);
  return m_oSettings;
}

void ShellMemoryHooks::SettingsChanged() {
  GameSettingsBlock* block = GetUserSettings();
  if (!block) return;
  WriteGameSettingsRecord(m_oSettings, block, MEMORY_SETTINGS_SIZE);
  if (Shell* shell = GetShell()) shell->SaveUser();
}

int ShellMemoryHooks::GetNumPlayers() {
  Shell* shell = GetShell();
  // One or two people; anything else plays alone.
  return shell && shell->NumPlayersInGame() == 2 ? 2 : 1;
}

void ShellMemoryHooks::GiveReward(int seat, int32_t trigger) {
  if (Shell* shell = GetShell()) shell->GiveReward(seat, trigger);
}

void ShellMemoryHooks::RecordTwoPlayerGame(int seat, bool won) {
  Shell* shell = GetShell();
  Player* player = shell ? shell->GetPlayer(seat) : nullptr;
  GameSettingsBlock* block = player ? player->GetGameSettings(MEMORY_GAME_INDEX) : nullptr;
  MemorySettings settings;
  // A missing or unreadable block ends it here, so default numbers are not written over it.
  if (!block || !ReadGameSettingsRecord(block, MEMORY_SETTINGS_SIZE, settings)) return;
  ++settings.twoPlayerPlayed;
  if (won) ++settings.twoPlayerWon;
  WriteGameSettingsRecord(settings, block, MEMORY_SETTINGS_SIZE);
  player->Save();
}
