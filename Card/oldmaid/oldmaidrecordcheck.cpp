// Old Maid's record check of the game table (Card/cardgamelist.h): the first
// OLDMAID_STATE_SIZE bytes as the record a saved game restores, taken only
// when it could come from a real game.
#include <cstddef>
#include <cstdint>

#include "Card/oldmaid/oldmaidstate.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordcheck.h"

bool oldmaidRecordCheck(const uint8_t* data, size_t size) {
  static OldMaidHooks hooks;
  static Random random(1);
  OldMaidState state(hooks, random), again(hooks, random);
  return ValidPrefixWritesBack(data, size, OLDMAID_STATE_SIZE, state, again);
}
