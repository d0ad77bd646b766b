// Feeds arbitrary bytes to every game's saved-state reader, the game picked
// by the first byte (its number in the game table, Card/cardgamelist.h):
// each game's record check (gamerecord.h) stops the run on a state its
// reader accepts that does not write back as it reads, and its rules may not
// reach outside their arrays on what was accepted.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tests/fuzz/gamerecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<GameRecordReader> readers = TableGameRecordReaders();
  if (!CheckGameRecord(readers, data, size)) std::abort();
  return 0;
}
