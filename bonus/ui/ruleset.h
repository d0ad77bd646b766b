// The game patterns' ruleset. It loads nothing yet: the context makes it at
// start-up and keeps it until the exit, as the options screen will expect.
#pragma once

#include <cstdint>

class CRuleset {
 public:
  // 1: there is nothing to read yet, so nothing can fail.
  int32_t Load() { return 1; }
  // The rules of the story's levels, and of all games (the bonus games'
  // follow the standard ones); filled by the ruleset's reader once it is
  // built.
  int16_t GetStandardRuleCount() const { return standardRules; }
  int16_t GetRuleCount() const { return rules; }

  int16_t standardRules = 0;
  int16_t rules = 0;
};
