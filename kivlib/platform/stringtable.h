// String tables: every text the player reads, found by its SID_ key in "TXT "
// resources of one key and its value per line.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

class Resource;

// Equality of two elements by value (the list's comparison policy).
struct EqVal {
  template <class T>
  bool operator()(const T& a, const T& b) const {
    return a == b;
  }
};

// A growable array whose capacity doubles when full (0, 2, 4, 8 ...); the
// elements (plain records) are moved to the new block.
template <class T, class Eq>
class TList {
 public:
  TList() = default;
  ~TList() { std::free(m_pItems); }
  TList(const TList&) = delete;
  TList& operator=(const TList&) = delete;

  bool Add(const T& item) {
    if (m_nCount == m_nCapacity) {
      int32_t capacity = m_nCapacity == 0 ? 2 : m_nCapacity * 2;
      T* items = static_cast<T*>(std::malloc(sizeof(T) * static_cast<size_t>(capacity)));
      if (!items) return false;
      if (m_nCount) std::memcpy(static_cast<void*>(items), m_pItems, sizeof(T) * static_cast<size_t>(m_nCount));
      std::free(m_pItems);
      m_pItems = items;
      m_nCapacity = capacity;
    }
    m_pItems[m_nCount++] = item;
    return true;
  }
  int32_t Count() const { return m_nCount; }
  int32_t Capacity() const { return m_nCapacity; }
  T& operator[](int32_t index) { return m_pItems[index]; }
  const T& operator[](int32_t index) const { return m_pItems[index]; }
  T* begin() { return m_pItems; }
  T* end() { return m_pItems + m_nCount; }

 private:
  T* m_pItems = nullptr;
  int32_t m_nCount = 0;
  int32_t m_nCapacity = 0;
};

class StringManagerBase {
 public:
  struct StringPair {
    char* key;
    char* value;
  };
  static constexpr int VALUE_BUFFER_SIZE = 4096;
  static constexpr int KEY_BUFFER_SIZE = 512;

  StringManagerBase();
  virtual ~StringManagerBase();
  StringManagerBase(const StringManagerBase&) = delete;
  StringManagerBase& operator=(const StringManagerBase&) = delete;

  // How the table texts are fetched.
  virtual Resource* LoadTextResource(int32_t number) = 0;
  virtual Resource* LoadTextResourceByName(const char* name) = 0;
  virtual void ReleaseTextResource(Resource* resource) = 0;
  virtual const uint8_t* GetTextData(Resource* resource) = 0;
  virtual int32_t GetTextSize(Resource* resource) = 0;

  virtual int GetLineEndChar();
  virtual bool IsBlank(int c);
  virtual bool IsLineEnd(int c);
  virtual int ReadEscape(int c);
  virtual int MatchNext(int c, int ifMatch, int ifNot);
  virtual void SkipToLineEnd();
  virtual void AddPair(char* key, char* value);
  virtual char* ReadToken(int delimiter, char* buffer, int size);
  virtual char* ReadKey();
  virtual char* ReadValue();
  virtual void ParseEntry();
  virtual void ParseText();
  virtual void SortPairs();
  virtual bool LoadStrings(int32_t number);
  virtual bool LoadStringsByName(const char* name);
  virtual bool LoadStringsFromResource(Resource* resource);
  virtual bool CopyValue(const char* key, char* buffer, int size);
  virtual const char* FindValue(const char* key);

  int32_t GetPairCount() const { return m_oPairs.Count(); }
  const StringPair& GetPair(int32_t index) const { return m_oPairs[index]; }

 protected:
  // The next character of the text, or -1 at its end (its size or a zero byte).
  int ReadChar();
  void UnreadChar();

  TList<StringPair, EqVal> m_oPairs;
  bool m_bSorted = false;
  const uint8_t* m_Start = nullptr;
  const uint8_t* m_ptr = nullptr;
  int32_t m_nTextSize = 0;
  char* m_pWorkBuffer = nullptr;  // VALUE_BUFFER_SIZE bytes
  int m_nKeyDelimiter = ',';
  int m_nValueDelimiter = '\n';
  bool m_bQuotes = true;
  int m_nLastStop = -1;  // the character that ended the last token
};

// The one concrete string manager: tables come from "TXT " resources of the
// application's resource manager.
class StringManager : public StringManagerBase {
 public:
  StringManager();
  ~StringManager() override = default;

  // The process-wide instance, built on first use.
  static StringManager& Instance();

  Resource* LoadTextResource(int32_t number) override;
  Resource* LoadTextResourceByName(const char* name) override;
  void ReleaseTextResource(Resource* resource) override;
  const uint8_t* GetTextData(Resource* resource) override;
  int32_t GetTextSize(Resource* resource) override;

  // The key's value; the key itself when it is missing (after a debug line
  // and an assertion); "(uninitialized string)" for no key.
  const char* GetString(const char* key);
};

// Text helpers of the edit box.
// Removes the blanks at both ends and reduces inner runs to one blank; true
// when anything changed.
bool CollapseBlanks(char* text);
// Removes the character at index; nothing at or past the end.
void DeleteCharAt(char* text, int index);
