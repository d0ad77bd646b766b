// Picture recipes: one picture per line of a recipe file,
//
//   NUMBER KIND key=value key="a value with blanks" ...
//   NAME KIND key=value ...          (a named picture, written as NAME.png)
//
// Lines starting with '#' and blank lines are notes; a line that starts with
// blanks continues the picture above. Sizes are WxH, colours #RRGGBB or
// #RRGGBBAA, lists comma-separated.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/imagegen/canvas.h"

namespace imagegen {

struct Recipe {
  int32_t number = 0;
  std::string name;  // set instead of the number for a named picture
  std::string kind;
  std::map<std::string, std::string> keys;
  std::string where;  // "file:line", for messages

  bool Has(const std::string& key) const { return keys.count(key) != 0; }
  std::string Str(const std::string& key, const std::string& fallback = "") const;
  double Num(const std::string& key, double fallback = 0) const;
  int32_t Int(const std::string& key, int32_t fallback = 0) const;
  Colour Col(const std::string& key, Colour fallback) const;
  std::pair<int32_t, int32_t> Size(const std::string& key, std::pair<int32_t, int32_t> fallback) const;
  std::vector<std::string> List(const std::string& key) const;
};

// Reads every recipe of a file; false (with a message on stderr naming file
// and line) on a malformed line.
bool ReadRecipes(const std::string& path, std::vector<Recipe>& out);

// A bad value ends the run with a message naming the recipe.
[[noreturn]] void RecipeError(const Recipe& recipe, const std::string& message);

}  // namespace imagegen
