#include "Card/canasta/room/canastashellhooks.h"

#include <algorithm>

#include "Card/canasta/canastasettings.h"
#include "shell/gamesettings.h"
#include "shell/room.h"
#include "shell/shell.h"

bool ShellCanastaHooks::IsPlayerHuman(int seat) {
  Shell* shell = GetShell();
  return shell && shell->IsPlayerHuman(seat);
}

int ShellCanastaHooks::GetSkillOption() {
  Shell* shell = GetShell();
  CanastaSettings settings;
  if (!shell || !ReadGameSettingsRecord(shell->GetGameSettings(CANASTA_GAME_INDEX), CANASTA_SETTINGS_SIZE, settings))
    return 2;
  // A damaged profile may hold any number: the skill is 1, 2 or 3.
  return std::clamp(static_cast<int>(settings.skill), 1, 3);
}

bool ShellCanastaHooks::IsTutorialActive() {
  Room* room = GetCurrentRoom();
  return room && room->IsTutorialActive();
}

void ShellCanastaHooks::ClearRewardsBlocked() {
  if (Room* room = GetCurrentRoom()) room->SetRestoredGame(false);
}

void ShellCanastaHooks::GiveReward(int32_t trigger) {
  Shell* shell = GetShell();
  Room* room = GetCurrentRoom();
  if (!shell || !shell->AreRewardsEnabled()) return;
  if (room && (room->IsTutorialActive() || room->IsShowingStandings())) return;
  shell->GiveReward(0, trigger);
}

int ShellCanastaHooks::PickRandomComputerSeat(int) {
  Shell* shell = GetShell();
  return shell ? shell->PickRandomComputerSeat() : -1;
}
