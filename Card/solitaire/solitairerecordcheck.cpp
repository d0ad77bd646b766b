// Solitaire's record check of the game table (Card/cardgamelist.h): the
// bytes as the solitaire record readers take them: Klondike's, Euchre
// solitaire's and, for every other game whose record has the size of the
// bytes, that game's. A record a reader accepts must pass the check again
// once written back, and write back the same; where a game's record has one
// size, those bytes are as many as the input's.
#include <cstddef>
#include <cstdint>

#include "Card/solitaire/soleuchrerecord.h"
#include "Card/solitaire/solgamerecord.h"
#include "Card/solitaire/solrecord.h"
#include "kivlib/platform/recordcheck.h"
#include "kivlib/platform/recordstream.h"

namespace {

template <class Record, class Read>
bool Check(const Record& blank, const uint8_t* data, size_t size, bool oneSize, Read read) {
  Record record = blank;
  if (!read(data, size, record)) return true;
  RecordStream out;
  record.Sync(out);
  if (oneSize && out.Bytes().size() != size) return false;
  Record again = blank;
  return WritesBackAsRead(record, again, read);
}

}  // namespace

bool solitaireRecordCheck(const uint8_t* data, size_t size) {
  bool sound = true;
  sound &= Check(sol::KlondikeRecord(), data, size, false,
                 [](const uint8_t* d, size_t n, sol::KlondikeRecord& r) { return sol::ReadKlondikeRecord(d, n, r); });
  sound &= Check(sol::EuchreSolRecord(), data, size, true,
                 [](const uint8_t* d, size_t n, sol::EuchreSolRecord& r) { return sol::ReadEuchreSolRecord(d, n, r); });
  for (int id = 0; id < 50; ++id)
    if (sol::SolGameRecordSize(id) == static_cast<int>(size))
      sound &= Check(sol::SolGameRecord(id), data, size, true, [id](const uint8_t* d, size_t n, sol::SolGameRecord& r) {
        return sol::ReadSolGameRecord(id, d, n, r);
      });
  return sound;
}
