// Feeds arbitrary bytes to the dictionary parser, plain and through the
// rolling scramble the dictionary file is stored in; every entry found must
// be a name that Find gives back.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "bonus/engine/dictionary.h"
#include "bonus/engine/filekeys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  std::vector<uint8_t> bytes(data, data + size);
  for (int pass = 0; pass < 2; ++pass) {
    CDictionary dict;
    dict.SetKeepTexts(pass);
    dict.Parse(bytes.data(), static_cast<int32_t>(bytes.size()));
    if (dict.GetError() != DICT_OK && (dict.GetErrorPos() < 0 || dict.GetErrorPos() > static_cast<int32_t>(size))) {
      std::abort();
    }
    for (int32_t i = 0; i < dict.GetCount(); ++i) {
      if (!dict.Find(dict.EntryAt(i)->name)) std::abort();
    }
    UnscrambleBuffer(bytes.data(), static_cast<int32_t>(bytes.size()), filekeys::DICTIONARY);
  }
  return 0;
}
