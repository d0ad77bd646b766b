// The recipe files: one sound per line, "<number> <kind> [arguments...]";
// blank lines and lines starting with '#' are notes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

struct SoundRecipe {
  int32_t number = 0;
  std::string kind;
  std::vector<std::string> arguments;
  int line = 0;
};

// Reads every recipe of the file; false with a message naming file and line
// on a malformed line or a number used twice.
bool ReadRecipes(const std::string& path, std::vector<SoundRecipe>& out, std::string& error);

// A whole decimal number from min to max; false otherwise.
bool ParseNumber(const std::string& text, long min, long max, long& value);

}  // namespace soundgen
