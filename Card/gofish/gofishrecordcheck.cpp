// Go Fish's record check of the game table (Card/cardgamelist.h): the first
// GOFISH_STATE_SIZE bytes as the state block a saved game restores, taken
// only when it could come from a real game.
#include <cstddef>
#include <cstdint>

#include "Card/gofish/gofishstate.h"
#include "kivlib/platform/recordcheck.h"

bool gofishRecordCheck(const uint8_t* data, size_t size) {
  GoFishStateBlock block, again;
  return ValidPrefixWritesBack(data, size, GOFISH_STATE_SIZE, block, again);
}
