// An effect file through the particle effect library (the input is the
// plain text; it is stored scrambled as the program's files are), then a
// system bound to it, fired and stepped for a while. The pack holds no
// pictures, so labels and palettes are never found.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bonus/engine/datafile.h"
#include "bonus/engine/dictionary.h"
#include "bonus/engine/filekeys.h"
#include "bonus/engine/imagepack.h"
#include "bonus/ui/particlefx.h"
#include "bonus/ui/particlesystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  static CImagePack pack;
  static const std::string path = "/tmp/selvo_particle_fuzz_" + std::to_string(getpid()) + ".lij";
  std::vector<uint8_t> bytes(data, data + size);
  UnscrambleBuffer(bytes.data(), static_cast<int32_t>(bytes.size()), filekeys::EFFECT);
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  // An empty vector has no buffer, and fwrite takes none.
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  CParticleFxLibrary library;
  library.imagePack = &pack;
  CParticleFx* fx = library.LoadEffect(path.c_str());
  if (!fx || fx->maxParticles > 2000) return 0;  // a larger system only costs time here
  CParticleSystem system;
  system.SetPosition(400, 300, 1);
  system.SetEffect(fx);
  for (int frame = 0; frame < 60; ++frame) {
    if (frame % 10 == 0) system.Fire();
    system.Update();
  }
  system.Emit(3);
  system.StopAll();
  return 0;
}
