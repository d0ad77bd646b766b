/*
 * Turns a recipe file into Recipe records and hands out their values by type. ReadRecipes starts a
 * record at an unindented line, and ParseWords adds the words of that line and of the indented
 * ones after it. Values stay text until a getter converts them, so a malformed number or colour
 * shows up only when it is asked for. Failures go two ways: reading reports and returns false,
 * while the getters end the program through RecipeError.
 */
#include "tools/imagegen/recipe.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace imagegen {

void RecipeError(const Recipe& recipe, const std::string& message) {
  const std::string picture = recipe.name.empty() ? std::to_string(recipe.number) : recipe.name;
  std::fprintf(stderr, "pellor-imagegen: %s: picture %s: %s\n", recipe.where.c_str(), picture.c_str(), message.c_str());
  // The getters count on this not returning: they have no fallback for a malformed value after the
  // call.
  std::exit(1);
}

std::string Recipe::Str(const std::string& key, const std::string& fallback) const {
  auto found = keys.find(key);
  return found == keys.end() ? fallback : found->second;
}

double Recipe::Num(const std::string& key, double fallback) const {
  auto found = keys.find(key);
  if (found == keys.end()) return fallback;
  char* end = nullptr;
  const double v = std::strtod(found->second.c_str(), &end);
  // An empty value needs its own test, since strtod then stops at the terminator and would pass as
  // 0. Trailing text such as "12px" is caught by *end.
  if (found->second.empty() || *end) RecipeError(*this, key + " is not a number: " + found->second);
  return v;
}

int32_t Recipe::Int(const std::string& key, int32_t fallback) const {
  // Fractions are cut off toward zero: 2.9 gives 2 and -2.9 gives -2.
  return static_cast<int32_t>(Num(key, fallback));
}

Colour Recipe::Col(const std::string& key, Colour fallback) const {
  auto found = keys.find(key);
  if (found == keys.end()) return fallback;
  const std::string& v = found->second;
  char* end = nullptr;
  // A lone "#" skips the conversion, leaving end null, which the check below rejects.
  const unsigned long n = v.size() > 1 ? std::strtoul(v.c_str() + 1, &end, 16) : 0;
  if (v[0] != '#' || !end || *end || (v.size() != 7 && v.size() != 9))
    RecipeError(*this, key + " is not a colour #RRGGBB or #RRGGBBAA: " + v);
  // Eight digits carry alpha last, but Argb takes it first: #11223344 becomes alpha 0x44, red
  // 0x11, green 0x22, blue 0x33.
  return v.size() == 7 ? Rgb(static_cast<uint32_t>(n))
                       : Argb(static_cast<uint32_t>(n & 0xFF), static_cast<uint32_t>(n >> 24),
                              static_cast<uint32_t>((n >> 16) & 0xFF), static_cast<uint32_t>((n >> 8) & 0xFF));
}

std::pair<int32_t, int32_t> Recipe::Size(const std::string& key, std::pair<int32_t, int32_t> fallback) const {
  auto found = keys.find(key);
  if (found == keys.end()) return fallback;
  int w = 0, h = 0;
  char tail = 0;
  // The extra %c catches trailing text: "46x26" matches two fields, "46x26px" three and is
  // refused.
  if (std::sscanf(found->second.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w <= 0 || h <= 0 || w > 4096 || h > 4096)
    RecipeError(*this, key + " is not a size WxH: " + found->second);
  return {w, h};
}

std::vector<std::string> Recipe::List(const std::string& key) const {
  std::vector<std::string> out;
  std::string v = Str(key);
  size_t start = 0;
  // An empty value gives an empty list, but empty items between or after commas are kept: "a,,b"
  // gives three items and "a," gives two, the last one empty.
  while (!v.empty() && start <= v.size()) {
    size_t comma = v.find(',', start);
    out.push_back(v.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

namespace {

// Splits "key=value" words; values may be double-quoted.
bool ParseWords(const std::string& text, Recipe& recipe, std::string& error) {
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    // A # opens a comment only where a word would start, so colour=#3C6E9E keeps its value.
    if (i >= text.size() || text[i] == '#') return true;
    size_t eq = text.find('=', i);
    size_t blank = text.find_first_of(" \t", i);
    // The = must come before the next blank, so "size = 46x26" is refused rather than read as a
    // key with a space.
    if (eq == std::string::npos || (blank != std::string::npos && blank < eq)) {
      error = "expected key=value at \"" + text.substr(i) + "\"";
      return false;
    }
    const std::string key = text.substr(i, eq - i);
    i = eq + 1;
    std::string value;
    if (i < text.size() && text[i] == '"') {
      size_t close = text.find('"', i + 1);
      if (close == std::string::npos) {
        error = "unterminated quote";
        return false;
      }
      value = text.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      size_t end = text.find_first_of(" \t", i);
      value = text.substr(i, end == std::string::npos ? std::string::npos : end - i);
      i = end == std::string::npos ? text.size() : end;
    }
    // The keys belong to the whole record, so a repeat on a continuation line is refused too, not
    // just one on the same line.
    if (key.empty() || recipe.keys.count(key)) {
      error = key.empty() ? "empty key" : "key " + key + " given twice";
      return false;
    }
    recipe.keys[key] = value;
  }
  return true;
}

}  // namespace

bool ReadRecipes(const std::string& path, std::vector<Recipe>& out) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "pellor-imagegen: cannot read %s\n", path.c_str());
    return false;
  }
  std::string line;
  int number = 0;
  // Tracks whether this file has begun a picture. Testing out for emptiness would not do, as the
  // caller may pass a vector that already holds recipes.
  bool open = false;
  while (std::getline(in, line)) {
    ++number;
    // Files with Windows line ends would otherwise carry the carriage return into the line's last
    // value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    const std::string where = path + ":" + std::to_string(number);
    std::string error;
    // Any indent makes the line a continuation of the latest picture, whose keys it extends in
    // place.
    if (first > 0) {
      if (!open) {
        std::fprintf(stderr, "pellor-imagegen: %s: continuation without a picture\n", where.c_str());
        return false;
      }
      if (!ParseWords(line, out.back(), error)) {
        std::fprintf(stderr, "pellor-imagegen: %s: %s\n", where.c_str(), error.c_str());
        return false;
      }
      continue;
    }
    Recipe recipe;
    recipe.where = where;
    char kind[64] = {}, name[64] = {};
    int consumed = 0;
    // The first character alone decides the form: a leading digit means a number, which must be
    // above zero, and anything else a name.
    const bool numbered = line[0] >= '0' && line[0] <= '9';
    if (numbered ? std::sscanf(line.c_str(), "%d %63s%n", &recipe.number, kind, &consumed) != 2 || recipe.number <= 0
                 : std::sscanf(line.c_str(), "%63s %63s%n", name, kind, &consumed) != 2) {
      std::fprintf(stderr, "pellor-imagegen: %s: expected \"NUMBER KIND key=value ...\" or \"NAME KIND ...\"\n",
                   where.c_str());
      return false;
    }
    // Stays empty for a numbered picture, which is how RecipeError knows to report the number.
    recipe.name = name;
    recipe.kind = kind;
    if (!ParseWords(line.substr(static_cast<size_t>(consumed)), recipe, error)) {
      std::fprintf(stderr, "pellor-imagegen: %s: %s\n", where.c_str(), error.c_str());
      return false;
    }
    // Stored only once its line has parsed; after a failure, out still holds the pictures read
    // before it.
    out.push_back(std::move(recipe));
    open = true;
  }
  return true;
}

}  // namespace imagegen
