// A text with its own capacity: the scripts of the pile records, pattern
// sources while they are read, and the names and values of their code
// dictionary.
#pragma once

#include <cstdint>

class CTextBuffer {
 public:
  CTextBuffer();  // empty, room for 256 bytes
  CTextBuffer(const char* text);  // NOLINT: texts convert as they do everywhere
  CTextBuffer(const CTextBuffer& other);
  ~CTextBuffer();

  CTextBuffer& operator=(const char* text);
  CTextBuffer& operator=(const CTextBuffer& other);

  // At most n characters of source from start (fewer when its text ends).
  void AssignPart(const CTextBuffer& source, int32_t start, int32_t n);
  // Index of the first c at or after from, else -1.
  int32_t Find(char c, int32_t from = 0) const;
  // Index of the first occurrence of text at or after from, else -1; an
  // empty text is found at from.
  int32_t Find(const char* text, int32_t from = 0) const;
  char* At(int32_t i) { return m_pText + i; }
  const char* At(int32_t i) const { return m_pText + i; }
  void Erase(int32_t pos, int32_t n);
  void Insert(int32_t pos, const char* text);
  void Append(const CTextBuffer& other) { Insert(m_nLength, other.m_pText); }
  // Bytes compared unsigned: -1, 0 or 1.
  int Compare(const char* text) const;
  bool operator==(const CTextBuffer& other) const { return Compare(other.m_pText) == 0; }
  CTextBuffer Mid(int32_t start, int32_t n) const;
  CTextBuffer operator+(const CTextBuffer& other) const;

  const char* GetText() const { return m_pText; }
  int32_t GetLength() const { return m_nLength; }
  int32_t GetCapacity() const { return m_nCapacity; }

 private:
  void Recount();

  char* m_pText = nullptr;
  int32_t m_nLength = 0;
  int32_t m_nCapacity = 0;
};
