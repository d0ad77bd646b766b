/*
 * Turns a scrambled data file into a list of named texts. Load fetches the file through a cache of
 * its own, unscrambles it into a temporary buffer and hands that to Parse, which walks it byte by
 * byte and adds an entry at each closing brace. The first error stops the walk, and entries added
 * before it stay in the list.
 */
#include "bonus/engine/dictionary.h"

#include <cstring>
#include <new>
#include <string>

#include "bonus/engine/datafile.h"

int UnscrambleBuffer(const uint8_t* data, uint8_t* out, int32_t n, int32_t start) {
  if (!data) return 0;
  uint8_t* target = out ? out : const_cast<uint8_t*>(data);
  for (int32_t i = 0; i < n; ++i) {
    // The unsigned sum wraps, and only its low byte is used, so the key repeats every 256 bytes.
    target[i] = static_cast<uint8_t>(data[i] ^ static_cast<uint8_t>(static_cast<uint32_t>(start) + static_cast<uint32_t>(i)));
  }
  return 1;
}

void CDictionary::RecordError(int32_t code, int32_t pos) {
  // Keeps the first error with its position; later ones are dropped until Load resets the state.
  if (m_nError != DICT_OK) return;
  m_nError = code;
  m_nErrorPos = pos;
}

int32_t CDictionary::Load(int32_t number, const char* folder, int32_t start, int32_t keepTexts) {
  CDataFileCache cache(1);
  m_nError = DICT_OK;
  m_nErrorPos = 0;
  m_entries.RemoveAll();
  m_nKeepTexts = keepTexts;
  int32_t size = 0;
  uint8_t* file = cache.Load(number, &size, folder);
  if (!file) {
    RecordError(DICT_NOT_LOADED, 0);
    return m_nError;
  }
  uint8_t* buffer = new (std::nothrow) uint8_t[static_cast<size_t>(size)];
  if (!buffer) {
    RecordError(DICT_NOT_LOADED, 0);
  } else {
    if (start & 0xFF) {
      UnscrambleBuffer(file, buffer, size, start);
    } else {
      std::memcpy(buffer, file, static_cast<size_t>(size));
    }
    Parse(buffer, size);
    delete[] buffer;
  }
  cache.Unload(number, folder);
  return m_nError;
}

// Goes through name, equals sign and text in turn: "title = {Hi}" adds the name "title" with the
// text "Hi". It does not clear an earlier error, and with one recorded it reads nothing.
int32_t CDictionary::Parse(const uint8_t* data, int32_t size) {
  enum { NAME, AFTER_EQUALS, TEXT } state = NAME;
  DictEntry entry;
  // The name and text grow in plain buffers; CString appends copy the whole
  // text each time.
  std::string name, text;
  for (int32_t pos = 0; pos < size && m_nError == DICT_OK; ++pos) {
    char c = static_cast<char>(data[pos]);
    switch (state) {
      case NAME:
        if (c == '=') {
          while (!name.empty() && name.back() == ' ') name.pop_back();
          state = AFTER_EQUALS;
        } else if (c == '{') {
          RecordError(DICT_STRAY_OPEN, pos);
        } else if (c == '}') {
          // Line breaks are dropped anywhere in a name, spaces only before it; the trailing ones
          // go when the equals sign arrives.
          RecordError(DICT_STRAY_CLOSE, pos);
        } else if (c == '\n' || c == '\r' || (c == ' ' && name.empty())) {
        } else {
          name += c;
        }
        break;
      case AFTER_EQUALS:
        // Any other character between the equals sign and the opening brace is skipped.
        if (c == '{') state = TEXT;
        else if (c == '}') RecordError(DICT_STRAY_CLOSE, pos);
        break;
      case TEXT:
        if (c == '}') {
          entry.name = name.c_str();
          entry.text = text.c_str();
          m_entries.Add(entry);
          name.clear();
          text.clear();
          state = NAME;
        } else if (c == '{') {
          RecordError(DICT_STRAY_OPEN, pos);
        } else if (m_nKeepTexts) {
          text += c;
        }
        break;
    }
  }
  // A name without its text is an entry the data ended in too.
  if (m_nError == DICT_OK && (state != NAME || !name.empty())) RecordError(DICT_UNFINISHED, size);
  return m_nError;
}

// Searches in file order, so the first of several equal names wins. The pointer leads into the
// list and does not outlast a reload.
const CString* CDictionary::Find(const CString& name) const {
  for (int32_t i = 0; i < m_entries.GetCount(); ++i) {
    if (m_entries[i].name.Compare(name) == 0) return &m_entries[i].text;
  }
  return nullptr;
}
