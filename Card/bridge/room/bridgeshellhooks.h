// The bridge rules' questions answered by the program: the signed-in user's
// Bridge options, the seats, the texts and the room's flags (all but whether
// a room is open from the shared shell answers).
#pragma once

#include "Card/bridge/bridgehooks.h"
#include "Card/cardshellhooks.h"

// Bridge is game 1 of the card-games registry.
constexpr int BRIDGE_GAME_NUMBER = 1;

class ShellBridgeHooks : public CardShellHooks<BridgeHooks> {
 public:
  // A user's block shorter than Bridge's own is not read at all.
  ShellBridgeHooks();
  bool HasRoom() override;
};
