// The text dictionary: entries "name = {text}" from a scrambled data file,
// looked up by name; and the rolling scramble of the program's files.
#pragma once

#include <cstdint>

#include "bonus/engine/text.h"

struct DictEntry {
  CString name;
  CString text;
};

enum DictionaryError : int32_t {
  DICT_OK = 0,
  DICT_NOT_LOADED = 1,     // the data file could not be loaded (position 0)
  DICT_STRAY_OPEN = 2,     // a '{' that does not follow a name and '='
  DICT_STRAY_CLOSE = 3,    // a '}' outside an entry
  DICT_UNFINISHED = 4,     // the data ended inside an entry
};

class CDictionary {
 public:
  CDictionary() = default;
  ~CDictionary() = default;

  // Loads "Data%d.dat" of the folder, unscrambled with start when its low 8
  // bits are not 0; with keepTexts 0 the entries get empty texts. The code
  // of the first error, 0 on success.
  int32_t Load(int32_t number, const char* folder, int32_t start, int32_t keepTexts);
  // Parses plain dictionary text, adding its entries; the first error's code.
  int32_t Parse(const uint8_t* data, int32_t size);

  const CString* Find(const CString& name) const;
  DictEntry* EntryAt(int32_t i) { return m_entries.At(i); }
  int32_t GetCount() const { return m_entries.GetCount(); }
  int32_t GetError() const { return m_nError; }
  int32_t GetErrorPos() const { return m_nErrorPos; }
  void SetKeepTexts(int32_t keep) { m_nKeepTexts = keep; }

 private:
  void RecordError(int32_t code, int32_t pos);

  CArray<DictEntry> m_entries;
  int32_t m_nError = DICT_OK;
  int32_t m_nErrorPos = 0;
  int32_t m_nKeepTexts = 1;
};

// Byte i becomes byte i XOR the low 8 bits of (start + i), into out or in
// place when out is null; the same call scrambles and unscrambles. 0 when
// data is null.
int UnscrambleBuffer(const uint8_t* data, uint8_t* out, int32_t n, int32_t start);
inline int UnscrambleBuffer(uint8_t* data, int32_t n, int32_t start) {
  return UnscrambleBuffer(data, nullptr, n, start);
}
