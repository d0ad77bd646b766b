// Hearts' record check of the game table (Card/cardgamelist.h): the first
// HEARTS_SAVED_STATE_SIZE bytes as the saved game the table restores, the
// hand now and the hand at its start.
#include <cstddef>
#include <cstdint>

#include "Card/hearts/heartsstate.h"
#include "Card/hearts/room/heartsgame.h"
#include "kivlib/platform/recordcheck.h"
#include "kivlib/platform/recordstream.h"

namespace {

struct SavedRecords {
  HeartsStateRecord live, start;
  void Sync(RecordStream& stream) {
    live.Sync(stream);
    start.Sync(stream);
  }
};

bool ReadRecords(const uint8_t* data, size_t size, SavedRecords& saved) {
  return size >= HEARTS_SAVED_STATE_SIZE && HeartsGame::IsSavedStateSound(data, HEARTS_SAVED_STATE_SIZE) &&
         ReadRecordPrefix(data, size, HEARTS_SAVED_STATE_SIZE, saved);
}

}  // namespace

bool heartsRecordCheck(const uint8_t* data, size_t size) {
  SavedRecords saved, again;
  return !ReadRecords(data, size, saved) || WritesBackAsRead(saved, again, ReadRecords);
}
