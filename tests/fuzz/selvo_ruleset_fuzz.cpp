// The ruleset as the context reads it: arbitrary bytes as a scrambled
// "ruleset.cfg", then every rule's name (plain and raw) and file read, and a
// few indices outside the ruleset.
#include <cstdint>
#include <cstdlib>

#include "bonus/ui/ruleset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  CRuleset ruleset;
  ruleset.LoadBytes(reinterpret_cast<const char*>(data), static_cast<int32_t>(size));
  const int32_t count = ruleset.GetRuleCount();
  for (int32_t i = -2; i < (count < 300 ? count : 300) + 2; ++i) {
    if (ruleset.GetRuleName(i, 0).size() > CRuleset::kNameLimit) std::abort();
    if (ruleset.GetRuleName(i, 1).size() > CRuleset::kNameLimit) std::abort();
    ruleset.GetRuleFile(i);
  }
  ruleset.GetStandardRuleCount();
  return 0;
}
