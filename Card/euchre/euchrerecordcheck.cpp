// Euchre's record check of the game table (Card/cardgamelist.h): the first
// EUCHRE_SAVE_SIZE bytes as a saved game's records, the game now and its
// checkpoints (one not taken yet is all zeros), each read as a restore
// reads it.
#include <cstddef>
#include <cstdint>

#include "Card/euchre/echrrecord.h"
#include "kivlib/platform/recordcheck.h"
#include "kivlib/platform/recordstream.h"

namespace {

struct SavedRecords {
  EuchreRecord records[EUCHRE_HISTORY_CHECKPOINTS + 1];
  void Sync(RecordStream& stream) {
    for (EuchreRecord& record : records) record.Sync(stream);
  }
};

bool ReadRecords(const uint8_t* data, size_t size, SavedRecords& saved) {
  if (size < static_cast<size_t>(EUCHRE_SAVE_SIZE)) return false;
  for (int i = 0; i <= EUCHRE_HISTORY_CHECKPOINTS; ++i)
    if (!saved.records[i].FromBytes(data + i * EUCHRE_RECORD_SIZE, EUCHRE_RECORD_SIZE, i > 0)) return false;
  return true;
}

}  // namespace

bool euchreRecordCheck(const uint8_t* data, size_t size) {
  SavedRecords saved, again;
  return !ReadRecords(data, size, saved) || WritesBackAsRead(saved, again, ReadRecords);
}
