// Spite and Malice's record check of the game table (Card/cardgamelist.h):
// the first SpiteStateBlock::SIZE bytes as the block a saved game restores
// (its reader refuses a block that fails IsValid).
#include <cstddef>
#include <cstdint>

#include "Card/spite/spitestate.h"
#include "kivlib/platform/recordcheck.h"

bool spiteRecordCheck(const uint8_t* data, size_t size) {
  SpiteStateBlock block, fresh;
  return ValidPrefixWritesBack(data, size, SpiteStateBlock::SIZE, block, fresh);
}
