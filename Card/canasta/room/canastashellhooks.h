// The Canasta rules' questions answered by the program: people and the
// player's Canasta block from the shell, the tutorial and the rewards-blocked
// flag from the room, and rewards through the shell while the room allows
// them.
#pragma once

#include "Card/canasta/canastahooks.h"

class ShellCanastaHooks : public CanastaHooks {
 public:
  bool IsPlayerHuman(int seat) override;
  int GetSkillOption() override;
  bool IsTutorialActive() override;
  void ClearRewardsBlocked() override;
  void GiveReward(int32_t trigger) override;
  int PickRandomComputerSeat(int draw) override;
};
