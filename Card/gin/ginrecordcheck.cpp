// Gin Rummy's record check of the game table (Card/cardgamelist.h): the first
// GinStateRecord::SIZE bytes as the record a saved game restores (its reader
// refuses a record that fails IsValid).
#include <cstddef>
#include <cstdint>

#include "Card/gin/ginstate.h"
#include "kivlib/platform/recordcheck.h"

namespace {

bool ReadRecord(const uint8_t* data, size_t size, GinStateRecord& record) {
  return ReadRecordPrefix(data, size, GinStateRecord::SIZE, record);
}

}  // namespace

bool ginRecordCheck(const uint8_t* data, size_t size) {
  GinStateRecord record, again;
  return !ReadRecord(data, size, record) || WritesBackAsRead(record, again, ReadRecord);
}
