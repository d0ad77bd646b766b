// Cribbage's record check of the game table (Card/cardgamelist.h): the first
// CRIBBAGE_RECORD_SIZE bytes as the record a saved game restores, taken only
// when it could come from a real game.
#include <cstddef>
#include <cstdint>

#include "Card/cribbage/cribbagehooks.h"
#include "Card/cribbage/cribbagestate.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordcheck.h"

bool cribbageRecordCheck(const uint8_t* data, size_t size) {
  static CribbageHooks quiet;
  static Random random(1);
  CribbageState state(quiet, random), again(quiet, random);
  return ValidPrefixWritesBack(data, size, CRIBBAGE_RECORD_SIZE, state, again);
}
