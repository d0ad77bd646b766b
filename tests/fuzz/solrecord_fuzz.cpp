// Feeds arbitrary bytes to the solitaire record readers: Klondike's,
// Euchre solitaire's and, for every other game whose record has the size of
// the bytes, that game's. A record a reader accepts must pass the check
// again once written back, and write back the same.
#include <cstdint>
#include <cstdlib>

#include "Card/solitaire/soleuchrerecord.h"
#include "Card/solitaire/solgamerecord.h"
#include "Card/solitaire/solrecord.h"
#include "kivlib/platform/recordstream.h"

namespace {

// A record the reader accepts, written back, is accepted again and writes
// the same bytes; where a game's record has one size, those bytes are as
// many as the input's.
template <class Record, class Read>
void Check(const Record& blank, const uint8_t* data, size_t size, bool oneSize, Read read) {
  Record record = blank;
  if (!read(data, size, record)) return;
  RecordStream out;
  record.Sync(out);
  const std::string& bytes = out.Bytes();
  if (oneSize && bytes.size() != size) std::abort();
  Record again = blank;
  if (!read(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), again)) std::abort();
  RecordStream second;
  again.Sync(second);
  if (second.Bytes() != bytes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Check(sol::KlondikeRecord(), data, size, false,
        [](const uint8_t* d, size_t n, sol::KlondikeRecord& r) { return sol::ReadKlondikeRecord(d, n, r); });
  Check(sol::EuchreSolRecord(), data, size, true,
        [](const uint8_t* d, size_t n, sol::EuchreSolRecord& r) { return sol::ReadEuchreSolRecord(d, n, r); });
  for (int id = 0; id < 50; ++id)
    if (sol::SolGameRecordSize(id) == static_cast<int>(size))
      Check(sol::SolGameRecord(id), data, size, true,
            [id](const uint8_t* d, size_t n, sol::SolGameRecord& r) { return sol::ReadSolGameRecord(id, d, n, r); });
  return 0;
}
