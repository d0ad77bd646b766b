// Rummy's record check of the game table (Card/cardgamelist.h): the first
// RummyBlock::SIZE bytes as the block a saved game restores, taken only when
// it passes IsValid.
#include <cstddef>
#include <cstdint>

#include "Card/rummy/rummystate.h"
#include "kivlib/platform/recordcheck.h"

bool rummyRecordCheck(const uint8_t* data, size_t size) {
  RummyBlock block, again;
  return ValidPrefixWritesBack(data, size, RummyBlock::SIZE, block, again);
}
