/*
 * Reads the shared command line and prepares the card pictures for the drawing commands.
 * LoadGamePack leaves the store bound to the caller's pack and random source, so both should
 * outlive it.
 */
#include "tools/selvotool/gamepack.h"

#include "bonus/engine/imagepack.h"
#include "bonus/game/gamesprites.h"

bool ParsePackAndOutput(const std::vector<std::string>& args, std::string& packFolder, std::string& output) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--pack" && i + 1 < args.size()) {
      packFolder = args[++i];
    } else if (output.empty()) {
      // The first free word is the output; a second one is refused.
      output = args[i];
    } else {
      return false;
    }
  }
  return !packFolder.empty() && !output.empty();
}

bool LoadGamePack(const std::string& folder, CImagePack& pack, CGameSprites& sprites, CSubtractiveRandom& random,
                  std::ostream& err) {
  PackFailure failure;
  if (!pack.TryLoad(folder.c_str(), 0, 0, &failure)) {
    err << (failure.message.empty() ? folder + " holds no pictures" : failure.message) << "\n";
    return false;
  }
  // Binding comes before Load, which takes its pictures from the bound pack.
  sprites.Bind(&pack, &random);
  if (!sprites.Load()) {
    err << folder << ": not a game pack (the card, place, stock and digit pictures are needed)\n";
    return false;
  }
  return true;
}
