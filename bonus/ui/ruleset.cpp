/*
 * Reads the scrambled rules file into the dictionary it inherits and answers questions about
 * single rules by building keys such as "rule4.name". Load or LoadBytes must succeed before the
 * lookups find anything; rule indexes start at 0.
 */
#include "bonus/ui/ruleset.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "bonus/engine/datafile.h"
#include "bonus/engine/dictionary.h"
#include "bonus/engine/filekeys.h"
#include "bonus/engine/htmllog.h"

int32_t CRuleset::Load(CHtmlLog* log) {
  m_log = log;
  int32_t size = 0;
  std::unique_ptr<char[]> file(LoadFile(kFile, &size));
  if (!file || size < 0) {
    if (m_log) m_log->Error("Cannot load file %s", kFile);
    return 0;
  }
  if (LoadBytes(file.get(), size)) return 1;
  if (m_log) m_log->Error("Invalid file format (%s)", kFile);
  return 0;
}

int32_t CRuleset::LoadBytes(const char* bytes, int32_t size) {
  if (size < 0) return 0;
  // Works on a copy because unscrambling changes the bytes in place. The added zero is outside the
  // given size, so it survives and ends the text.
  std::vector<char> text(bytes, bytes + size);
  text.push_back('\0');
  UnscrambleBuffer(reinterpret_cast<uint8_t*>(text.data()), size, filekeys::RULESET);
  return Parse(text.data(), size) ? 1 : 0;
}

int16_t CRuleset::GetRuleCount() { return static_cast<int16_t>(GetI("num_rules", 0)); }

int16_t CRuleset::GetStandardRuleCount() { return static_cast<int16_t>(GetI("num_standard_rules", 0)); }

void CRuleset::CheckIndex(int32_t index) {
  // This only reports; the caller carries on with the lookup.
  if ((index < 0 || index >= GetRuleCount()) && m_log) m_log->Error("Incorrect rule ind %d", index);
}

std::string CRuleset::Text(int32_t index, const char* field) {
  CheckIndex(index);
  char key[64];
  std::snprintf(key, sizeof key, "rule%ld.%s", static_cast<long>(index), field);
  CString value;
  GetS(value, key, "");
  return value.GetText();
}

std::string CRuleset::GetRuleName(int32_t index, int32_t raw) {
  // A name longer than the names keep is cut.
  std::string name = Text(index, "name").substr(0, kNameLimit);
  if (raw) return name;
  std::string out;
  // A pair must lie wholly within the first 100 characters: one at 98 and 99 is removed, one at 99
  // and 100 stays. "Big\nTwo" becomes "BigTwo", with no space put in.
  const size_t scanned = name.size() < 100 ? name.size() : 100;
  for (size_t i = 0; i < name.size(); ++i) {
    if (i + 1 < scanned && name[i] == '\\' && name[i + 1] == 'n') {
      // Together with the loop's own step this skips both characters of the pair.
      ++i;
      continue;
    }
    out += name[i];
  }
  return out;
}

std::string CRuleset::GetRuleFile(int32_t index) { return Text(index, "file"); }
