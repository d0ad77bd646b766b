// selvo-tool fx: fires a particle effect at the centre of the screen and
// writes the frames that follow as PNG pictures.
#include <cstdio>
#include <string>

#include "bonus/engine/application.h"
#include "bonus/engine/imagepack.h"
#include "bonus/engine/screen.h"
#include "bonus/ui/particlefx.h"
#include "bonus/ui/particlesystem.h"
#include "tools/selvotool/rendercommand.h"

// Loads the pack, then the effect that draws on it, fires it once and saves 40 steps. Returns 2
// for a bad command line and 1 when the pack, the effect or a PNG fails.
int RunFxCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string effectPath, packFolder, prefix = "fx-";
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--pack" && i + 1 < args.size()) {
      packFolder = args[++i];
    } else if (args[i] == "--out" && i + 1 < args.size()) {
      prefix = args[++i];
    } else if (effectPath.empty()) {
      effectPath = args[i];
    } else {
      // A second free word clears the path, so that the test below prints the usage.
      effectPath.clear();
      break;
    }
  }
  if (effectPath.empty() || packFolder.empty()) {
    err << "usage: selvo-tool fx FILE.lij --pack DIR [--out PREFIX]\n";
    return 2;
  }
  CImagePack pack;
  PackFailure failure;
  if (!pack.TryLoad(packFolder.c_str(), 0, 0, &failure)) {
    // An empty message means that no fault was named, so the pack is told as holding no pictures.
    err << (failure.message.empty() ? packFolder + " holds no pictures" : failure.message) << "\n";
    return 1;
  }
  CParticleFxLibrary library;
  // Set before LoadEffect, so that the library has the pictures at hand while it reads the effect.
  library.imagePack = &pack;
  CParticleFx* fx = library.LoadEffect(effectPath.c_str());
  if (!fx) {
    err << effectPath << ": no particle effect (missing, damaged, or without \"ParticleFx\")\n";
    return 1;
  }
  ToolScreen sky(&pack, 0x101828);
  CParticleSystem system;
  system.imagePack = &pack;
  system.SetPosition(CApplication::SCREEN_WIDTH / 2, CApplication::SCREEN_HEIGHT / 2, 1);
  system.SetEffect(fx);
  system.AttachToScreen(&sky.screen);
  // Comes after position, effect and screen are set, as these describe what is fired.
  system.Fire();
  out << effectPath << ": " << system.GetParticleCount() << " particles, " << fx->particlesPerJet << " a jet\n";
  for (int frame = 1; frame <= 40; ++frame) {
    // Updated before it is drawn, so 01.png shows the effect one step after firing.
    system.Update();
    sky.screen.Draw(0);
    char name[32];
    // Two digits keep the files in order by name: frame 7 with the default prefix is fx-07.png.
    std::snprintf(name, sizeof name, "%02d.png", frame);
    if (!WriteBackBufferPng(*sky.app.GetBackBuffer(), prefix + name)) return 1;
  }
  out << "wrote " << prefix << "01.png to " << prefix << "40.png\n";
  return 0;
}
