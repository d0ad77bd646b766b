// Memory Match's record check of the game table (Card/cardgamelist.h): the
// first MEMORY_STATE_SIZE bytes as the record a saved game restores, taken
// only when it could come from a real game.
#include <cstddef>
#include <cstdint>

#include "Card/memory/memorystate.h"
#include "kivlib/platform/recordcheck.h"

bool memoryRecordCheck(const uint8_t* data, size_t size) {
  MemorySavedGame record, again;
  return ValidPrefixWritesBack(data, size, MEMORY_STATE_SIZE, record, again);
}
