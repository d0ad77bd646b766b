// Feeds arbitrary bytes to the archive reader as a ZIP-structured archive
// and as a native one, and loads every entry of the directory it reads.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/host.h"
#include "kivlib/platform/archive.h"

namespace {

std::string g_paths[2];

void RemoveFiles() {
  for (const std::string& path : g_paths) std::remove(path.c_str());
}

bool WriteBytes(const std::string& path, const uint8_t* data, size_t size) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = size == 0 || std::fwrite(data, 1, size, file) == size;
  return std::fclose(file) == 0 && ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (g_paths[0].empty()) {
    std::string base = "/tmp/pellor-archive-fuzz-" + std::to_string(::getpid());
    g_paths[0] = base + ".pod";
    g_paths[1] = base + ".prf";
    std::atexit(RemoveFiles);
  }
  for (const std::string& path : g_paths) {
    if (!WriteBytes(path, data, size)) std::abort();
    PRF prf;
    prf.Open(path.c_str(), "rb");
    for (int32_t i = 0; i < prf.GetEntryCount(); ++i) {
      const PRFEntry& e = prf.GetEntry(i);
      uint8_t* bytes = nullptr;
      int32_t length = 0;
      if (prf.LoadEntry(e.type, e.number, &bytes, &length)) {
        if (length < 0) std::abort();
        // Touch every byte handed back.
        volatile uint8_t sum = 0;
        for (int32_t k = 0; k < length; ++k) sum = static_cast<uint8_t>(sum + bytes[k]);
        std::free(bytes);
      } else if (bytes) {
        std::abort();
      }
    }
  }
  // The assertion lines collect in the headless backend's record.
  host::Headless().ClearRecords();
  return 0;
}
