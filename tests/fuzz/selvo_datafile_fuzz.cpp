// Gives the input to the three single-picture readers (TGA, JPM and the
// self-keyed JPEG stream) as a data file: each reads it or refuses it,
// never reading past the file or writing past the picture.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "bonus/engine/filekeys.h"
#include "bonus/engine/imagefiles.h"
#include "bonus/engine/imagepack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  static const std::string folder = [] {
    char name[] = "/tmp/selvo-datafile-fuzz-XXXXXX";
    const char* made = mkdtemp(name);
    const std::string path = made ? made : "/tmp";
    FILE* index = std::fopen((path + "/bmst.bin").c_str(), "wb");
    if (index) {
      std::fwrite("\0\0\0\0", 1, 4, index);
      std::fclose(index);
    }
    return path;
  }();
  static CImagePack* pack = [] {
    CImagePack* p = new CImagePack();
    PackFailure failure;
    p->TryLoad(folder.c_str(), 2, 0, &failure);
    return p;
  }();
  FILE* f = std::fopen((folder + "/Data1.dat").c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  int16_t slot = 0;
  LoadTgaImage(1, &slot, pack, folder.c_str());
  slot = static_cast<int16_t>(0x8000);
  LoadJpmImage(1, &slot, pack, folder.c_str(), filekeys::PACK_JPEG);
  slot = 1;
  LoadJpegImage(1, &slot, pack, folder.c_str());
  pack->FreeAllDynamicImages();
  return 0;
}
