// Makes an image pack folder of the input (the input as its one data file,
// an index that counts its records) and loads it: a damaged pack must be
// refused, never read or written past a store.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bonus/engine/imagepack.h"

namespace {

bool WriteBytes(const std::string& path, const void* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > (1u << 20)) return 0;
  static const std::string folder = [] {
    char name[] = "/tmp/selvo-pack-fuzz-XXXXXX";
    const char* made = mkdtemp(name);
    return std::string(made ? made : "/tmp");
  }();
  // The first two bytes choose the record count and the reserve.
  const uint8_t index[4] = {1, 0, data[0], 0};
  if (!WriteBytes(folder + "/bmst.bin", index, 4) || !WriteBytes(folder + "/bmdt0.bin", data + 2, size - 2)) {
    return 0;
  }
  CImagePack pack;
  PackFailure failure;
  if (pack.TryLoad(folder.c_str(), 2, data[1] & 7, &failure)) {
    for (int32_t slot = 0; slot < pack.GetImageSlotCount(); ++slot) {
      const CImage* image = pack.GetImage(slot);
      // (Format 12 keeps one byte per pixel under the 24-bit pitch.)
      if (image && image->GetPixels() && image->format != 12 && image->width > 0 && image->height > 0) {
        volatile uint8_t last = image->GetPixels()[image->GetPitch() * image->height - 1];
        (void)last;
      }
    }
    pack.TryLoadRange(folder.c_str(), 0, -1, &failure);
    pack.UnloadRange(0, pack.GetImageSlotCount() - 1);
  }
  return 0;
}
