// Feeds arbitrary bytes to the Klondike record reader. A record it accepts
// must pass the check again once written back, and write back the same.
#include <cstdint>
#include <cstdlib>

#include "Card/solitaire/solrecord.h"
#include "kivlib/platform/recordstream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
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
