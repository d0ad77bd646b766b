// Feeds arbitrary bytes to the bonus program's configuration parser, then
// reads the tree back by a few paths. Nothing may crash, however deep the
// nesting or however broken the quotes and comments.
#include <cstdint>
#include <string>

#include "bonus/engine/cfg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  std::string text(reinterpret_cast<const char*>(data), size);  // a NUL after it, as LoadFile gives
  CCfg cfg;
  cfg.Parse(text.c_str(), static_cast<int32_t>(text.size()));
  CString value;
  CArray<int32_t> numbers;
  CArray<CString> texts;
  for (const char* path : {"a", "Dialog.control1.pos_x", "o.p.v", "Tunes", "x.y"}) {
    cfg.GetS(value, path, "");
    cfg.GetI(path, -1);
    cfg.GetIArray(path, numbers);
    cfg.GetSArray(path, texts);
    cfg.Exists(path);
  }
  cfg.FirstValue("JokerCardsNumber") = "2";
  return 0;
}
