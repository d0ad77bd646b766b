// The assertions the code under test reported since the last call, counted
// and cleared from the headless debug output: a test takes the ones it
// expects, and whatever is left over is a fault.
#pragma once

#include <string>

#include "host/host.h"

inline int TakeReportedAsserts() {
  const std::string& text = host::Headless().DebugText();
  int count = 0;
  for (size_t at = text.find("Assert:"); at != std::string::npos; at = text.find("Assert:", at + 1)) ++count;
  host::Headless().ClearRecords();
  return count;
}
