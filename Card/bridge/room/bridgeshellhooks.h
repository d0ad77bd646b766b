// The bridge rules' questions answered by the program: the signed-in user's
// Bridge options, the seats, the texts and the room's flags.
#pragma once

#include "Card/bridge/bridgehooks.h"

// Bridge is game 1 of the card-games registry.
constexpr int BRIDGE_GAME_NUMBER = 1;

class ShellBridgeHooks : public BridgeHooks {
 public:
  uint8_t* GetSettingsBlock() override;
  bool HasRoom() override;
  bool IsTutorialActive() override;
  bool IsShowingStandings() override;
  void ClearRewardsBlocked() override;
  bool IsPlayerHuman(int seat) override;
  const char* GetPlayerName(int seat) override;
  const char* GetString(const char* sid) override;
};
