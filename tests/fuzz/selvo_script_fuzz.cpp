// Compiles arbitrary text as a pile script and runs what compiles, then runs
// the same bytes as a stored lexeme list: neither may crash, read out of
// bounds, overflow or run for ever. Runs end by the loop cap and the depth
// cap; nested loops multiply their 256 runs, so texts with more than two
// loops are passed over to keep each input quick.
#include <cstddef>
#include <cstdint>
#include <string>

#include "bonus/game/ganalyser.h"
#include "host/host.h"

namespace {

size_t Count(const std::string& text, const std::string& word) {
  size_t n = 0;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);  // an inner NUL ends the text
  if (Count(text, "while") > 2) return 0;
  GAnalyser analyser;
  analyser.DeclareBuiltins();
  char list[1024];
  analyser.Compile(text.c_str(), list);
  analyser.FinishDeclarations();
  if (analyser.Compile(text.c_str(), list) == GAnalyser::COMPILED) {
    analyser.MakeEnterpretation(list, 0, 1, SCRIPT_NO_TARGET, 0);
    analyser.Run(list);
  }
  // Raw bytes as a compiled list (as from a damaged pattern file).
  if (Count(text, std::string(1, static_cast<char>(SCRIPT_WHILE))) <= 2)
    analyser.MakeEnterpretation(text.c_str(), 2, 3, 4, 1);
  host::Headless().ClearRecords();  // the alerts shown
  return 0;
}
