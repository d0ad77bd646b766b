// The casino's picture recipes write each animation's frames under a number
// no other recipe writes: a figure's idles ("idles=N": its number and the N - 1
// after it) and a gesture's variants ("variants=N" likewise). Two recipes
// writing one "<number>.cds" are drawn side by side, so the one written last
// would win by chance and two builds of the same data would differ.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// The value of "key=" on a recipe line, 0 without it.
int Count(const std::string& line, const std::string& key) {
  const size_t at = line.find(" " + key + "=");
  return at == std::string::npos ? 0 : std::atoi(line.c_str() + at + key.size() + 2);
}

TEST(CasinoAnimations, NoTwoRecipesWriteTheSameFrames) {
  const std::filesystem::path folder = std::filesystem::path(PELLOR_FIXTURES) / ".." / ".." / "data" / "casino" / "images";
  std::map<long, std::string> writer;  // frame number: the recipe that writes it
  int frames = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".txt") continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      std::istringstream words(line);
      long number = 0;
      std::string kind;
      if (!(words >> number >> kind)) continue;  // comments and blank lines
      const int count = kind == "figure" ? Count(line, "idles") : kind == "gesture" ? Count(line, "variants") : 0;
      for (long k = 0; k < count; ++k, ++frames) {
        const std::string here = entry.path().filename().string() + ": " + std::to_string(number);
        auto [it, fresh] = writer.emplace(number + k, here);
        EXPECT_TRUE(fresh) << number + k << ".cds is written by " << it->second << " and " << here;
      }
    }
  }
  // The ten gamblers' idles and gestures are there to check.
  EXPECT_GT(frames, 100);
}

}  // namespace
