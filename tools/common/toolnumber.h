// A whole number of a tool's command line ("--seed 7"): digits only, no sign,
// at most max.
#pragma once

#include <cstdlib>

inline bool ReadToolNumber(const char* text, unsigned long max, unsigned long& out) {
  if (!text || !*text || text[0] == '-') return false;
  char* end = nullptr;
  const unsigned long value = std::strtoul(text, &end, 10);
  if (*end != '\0' || value > max) return false;
  out = value;
  return true;
}
