// The ruleset: "DICTIONARY/ruleset.cfg", scrambled, naming every level and
// bonus game ("rule%ld.name", with "\n" pairs as line breaks) and its rules
// page ("rule%ld.file"). The first "num_standard_rules" rules are the story's
// levels, the rest the bonus games. Loaded once by the context.
#pragma once

#include <cstdint>
#include <string>

#include "bonus/engine/cfg.h"

class CHtmlLog;

class CRuleset : public CCfg {
 public:
  static constexpr const char* kFile = "DICTIONARY/ruleset.cfg";
  // The longest name, in characters, that the names keep.
  static constexpr int32_t kNameLimit = 255;

  // 1 when the file was read and parsed; the log says why not.
  int32_t Load(CHtmlLog* log);
  // Parses the scrambled bytes of a ruleset file: 1 when they parse.
  int32_t LoadBytes(const char* bytes, int32_t size);

  int16_t GetRuleCount();
  int16_t GetStandardRuleCount();
  // The rule's name, as stored (raw) or with the "\n" pairs of its first
  // 100 characters taken out; an index outside the ruleset is logged and
  // still looked up (the name is then empty).
  std::string GetRuleName(int32_t index, int32_t raw);
  std::string GetRuleFile(int32_t index);

 private:
  void CheckIndex(int32_t index);
  std::string Text(int32_t index, const char* field);

  CHtmlLog* m_log = nullptr;
};
