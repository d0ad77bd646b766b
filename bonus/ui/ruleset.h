// The game patterns' ruleset. It loads nothing yet: the context makes it at
// start-up and keeps it until the exit, as the options screen will expect.
#pragma once

#include <cstdint>

class CRuleset {
 public:
  // 1: there is nothing to read yet, so nothing can fail.
  int32_t Load() { return 1; }
};
