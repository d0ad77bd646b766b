// What the Canasta rules ask of the world around them: who is human, the
// opponents' skill, whether the tutorial runs, the room's rewards-blocked
// flag and the rewards the hand earns. The room installs the shell's answers
// (ShellCanastaHooks); tests and tools give their own, so the rules run
// without a window. The defaults answer as a game of a person at south
// against three computers, outside the tutorial, giving nothing.
#pragma once

#include <cstdint>

class CanastaHooks {
 public:
  virtual ~CanastaHooks() = default;
  virtual bool IsPlayerHuman(int seat) { return seat == 0; }
  // The skill option of the player's Canasta block: 1, 2 or 3.
  virtual int GetSkillOption() { return 2; }
  virtual bool IsTutorialActive() { return false; }
  // A fresh game may earn rewards again, even after a restored game.
  virtual void ClearRewardsBlocked() {}
  virtual void GiveReward(int32_t /*trigger*/) {}
  // A computer seat to voice a line that concerns nobody in particular (the
  // draw-th computer seat counting round them); -1 when none plays.
  virtual int PickRandomComputerSeat(int draw) {
    int seats[4];
    int n = 0;
    for (int seat = 0; seat < 4; ++seat)
      if (!IsPlayerHuman(seat)) seats[n++] = seat;
    return n == 0 ? -1 : seats[draw % n];
  }
};
