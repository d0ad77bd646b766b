// The parsed form of a configuration text: named parameters holding one or
// more text values, and named objects holding nested trees, read by dotted
// paths ("Dialog.control1.pos_x").
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bonus/engine/text.h"

// One value: an owned copy of its text.
class CCfgValue {
 public:
  CCfgValue() = default;
  explicit CCfgValue(const char* text) : m_text(text) {}
  CCfgValue& operator=(const CCfgValue& other) {
    if (this != &other) m_text = other.m_text;
    return *this;
  }
  CCfgValue(const CCfgValue& other) = default;
  CCfgValue& operator=(const char* text) {
    m_text = text;
    return *this;
  }
  const char* GetText() const { return m_text.GetText(); }

 private:
  CString m_text;
};

// The last error codes of the parser and the getters.
enum CfgError : int32_t {
  CFG_OK = 0,
  CFG_CANT_OPEN = 1,
  CFG_EMPTY = 2,
  CFG_NO_MEMORY = 3,
  CFG_CANT_READ = 4,
  CFG_NO_NAME = 5,
  CFG_NO_CLOSE_BRACE = 6,
  CFG_NO_CLOSE_BRACKET = 7,
  CFG_NO_VALUE = 8,
  CFG_WRONG_NAME = 9,
  CFG_CONVERSION = 10,
  CFG_WRONG_FORMAT = 11,
  CFG_OPEN_DOUBLE_QUOTE = 12,
  CFG_OPEN_APOSTROPHE = 13,
};

class CCfg {
 public:
  // Objects nested deeper than this fail the parse: a damaged file must not
  // exhaust the stack.
  static constexpr int MAX_DEPTH = 64;

  CCfg() = default;
  virtual ~CCfg() = default;

  void Clear();
  // Adds the entries of the text to this tree; 1 when the whole text parsed.
  // The byte at length, when the caller has one, is taken as the text's NUL.
  int Parse(const char* text, int32_t length);

  CString& GetS(CString& out, const char* path, const char* defaultText);
  int32_t GetI(const char* path, int32_t defaultValue);
  int32_t GetSArray(const char* path, CArray<CString>& out);
  int32_t GetIArray(const char* path, CArray<int32_t>& out);
  // True when the path names an object (not a parameter).
  bool Exists(const char* path) const;
  // The first value of a top-level parameter (the name taken whole), made
  // with one empty value when missing; for overriding a loaded value.
  CCfgValue& FirstValue(const char* name);

  // The code the parser or a getter left, shared by every tree.
  static int32_t GetLastError() { return s_nLastError; }
  static const char* ErrorText(int32_t code);

 private:
  class Parser;
  // The tree the path leads to and the last part of the path; null when an
  // object on the way is missing.
  const CCfg* Walk(const char* path, std::string& last) const;
  const std::vector<CCfgValue>* Values(const char* path) const;

  std::map<std::string, std::vector<CCfgValue>> m_parameters;
  std::map<std::string, std::vector<CCfg>> m_objects;

  static int32_t s_nLastError;
};
