// Pinochle's record check of the game table (Card/cardgamelist.h): the bytes
// as a saved game (the current snapshot and the trick history) as a restore
// reads them; a saved game that fails IsValid is refused.
#include <cstddef>
#include <cstdint>

#include "Card/pinochle/pinochlerecord.h"
#include "kivlib/platform/recordcheck.h"

bool pinochleRecordCheck(const uint8_t* data, size_t size) {
  static PinochleSavedGame record, fresh;
  record = PinochleSavedGame();
  fresh = PinochleSavedGame();
  return ValidPrefixWritesBack(data, size, PINOCHLE_SAVE_SIZE, record, fresh);
}
