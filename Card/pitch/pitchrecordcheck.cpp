// Pitch's record check of the game table (Card/cardgamelist.h): the first
// PITCH_SAVE_SIZE bytes as the live record and the hand as dealt that a saved
// game restores, taken only when both could come from a real game.
#include <cstddef>
#include <cstdint>

#include "Card/pitch/pitchstate.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordcheck.h"

bool pitchRecordCheck(const uint8_t* data, size_t size) {
  static PitchHooks hooks;
  static Random random(1);
  PitchState state(hooks, random), again(hooks, random);
  return ValidPrefixWritesBack(data, size, PITCH_SAVE_SIZE, state, again);
}
