// The Gin rules' questions answered by the program: the signed-in user's Gin
// options and statistics, the seats, the tutorial and the rewards flag.
#pragma once

#include "Card/gin/ginhooks.h"

// Gin Rummy is game 6 of the card-games registry.
constexpr int GIN_GAME_NUMBER = 6;

class ShellGinHooks : public GinHooks {
 public:
  uint8_t* GetSettingsBlock() override;
  bool IsTutorialActive() override;
  bool IsPlayerHuman(int seat) override;
  void ClearRewardsBlocked() override;
};
