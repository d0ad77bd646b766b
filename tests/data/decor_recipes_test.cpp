#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// One picture line of a recipe file: its number, kind and keys as written.
struct Line {
  std::string where;
  int number = 0;
  std::string kind;
  std::map<std::string, std::string> keys;
};

std::string ImagesFolder() { return std::string(PELLOR_FIXTURES) + "/../../data/card-games/images"; }

// The keys of a recipe line; a quoted value keeps its blanks.
std::map<std::string, std::string> Keys(const std::string& rest) {
  std::map<std::string, std::string> keys;
  size_t i = 0;
  while (i < rest.size()) {
    while (i < rest.size() && rest[i] == ' ') ++i;
    const size_t eq = rest.find('=', i);
    if (eq == std::string::npos) break;
    const std::string key = rest.substr(i, eq - i);
    std::string value;
    i = eq + 1;
    if (i < rest.size() && rest[i] == '"') {
      const size_t close = rest.find('"', i + 1);
      value = rest.substr(i + 1, close - i - 1);
      i = close == std::string::npos ? rest.size() : close + 1;
    } else {
      const size_t end = rest.find(' ', i);
      value = rest.substr(i, end == std::string::npos ? std::string::npos : end - i);
      i = end == std::string::npos ? rest.size() : end;
    }
    keys[key] = value;
  }
  return keys;
}

std::vector<Line> ReadRecipes() {
  std::vector<Line> lines;
  DIR* dir = opendir(ImagesFolder().c_str());
  if (!dir) return lines;
  std::vector<std::string> files;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.size() > 4 && name.substr(name.size() - 4) == ".txt") files.push_back(name);
  }
  closedir(dir);
  for (const std::string& file : files) {
    std::ifstream in(ImagesFolder() + "/" + file);
    int row = 0;
    for (std::string text; std::getline(in, text);) {
      ++row;
      if (text.empty() || text[0] < '0' || text[0] > '9') continue;
      Line line;
      line.where = file + ":" + std::to_string(row);
      line.number = std::stoi(text);
      const size_t kindAt = text.find(' ');
      const size_t keysAt = text.find(' ', kindAt + 1);
      line.kind = text.substr(kindAt + 1, keysAt == std::string::npos ? std::string::npos : keysAt - kindAt - 1);
      if (keysAt != std::string::npos) line.keys = Keys(text.substr(keysAt + 1));
      lines.push_back(line);
    }
  }
  return lines;
}

// Every decor item, costume and piece of the catalogue book is drawn as
// itself: a decoritem recipe names its shape, so none falls back to a
// labelled box with its name cut short.
TEST(DecorRecipes, EveryDecorItemIsDrawnByItsShape) {
  const std::vector<Line> lines = ReadRecipes();
  int items = 0;
  for (const Line& line : lines) {
    if (line.kind != "decoritem") continue;
    ++items;
    EXPECT_FALSE(line.keys.count("shape") == 0 || line.keys.at("shape").empty()) << line.where << " " << line.number;
  }
  // The catalogue's 205 decor items and costumes, and the book's pieces.
  EXPECT_GT(items, 200);
}

// A name plate sold as decor has its lit look at the next number, the same
// plate brighter: the same style and colour, lit=1.
TEST(DecorRecipes, EveryNamePlateHasItsLitLook) {
  std::map<int, const Line*> plates;
  const std::vector<Line> lines = ReadRecipes();
  for (const Line& line : lines)
    if (line.kind == "decorplaque") plates[line.number] = &line;
  ASSERT_GE(plates.size(), 37u);
  int pairs = 0;
  for (const auto& [number, plate] : plates) {
    if (plate->keys.count("lit")) continue;
    // The large marquee plate blinks by itself and has no second look.
    if (plate->keys.at("style") == "marquee") continue;
    ++pairs;
    const auto lit = plates.find(number + 1);
    ASSERT_NE(lit, plates.end()) << number;
    EXPECT_EQ(lit->second->keys.at("style"), plate->keys.at("style")) << number;
    EXPECT_EQ(lit->second->keys.at("colour"), plate->keys.at("colour")) << number;
    EXPECT_EQ(lit->second->keys.count("lit"), 1u) << number;
  }
  EXPECT_EQ(pairs, 19);
}

}  // namespace
