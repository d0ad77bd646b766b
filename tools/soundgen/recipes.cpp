/*
 * Reads a text file of sound recipes, one per line: a number, a kind and optional arguments, with
 * # starting a comment. The first bad line ends the reading with a path:line message, and recipes
 * already appended to out stay there.
 */
#include "tools/soundgen/recipes.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace soundgen {

bool ParseNumber(const std::string& text, long min, long max, long& value) {
  // The length limit counts leading zeros too, so 00000000007, eleven digits, is refused.
  if (text.empty() || text.size() > 10) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  value = std::strtol(text.c_str(), nullptr, 10);
  return value >= min && value <= max;
}

bool ReadRecipes(const std::string& path, std::vector<SoundRecipe>& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::set<int32_t> seen;
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    // Without a # find returns npos, and substr then keeps the whole line.
    std::istringstream words(text.substr(0, text.find('#')));
    std::string first;
    if (!(words >> first)) continue;
    std::string where = path + ":" + std::to_string(line) + ": ";
    long number = 0;
    if (!ParseNumber(first, 0, 2147483647L, number)) {
      error = where + "not a sound number: " + first;
      return false;
    }
    SoundRecipe recipe;
    recipe.number = static_cast<int32_t>(number);
    recipe.line = line;
    if (!(words >> recipe.kind)) {
      error = where + "no recipe for " + first;
      return false;
    }
    for (std::string word; words >> word;) recipe.arguments.push_back(word);
    // The parsed numbers are compared, not their text, so 7 and 007 clash.
    if (!seen.insert(recipe.number).second) {
      error = where + first + " is made twice";
      return false;
    }
    out.push_back(recipe);
  }
  return true;
}

}  // namespace soundgen
