// Cribbage's record check of the game table (Card/cardgamelist.h): the first
// CRIBBAGE_RECORD_SIZE bytes as the record a saved game restores, taken only
// when it could come from a real game.
#include <cstddef>
#include <cstdint>

#include "Card/cribbage/cribbagehooks.h"
#include "Card/cribbage/cribbagestate.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordcheck.h"
#include "kivlib/platform/recordstream.h"

namespace {

bool ReadRecord(const uint8_t* data, size_t size, CribbageState& state) {
  if (size < static_cast<size_t>(CRIBBAGE_RECORD_SIZE)) return false;
  RecordStream in(data, CRIBBAGE_RECORD_SIZE);
  state.Sync(in);
  return !in.Failed() && state.IsValid();
}

}  // namespace

bool cribbageRecordCheck(const uint8_t* data, size_t size) {
  static CribbageHooks quiet;
  static Random random(1);
  CribbageState state(quiet, random), again(quiet, random);
  return !ReadRecord(data, size, state) || WritesBackAsRead(state, again, ReadRecord);
}
