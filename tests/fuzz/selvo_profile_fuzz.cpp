// Feeds bytes to Selvo Solitaire's profile reader as "PROFILES/00050000.bin".
// An input whose first byte is odd is a patch: four bytes of offset and the
// bytes to put there, into a whole default profile (so that the counts,
// indexes and texts deep in the file are reached); any other input is the
// profile's bytes themselves. A profile that fails to load must be moved
// aside unchanged; one that loads must save and load again to the same bytes.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bonus/engine/datafile.h"
#include "bonus/ui/profile.h"
#include "host/host.h"

namespace {

std::string ReadAll(const char* path) {
  std::string bytes;
  FILE* file = std::fopen(path, "rb");
  if (!file) return bytes;
  char chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
  std::fclose(file);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string defaults = std::make_unique<ProfileBlock>()->Write();
  // A folder of its own by its whole path: libFuzzer names its corpus
  // folders relative to the working folder, which must stay where it is.
  static const std::string profiles = [] {
    char folder[] = "/tmp/selvo-profile-fuzz-XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    const std::string path = std::string(folder) + "/PROFILES";
    if (!host::MakeFolder(path)) std::abort();
    return path;
  }();
  const std::string file = profiles + "/00050000";
  std::string block(reinterpret_cast<const char*>(data), size);
  if (size >= 5 && (data[0] & 1)) {
    const uint32_t offset = (data[1] | data[2] << 8 | data[3] << 16 | static_cast<uint32_t>(data[4]) << 24) %
                            ProfileBlock::kSize;
    block = defaults;
    block.replace(offset, std::min(size - 5, ProfileBlock::kSize - offset), reinterpret_cast<const char*>(data + 5),
                  std::min(size - 5, ProfileBlock::kSize - offset));
  }
  const int32_t number = ProfileBlock::kFileNumber;
  if (WriteProfileFile(number, block.data(), static_cast<int32_t>(block.size()), profiles.c_str()) != 1) std::abort();
  const std::string stored = ReadAll((file + ".bin").c_str());

  auto profile = std::make_unique<ProfileBlock>();
  if (!profile->Load(profiles.c_str())) {
    if (ReadAll((file + ".bad").c_str()) != stored || profile->Write() != defaults) std::abort();
    return 0;
  }
  if (!profile->Save(profiles.c_str())) std::abort();
  const std::string saved = ReadAll((file + ".bin").c_str());
  auto again = std::make_unique<ProfileBlock>();
  if (!again->Load(profiles.c_str()) || !again->Save(profiles.c_str())) std::abort();
  if (ReadAll((file + ".bin").c_str()) != saved) std::abort();
  return 0;
}
