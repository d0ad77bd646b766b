// Skat's record check of the game table (Card/cardgamelist.h): the first
// SKAT_RECORD_SIZE bytes as the hand record a saved game restores (its
// reader refuses a record that fails IsValid).
#include <cstddef>
#include <cstdint>

#include "Card/skat/skatstate.h"
#include "kivlib/platform/recordcheck.h"

bool skatRecordCheck(const uint8_t* data, size_t size) {
  SkatHandState record, fresh;
  return ValidPrefixWritesBack(data, size, SKAT_RECORD_SIZE, record, fresh);
}
