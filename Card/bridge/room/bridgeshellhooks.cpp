#include "Card/bridge/room/bridgeshellhooks.h"

#include "Card/bridge/bridgestate.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/room.h"
#include "shell/shell.h"
#include "shell/util.h"

uint8_t* ShellBridgeHooks::GetSettingsBlock() {
  Shell* shell = GetShell();
  Player* user = shell ? shell->GetUser() : nullptr;
  // A block shorter than Bridge's own is not read at all.
  if (!user || user->GetGameSettingsSize(BRIDGE_GAME_NUMBER) < BridgeSettings::SIZE) return nullptr;
  GameSettingsBlock* block = shell->GetGameSettings(BRIDGE_GAME_NUMBER);
  return block ? GameSettingsBlockBytes(block) : nullptr;
}

bool ShellBridgeHooks::HasRoom() { return GetCurrentRoom() != nullptr; }

bool ShellBridgeHooks::IsTutorialActive() {
  Room* room = GetCurrentRoom();
  return room && room->IsTutorialActive();
}

bool ShellBridgeHooks::IsShowingStandings() {
  Room* room = GetCurrentRoom();
  return room && room->IsShowingStandings();
}

void ShellBridgeHooks::ClearRewardsBlocked() {
  if (Room* room = GetCurrentRoom()) room->SetRestoredGame(false);
}

bool ShellBridgeHooks::IsPlayerHuman(int seat) {
  Shell* shell = GetShell();
  return shell && shell->IsPlayerHuman(seat);
}

const char* ShellBridgeHooks::GetPlayerName(int seat) {
  Shell* shell = GetShell();
  const char* name = shell ? shell->GetPlayerName(seat) : nullptr;
  return name ? name : "";
}

const char* ShellBridgeHooks::GetString(const char* sid) { return ::GetString(sid); }
