// The table's own generator: the shuffle, the first dealer, the computers'
// bid jumps and who speaks up all draw from it, and nothing else does. The
// program's one generator is shared with the characters' idle moves and
// gestures, whose draws follow the clock and whatever the characters did
// before; drawing the table's cards from it let a seeded game go another
// way after a few hands. This one keeps a state of its own, so the same
// seed deals and plays the same game.
#pragma once

#include <cstdint>

#include "kivlib/platform/random.h"

class PinochleTableRandom : public Random {
 public:
  // The table's state starts from the seed; the program's generator is
  // left as it is.
  explicit PinochleTableRandom(uint32_t seed);

  // 0 .. limit-1, uniformly, from the table's state alone; a limit of 0
  // asserts and gives 0.
  uint32_t Range(uint32_t limit) override;

 private:
  uint64_t m_nState;

  uint64_t Next();
};
