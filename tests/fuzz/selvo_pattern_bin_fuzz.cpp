// A compiled pattern file as the game reads it on a normal start: arbitrary
// bytes through the bounded reader. A file it takes must give piles whose
// scripts run; nothing may read or write past a buffer.
#include <cstdint>

#include "bonus/game/ganalyser.h"
#include "bonus/game/memstream.h"
#include "bonus/game/pattern.h"
#include "host/host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  CMemStream stream;
  stream.OpenBytes(data, size);
  GAnalyser analyser;
  CPileList piles;
  PatternRecord record;
  if (ReadCompiledScripts(stream, "fuzz", analyser, record, piles, nullptr)) {
    for (int32_t i = 0; i < piles.GetCount() && i < 8; ++i) {
      piles[i].SetAnalyser(&analyser);
      piles[i].AddCard(CCard(1, 5, 3, 1), 1);
      piles[i].ClickCardAt(i, 0);
      piles[i].TestAdd(i, 3);
    }
    analyser.Run(record.winTest.GetText());
  }
  host::Headless().ClearRecords();
  return 0;
}
