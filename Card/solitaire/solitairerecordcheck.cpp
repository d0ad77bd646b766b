// Solitaire's record check of the game table (Card/cardgamelist.h): the
// bytes as the record reader of every solitaire whose record has their size
// takes them. A record the reader accepts must pass the check again once
// written back, and write back the same bytes, as many as the input's.
#include <cstddef>
#include <cstdint>

#include "Card/solitaire/solgamerecord.h"
#include "kivlib/platform/recordcheck.h"
#include "kivlib/platform/recordstream.h"

bool solitaireRecordCheck(const uint8_t* data, size_t size) {
  bool sound = true;
  for (int id = 0; id < 50; ++id) {
    if (sol::SolGameRecordSize(id) != static_cast<int>(size)) continue;
    sol::SolGameRecord record(id);
    auto read = [id](const uint8_t* d, size_t n, sol::SolGameRecord& r) { return sol::ReadSolGameRecord(id, d, n, r); };
    if (!read(data, size, record)) continue;
    RecordStream out;
    record.Sync(out);
    sol::SolGameRecord again(id);
    sound &= out.Bytes().size() == size && WritesBackAsRead(record, again, read);
  }
  return sound;
}
