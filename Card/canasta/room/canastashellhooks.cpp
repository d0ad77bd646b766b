/*
 * Reads the Canasta skill from the user's settings record and passes rewards to the shell,
 * dropping them when rewards are off and while the room runs a tutorial or shows standings.
 */
#include "Card/canasta/room/canastashellhooks.h"

#include <algorithm>

#include "Card/canasta/canastasettings.h"
#include "shell/gamesettings.h"
#include "shell/room.h"
#include "shell/shell.h"

ShellCanastaHooks::ShellCanastaHooks() : CardShellHooks(CANASTA_GAME_INDEX) {}

int ShellCanastaHooks::GetSkillOption() {
  CanastaSettings settings;
  // Without a readable record the skill is 2.
  if (!ReadGameSettingsRecord(GetUserSettings(), CANASTA_SETTINGS_SIZE, settings)) return 2;
  // A damaged profile may hold any number: the skill is 1, 2 or 3.
  return std::clamp(static_cast<int>(settings.skill), 1, 3);
}

void ShellCanastaHooks::GiveReward(int32_t trigger) {
  Shell* shell = GetShell();
  Room* room = GetCurrentRoom();
  if (!shell || !shell->AreRewardsEnabled()) return;
  if (room && (room->IsTutorialActive() || room->IsShowingStandings())) return;
  shell->GiveReward(0, trigger);
}
