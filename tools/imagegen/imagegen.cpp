// pellor-imagegen: draws the programs' pictures from short text recipes and
// writes them as TEX images.
//
//   pellor-imagegen [-j THREADS] [--only NUMBER] [--faces FACES.tex] OUT_FOLDER RECIPES.txt...
//   pellor-imagegen --png [-j THREADS] OUT_FOLDER RECIPES.txt...
//   pellor-imagegen --include OUT_FILE RECIPES.txt...
//
// Every picture of every recipe file (see recipe.h) is drawn with the
// engine's frame buffer, coded by the engine's TEX builder and written to
// OUT_FOLDER as "<number>.tex"; figures and gestures also write their
// animation frames as "<number + k>.cds". The same recipes always give the same bytes,
// however many threads draw them. A malformed recipe, an unknown kind or
// icon, or a number used twice ends the run with a message and exit code 1.
// The game tiles draw their tables with the card faces of FACES.tex (a face
// set of 54 upright cards).
// With --png the recipes name their pictures instead of numbering them
// (see selvoart.h) and each is written as "<name>.png". With --include the
// named pictures go into one C++ include file instead, a line
// "PICTURE(NAME, WIDTH, HEIGHT, bytes...)" each, the bytes red, green, blue,
// alpha by rows from the top: a program's own pictures built into it.
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "kivlib/platform/texbuilder.h"
#include "tools/imagegen/art.h"
#include "tools/imagegen/figure.h"
#include "tools/imagegen/recipe.h"
#include "tools/imagegen/selvoart.h"
#include "tools/imagegen/tiles.h"
#include "tools/common/filewrite.h"
#include "tools/common/pngwrite.h"

namespace {

using namespace imagegen;

void Usage() {
  std::fputs(
      "usage: pellor-imagegen [-j THREADS] [--only NUMBER] [--faces FACES.tex] OUT_FOLDER RECIPES.txt...\n"
      "       pellor-imagegen --png [-j THREADS] OUT_FOLDER RECIPES.txt...\n"
      "       pellor-imagegen --include OUT_FILE RECIPES.txt...\n"
      "  Draws every picture of the recipe files into OUT_FOLDER/<number>.tex\n"
      "  (with --png: the named pictures into OUT_FOLDER/<name>.png; with\n"
      "  --include: all of them into the C++ include file OUT_FILE).\n",
      stderr);
}

std::vector<uint8_t> Encode(const Loops& loops) {
  TEX tex;
  for (const auto& loop : loops)
    for (const CelPicture& cel : loop) tex.GatherColours(cel.pixels.data(), cel.width, cel.height);
  tex.FinishPalette();
  for (size_t l = 0; l < loops.size(); ++l) {
    if (l > 0) tex.AddLoop();
    for (const CelPicture& cel : loops[l]) {
      tex.EncodeImage(cel.pixels.data(), cel.width, cel.height, 4, false);
      tex.SetCelOffset(cel.x, cel.y);
    }
  }
  return tex.Write();
}

// The named pictures as lines of an include file (see the top of this file).
std::string IncludeText(const std::vector<Recipe>& recipes) {
  std::string text = "// Made by pellor-imagegen --include; changes are lost at the next build.\n";
  char byte[8];
  for (const Recipe& r : recipes) {
    const CelPicture cel = DrawNamedPicture(r);
    text += "PICTURE(" + r.name + ", " + std::to_string(cel.width) + ", " + std::to_string(cel.height);
    for (size_t i = 0; i < cel.pixels.size(); ++i) {
      const uint32_t pixel = cel.pixels[i];
      for (int shift = 0; shift < 32; shift += 8) {
        std::snprintf(byte, sizeof byte, ",%u", (pixel >> shift) & 0xFF);
        text += byte;
      }
      if (i % 16 == 15) text += "\n ";
    }
    text += ")\n";
  }
  return text;
}


}  // namespace

int main(int argc, char** argv) {
  unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  int32_t only = 0;
  std::string facesPath;
  bool png = false, include = false;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "-j" && i + 1 < argc) {
      threads = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
    } else if (a == "--only" && i + 1 < argc) {
      only = std::atoi(argv[++i]);
    } else if (a == "--faces" && i + 1 < argc) {
      facesPath = argv[++i];
    } else if (a == "--png") {
      png = true;
    } else if (a == "--include") {
      png = include = true;
    } else if (a == "-h" || a == "--help") {
      Usage();
      return 0;
    } else {
      args.push_back(a);
    }
  }
  if (args.size() < 2) {
    Usage();
    return 2;
  }
  const std::string folder = args[0];
  std::vector<Recipe> recipes;
  for (size_t i = 1; i < args.size(); ++i)
    if (!ReadRecipes(args[i], recipes)) return 1;

  RecipeBook book;
  std::map<std::string, const Recipe*> names;
  for (const Recipe& r : recipes) {
    if (png != !r.name.empty()) {
      std::fprintf(stderr, "pellor-imagegen: %s: %s\n", r.where.c_str(),
                   png ? "--png draws named pictures only" : "a named picture needs --png");
      return 1;
    }
    if (png) {
      auto [at, added] = names.emplace(r.name, &r);
      if (!added) {
        std::fprintf(stderr, "pellor-imagegen: %s: picture %s is also made at %s\n", r.where.c_str(), r.name.c_str(),
                     at->second->where.c_str());
        return 1;
      }
      continue;
    }
    auto [at, added] = book.emplace(r.number, &r);
    if (!added) {
      std::fprintf(stderr, "pellor-imagegen: %s: picture %d is also made at %s\n", r.where.c_str(), r.number,
                   at->second->where.c_str());
      return 1;
    }
  }

  if (include) return WriteFileAtomically(folder, IncludeText(recipes)) ? 0 : 1;

  CardFaces faces;
  std::string error;
  if (!facesPath.empty() && !faces.Load(facesPath, error)) {
    std::fprintf(stderr, "pellor-imagegen: %s\n", error.c_str());
    return 1;
  }

  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  auto work = [&]() {
    for (size_t i = next++; i < recipes.size(); i = next++) {
      const Recipe& r = recipes[i];
      if (png) {
        const CelPicture cel = DrawNamedPicture(r);
        if (!WritePng(folder + "/" + r.name + ".png", cel.width, cel.height, 4,
                      reinterpret_cast<const uint8_t*>(cel.pixels.data())))
          failed = true;
        continue;
      }
      if (only != 0 && r.number != only) continue;
      const std::vector<uint8_t> bytes = Encode(DrawPicture(r, book, &faces));
      if (!WriteFileAtomically(folder + "/" + std::to_string(r.number) + ".tex", bytes)) failed = true;
      const std::vector<std::vector<uint8_t>> motions = FigureMotions(r);
      for (size_t k = 0; k < motions.size(); ++k)
        if (!WriteFileAtomically(folder + "/" + std::to_string(r.number + static_cast<int32_t>(k)) + ".cds",
                                 motions[k]))
          failed = true;
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  return failed ? 1 : 0;
}
