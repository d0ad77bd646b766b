// A pattern source as the game reads it with "IsTranslate" set: arbitrary
// bytes through the source reader (its directives finding two small
// sources in a fixture folder made here) and the pattern reader, then the
// compiled file written and read back. Nothing may crash, read out of
// bounds or run for ever.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "bonus/game/codereader.h"
#include "bonus/game/ganalyser.h"
#include "bonus/game/pattern.h"
#include "host/host.h"

namespace {

std::string& Fixture() {
  static std::string folder;
  if (folder.empty()) {
    char name[] = "/tmp/selvo-pattern-fuzz-XXXXXX";
    folder = mkdtemp(name) ? name : "/tmp";
    const char* twelve = "pat { piles = 2 gametype = \"Golf type\" }\npile1 { x = 10 closedbylist = \"2\" }\n"
                         "tab { onadd { result = %1; } }\n";
    const char* base = "pile2 { tab {1} piletype = \"STOCK\" }\n";
    for (const auto& [file, text] : {std::pair{"/Data12.dat", twelve}, std::pair{"/base.txt", base}}) {
      if (FILE* f = std::fopen((folder + file).c_str(), "wb")) {
        std::fputs(text, f);
        std::fclose(f);
      }
    }
  }
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 8192) return 0;
  const std::string& folder = Fixture();
  CodeReader reader;
  if (reader.LoadText(reinterpret_cast<const char*>(data), static_cast<int32_t>(size), folder.c_str()) != 0) return 0;
  GAnalyser analyser;
  CPileList piles;
  PatternRecord record;
  if (ReadPattern(reader, analyser, piles, record, nullptr)) {
    const std::string path = folder + "/Script0001.bin";
    if (WriteCompiledScripts(path.c_str(), analyser, record, piles)) {
      GAnalyser again;
      CPileList back;
      PatternRecord backRecord;
      if (!ReadCompiledScripts(path.c_str(), again, backRecord, back, nullptr) || back.GetCount() != piles.GetCount())
        abort();
    }
  }
  host::Headless().ClearRecords();  // the alerts shown
  return 0;
}
