// Poker's record check of the game table (Card/cardgamelist.h): the first
// PokerSaveState::SIZE bytes as the room's block in a saved game, taken only
// when a game could have written it.
#include <cstddef>
#include <cstdint>

#include "Card/poker/room/pkrroom.h"
#include "kivlib/platform/recordcheck.h"
#include "kivlib/platform/recordstream.h"

namespace {

bool ReadBlock(const uint8_t* data, size_t size, PokerSaveState& state) {
  if (size < static_cast<size_t>(PokerSaveState::SIZE)) return false;
  RecordStream in(data, PokerSaveState::SIZE);
  state.Sync(in);
  return !in.Failed() && state.IsValid();
}

}  // namespace

bool pokerRecordCheck(const uint8_t* data, size_t size) {
  PokerSaveState state, again;
  return !ReadBlock(data, size, state) || WritesBackAsRead(state, again, ReadBlock);
}
