// Makes the card-games program's sounds from recipe files, deterministically.
//
//   pellor-soundgen effects RECIPES OUT_FOLDER      every effect, as "<number>.ogg"
//   pellor-soundgen song RECIPES OUT_FOLDER NUMBER  one song, as "<number>.ogg"
//   pellor-soundgen songs RECIPES OUT_FOLDER        every song
//
// Effect recipes: "<number> tick <index>", "<number> chime <index>",
// "<number> jingle", "<number> pie|glove|shock <variant>", and for the bonus
// program "<number> swish|fanfare|sparkle|coin <variant>". Song recipes:
// "<number> <style> <seed> loop|once"; the same style and seed make the same
// music. Every file is mono Ogg Vorbis at
// 22,050 Hz whose stream serial number is the sound's number.
#include <iostream>
#include <string>
#include <vector>

#include "tools/soundgen/composer.h"
#include "tools/soundgen/effects.h"
#include "tools/soundgen/oggwrite.h"
#include "tools/soundgen/recipes.h"
#include "tools/soundgen/synth.h"
#include "tools/common/filewrite.h"

namespace {

using namespace soundgen;

constexpr float kEffectQuality = 0.3f;
constexpr float kSongQuality = 0.0f;  // about 40 kbit/s for these mono songs

bool Write(const std::string& folder, int32_t number, const std::vector<float>& samples, float quality) {
  std::string path = folder + "/" + std::to_string(number) + ".ogg";
  std::string bytes = EncodeOgg(samples, kSampleRate, quality, static_cast<uint32_t>(number));
  if (bytes.empty() || samples.empty()) {
    std::cerr << path << ": nothing to encode\n";
    return false;
  }
  if (!WriteFileAtomically(path, bytes)) {
    std::cerr << path << ": cannot be written\n";
    return false;
  }
  return true;
}

std::string Where(const std::string& recipes, const SoundRecipe& r) {
  return recipes + ":" + std::to_string(r.line) + ": ";
}

int MakeEffects(const std::string& recipes, const std::vector<SoundRecipe>& list, const std::string& folder) {
  for (const SoundRecipe& r : list) {
    bool needsIndex = false;
    if (!IsEffectKind(r.kind, &needsIndex)) {
      std::cerr << Where(recipes, r) << "unknown effect: " << r.kind << "\n";
      return 1;
    }
    long index = 0;
    if (r.arguments.size() != (needsIndex ? 1u : 0u) ||
        (needsIndex && !ParseNumber(r.arguments[0], 0, 1000, index))) {
      std::cerr << Where(recipes, r) << r.kind << (needsIndex ? " takes one number" : " takes nothing") << "\n";
      return 1;
    }
    if (!Write(folder, r.number, MakeEffect(r.kind, static_cast<int>(index)), kEffectQuality)) return 1;
  }
  return 0;
}

int MakeSong(const std::string& recipes, const SoundRecipe& r, const std::string& folder) {
  long seed = 0;
  if (!IsSongStyle(r.kind) || r.arguments.size() != 2 || !ParseNumber(r.arguments[0], 0, 1000000, seed) ||
      (r.arguments[1] != "loop" && r.arguments[1] != "once")) {
    std::cerr << Where(recipes, r) << "expected <number> <style> <seed> loop|once\n";
    return 1;
  }
  std::vector<float> samples = ComposeSong(r.kind, static_cast<uint32_t>(seed), r.arguments[1] == "loop");
  return Write(folder, r.number, samples, kSongQuality) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 3 || (args[0] == "song" && args.size() != 4) || (args[0] != "song" && args.size() != 3)) {
    std::cerr << "usage: pellor-soundgen effects|songs RECIPES OUT_FOLDER\n"
                 "       pellor-soundgen song RECIPES OUT_FOLDER NUMBER\n";
    return 2;
  }
  const std::string& mode = args[0];
  const std::string& recipes = args[1];
  const std::string& folder = args[2];
  std::vector<SoundRecipe> list;
  std::string error;
  if (!ReadRecipes(recipes, list, error)) {
    std::cerr << error << "\n";
    return 1;
  }
  if (mode == "effects") return MakeEffects(recipes, list, folder);
  if (mode == "songs") {
    for (const SoundRecipe& r : list)
      if (MakeSong(recipes, r, folder) != 0) return 1;
    return 0;
  }
  if (mode == "song") {
    long number = 0;
    if (ParseNumber(args[3], 0, 2147483647L, number)) {
      for (const SoundRecipe& r : list)
        if (r.number == number) return MakeSong(recipes, r, folder);
    }
    std::cerr << recipes << ": no song " << args[3] << "\n";
    return 1;
  }
  std::cerr << "pellor-soundgen: unknown mode " << mode << "\n";
  return 2;
}
