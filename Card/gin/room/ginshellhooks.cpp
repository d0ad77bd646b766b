/*
 * Finds the shell and the current room afresh on each call and answers null or false, or does
 * nothing, when one is absent, so the rules need no check of their own.
 */
#include "Card/gin/room/ginshellhooks.h"

#include "shell/gamesettings.h"
#include "shell/room.h"
#include "shell/shell.h"

uint8_t* ShellGinHooks::GetSettingsBlock() {
  Shell* shell = GetShell();
  GameSettingsBlock* block = shell ? shell->GetGameSettings(GIN_GAME_NUMBER) : nullptr;
  return block ? GameSettingsBlockBytes(block) : nullptr;
}

bool ShellGinHooks::IsTutorialActive() {
  Room* room = GetCurrentRoom();
  return room && room->IsTutorialActive();
}

bool ShellGinHooks::IsPlayerHuman(int seat) {
  Shell* shell = GetShell();
  return shell && shell->IsPlayerHuman(seat);
}

void ShellGinHooks::ClearRewardsBlocked() {
  if (Room* room = GetCurrentRoom()) room->SetRestoredGame(false);
}
