// Crazy Eights' record check of the game table (Card/cardgamelist.h): the
// first CRAZY_STATE_SIZE bytes as the state block a saved game restores,
// taken only when it could come from a real game.
#include <cstddef>
#include <cstdint>

#include "Card/crazy/crazyhooks.h"
#include "Card/crazy/crazystate.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordcheck.h"
#include "kivlib/platform/recordstream.h"

namespace {

bool ReadBlock(const uint8_t* data, size_t size, CrazyState& state) {
  if (size < static_cast<size_t>(CRAZY_STATE_SIZE)) return false;
  RecordStream in(data, CRAZY_STATE_SIZE);
  state.Sync(in);
  return !in.Failed() && state.IsValid();
}

}  // namespace

bool crazyRecordCheck(const uint8_t* data, size_t size) {
  static CrazyHooks hooks;
  static Random random(1);
  CrazyState state(hooks, random), again(hooks, random);
  return !ReadBlock(data, size, state) || WritesBackAsRead(state, again, ReadBlock);
}
