// Crazy Eights' record check of the game table (Card/cardgamelist.h): the
// first CRAZY_STATE_SIZE bytes as the state block a saved game restores,
// taken only when it could come from a real game.
#include <cstddef>
#include <cstdint>

#include "Card/crazy/crazyhooks.h"
#include "Card/crazy/crazystate.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordcheck.h"

bool crazyRecordCheck(const uint8_t* data, size_t size) {
  static CrazyHooks hooks;
  static Random random(1);
  CrazyState state(hooks, random), again(hooks, random);
  return ValidPrefixWritesBack(data, size, CRAZY_STATE_SIZE, state, again);
}
