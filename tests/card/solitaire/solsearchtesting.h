// Helpers of the winnable-deal search's tests.
#pragma once

#include <string>

#include "host/host.h"

namespace soltest {

// The debug output's assertion lines since mark, less the lookups of texts
// that the test worlds leave without their string tables.
inline std::string AssertsBesidesStrings(size_t mark) {
  std::string found;
  const std::string log = host::Headless().DebugText().substr(mark);
  for (size_t at = log.find("Assert:"); at != std::string::npos; at = log.find("Assert:", at + 1)) {
    const std::string line = log.substr(at, log.find('\n', at) - at);
    if (line.find("stringtable") == std::string::npos) found += line + "\n";
  }
  return found;
}

}  // namespace soltest
