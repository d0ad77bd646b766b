// Feeds arbitrary bytes to the Klondike record reader, and to the reader of
// every game of Klondike's family whose record has that size. A record it
// accepts must pass the check again once written back, and write back the
// same.
#include <cstdint>
#include <cstdlib>

#include "Card/solitaire/solfamilyrecord.h"
#include "Card/solitaire/solrecord.h"
#include "kivlib/platform/recordstream.h"

namespace {

void CheckFamilyRecords(const uint8_t* data, size_t size) {
  for (int id : {6, 8, 11, 27, 31, 32, 34}) {
    if (static_cast<size_t>(sol::FamilyRecordSize(id)) != size) continue;
    sol::SolFamilyRecord record(id);
    if (!sol::ReadFamilyRecord(id, data, size, record)) continue;
    RecordStream out;
    record.Sync(out);
    const std::string& bytes = out.Bytes();
    sol::SolFamilyRecord again(id);
    if (!sol::ReadFamilyRecord(id, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), again)) std::abort();
    RecordStream second;
    again.Sync(second);
    if (second.Bytes() != bytes) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckFamilyRecords(data, size);
  sol::KlondikeRecord record;
  if (!sol::ReadKlondikeRecord(data, size, record)) return 0;
  RecordStream out;
  record.Sync(out);
  sol::KlondikeRecord again;
  const std::string& bytes = out.Bytes();
  if (!sol::ReadKlondikeRecord(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), again)) std::abort();
  RecordStream second;
  again.Sync(second);
  if (second.Bytes() != bytes) std::abort();
  return 0;
}
