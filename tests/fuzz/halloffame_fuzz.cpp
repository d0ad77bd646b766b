// Feeds arbitrary bytes to the hall of fame's file reader. A file it takes
// must come out with every record valid and every name and date
// terminated, and must write and read back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "casino/casinogames.h"
#include "casino/casinoshell.h"
#include "casino/halloffame.h"
#include "kivlib/platform/recordstream.h"

namespace {

CasinoShell* MakeHallShell() {
  CasinoShell* shell = CreateCasinoShell();
  RegisterCasinoGames(*shell);
  return shell;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CasinoShell* shell = MakeHallShell();
  (void)shell;
  static HallOfFame hall;
  RecordStream in(data, size);
  hall.Sync(in);
  if (in.Failed()) {
    if (size >= HallOfFame::FILE_SIZE) std::abort();  // a whole file always reads
    return 0;
  }
  hall.Validate();
  for (int rec = 0; rec < HOF_NUM_RECORDS; ++rec) {
    const HallOfFameRecord& r = hall.GetRecord(rec);
    if (!hall.IsValid(rec) || std::memchr(r.name, 0, sizeof r.name) == nullptr ||
        std::memchr(r.date, 0, sizeof r.date) == nullptr)
      std::abort();
  }
  RecordStream out;
  hall.Sync(out);
  if (out.Bytes().size() != HallOfFame::FILE_SIZE) std::abort();
  RecordStream again(out.Bytes());
  hall.Sync(again);
  RecordStream twice;
  hall.Sync(twice);
  if (again.Failed() || twice.Bytes() != out.Bytes()) std::abort();
  return 0;
}
