// The script language's keywords and built-in functions: names, lexeme
// codes and whether a name gives a value.
#pragma once

#include <cstdint>

struct ScriptFunctionEntry {
  const char* name;  // at most 31 characters
  int32_t code;
  int32_t value;  // 1 when the name gives a value and may stand in an expression
};

// Lexeme codes of the keywords the interpreter runs itself, and the range of
// the built-in codes.
enum ScriptKeyword : int32_t {
  SCRIPT_PRINT = 41,
  SCRIPT_IF = 43,
  SCRIPT_ELSE = 44,
  SCRIPT_WHILE = 45,
  SCRIPT_BREAK = 46,
  SCRIPT_CONTINUE = 47,
  SCRIPT_FIRST_BUILTIN = 41,
  SCRIPT_LAST_BUILTIN = 89,
};

// The length of name when it begins text, else 0.
int32_t ScriptPrefixLength(const char* name, const char* text);

class CFunctions {
 public:
  static constexpr int32_t kCapacity = 60;

  CFunctions();

  int32_t GetCount() const { return m_nCount; }
  const ScriptFunctionEntry& GetEntry(int32_t i) const { return m_entries[i]; }
  // The entry of a lexeme code, or null.
  const ScriptFunctionEntry* FindCode(int32_t code) const;
  // True when the code is a built-in that gives a value.
  bool GivesValue(int32_t code) const;

  // The built-in name at the start of the text: its code and the length of
  // the text it takes, or 0. The first entry whose name begins the text
  // wins; failing that, the first "get_" entry whose name without "get_"
  // begins the text. No word boundary is needed ("note" starts with "no").
  int32_t Match(const char* text, int32_t& length) const;

 private:
  void Add(const ScriptFunctionEntry& entry);

  int32_t m_nCount = 0;
  ScriptFunctionEntry m_entries[kCapacity];
  int32_t m_nByCode[SCRIPT_LAST_BUILTIN + 1];  // entry index by code, -1 for none
};
