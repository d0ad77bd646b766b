// The Canasta rules' questions answered by the program: people, the tutorial
// and the rewards-blocked flag from the shared shell answers; the skill of
// the player's Canasta block, and rewards through the shell while the room
// allows them.
#pragma once

#include "Card/canasta/canastahooks.h"
#include "Card/cardshellhooks.h"

class ShellCanastaHooks : public CardShellHooks<CanastaHooks> {
 public:
  ShellCanastaHooks();
  int GetSkillOption() override;
  void GiveReward(int32_t trigger) override;
};
