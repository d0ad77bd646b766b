// What the Old Maid rules ask of the world around them: who sits at a seat,
// the room's rewards-blocked flag and the tutorial's spoken prompts. The turn
// flow answers for the program; tests and tools give their own, so the rules
// run without a window.
#pragma once

class OldMaidHooks {
 public:
  virtual ~OldMaidHooks() = default;
  // The defaults: a person at south and three computers.
  virtual bool IsPlayerHuman(int seat) { return seat == 0; }
  virtual bool IsPlayerAI(int seat) { return seat >= 1 && seat <= 3; }
  // A new game may earn rewards again, even after a restored one.
  virtual void ClearRewardsBlocked() {}
  virtual void StopSound(int /*sound*/) {}
};
