/*
 * Connects the bridge rules to the shell, treating a current room as open.
 */
#include "Card/bridge/room/bridgeshellhooks.h"

#include "Card/bridge/bridgestate.h"
#include "shell/room.h"

ShellBridgeHooks::ShellBridgeHooks() : CardShellHooks(BRIDGE_GAME_NUMBER, BridgeSettings::SIZE) {}

bool ShellBridgeHooks::HasRoom() { return GetCurrentRoom() != nullptr; }
