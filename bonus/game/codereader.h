// Pattern sources: a small key-and-value language with groups, comments, a
// directive that pulls in another source, and templates with numbered
// arguments. The reader keeps every key with its value and answers lookups
// with a status.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "bonus/engine/array.h"
#include "bonus/game/textbuffer.h"

// Keys and values in the order the keys were first added.
class CodeDictionary {
 public:
  CodeDictionary();
  // The value of the first entry with that key; a new entry whose value is
  // the key itself (which every lookup reads as absent) when there is none.
  CTextBuffer& FindOrAdd(const char* key);
  // Appends without searching: an earlier entry of the key hides this one.
  void Add(const char* key, const char* value);
  // The index of the first entry with that key, or -1.
  int32_t Find(const char* key) const;
  int32_t GetCount() const { return m_keys.GetCount(); }
  const CTextBuffer& KeyAt(int32_t i) const { return m_keys[i]; }
  const CTextBuffer& ValueAt(int32_t i) const { return m_values[i]; }

 private:
  CArray<CTextBuffer> m_keys;
  CArray<CTextBuffer> m_values;
};

class CodeReader {
 public:
  // Lookup statuses.
  enum { FOUND = 0, TEXT_ABSENT = 2, NO_VALUE = 3, INT_ABSENT = 4 };
  // Load results besides 0 and the statuses above.
  enum { LOADED = 0, NOT_READ = 1, UNBALANCED = 3 };
  // The longest chain of sources pulled in through directives, and the
  // longest file name a directive may give.
  static constexpr int32_t kMaxChain = 16;
  static constexpr int32_t kMaxFileName = 71;
  static constexpr const char* kDefaultFolder = "800x600/SCRIPTS";

  CodeReader() = default;
  CodeReader(const CodeReader&) = delete;
  CodeReader& operator=(const CodeReader&) = delete;

  // Data file "Data<number>.dat" of the folder (the pattern folder when
  // null): 0, 1 when it cannot be read, else the preparation's result.
  int32_t LoadNumber(int32_t number, const char* folder = nullptr);
  // The file folder + "/" + name, the same way.
  int32_t LoadFile(const char* name, const char* folder = nullptr);
  // A source already in memory; directives look in the folder.
  int32_t LoadText(const char* text, int32_t length, const char* folder = nullptr);

  // The value, without its quotes; "" when absent. Valid until the next
  // lookup.
  const char* GetString(const char* key);
  int32_t GetInt(const char* key, int32_t defaultValue);
  int32_t GetStatus() const { return m_nStatus; }
  const CodeDictionary& GetDictionary() const { return m_dictionary; }
  const CodeReader* GetParent() const { return m_parent.get(); }

  // The items of a text split at the separator, every blank removed; none
  // for an empty text.
  static void SplitList(const char* text, char separator, CArray<CTextBuffer>& items);

 private:
  void Parse(const std::string& text);
  // The members of the group between start and end (its braces).
  void ParseGroup(const std::string& text, const std::string& group, size_t start, size_t end);
  void ApplyTemplates();

  CodeDictionary m_dictionary;
  std::unique_ptr<CodeReader> m_parent;
  CTextBuffer m_last;
  CTextBuffer m_folder;
  int32_t m_nStatus = FOUND;
  int32_t m_nChain = 1;  // this reader's place in a chain of directives
};
