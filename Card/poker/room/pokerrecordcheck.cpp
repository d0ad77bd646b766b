// Poker's record check of the game table (Card/cardgamelist.h): the first
// PokerSaveState::SIZE bytes as the room's block in a saved game, taken only
// when a game could have written it.
#include <cstddef>
#include <cstdint>

#include "Card/poker/room/pkrroom.h"
#include "kivlib/platform/recordcheck.h"

bool pokerRecordCheck(const uint8_t* data, size_t size) {
  PokerSaveState state, again;
  return ValidPrefixWritesBack(data, size, PokerSaveState::SIZE, state, again);
}
