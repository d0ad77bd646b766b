// The bonus program's text string and the free routines over NUL-terminated
// 8-bit texts. No locale: a byte is tested as a signed character, so nothing
// from 0x80 up is a letter, a digit or a space.
#pragma once

#include <cstdint>

#include "bonus/engine/array.h"

// A text held as its characters and their NUL: count = length + 1, or 0 for
// a string without a buffer (empty too, but not equal to an empty text with
// a buffer).
class CString : public CArray<char> {
 public:
  CString() = default;
  CString(const char* text);  // NOLINT: texts convert as they do everywhere
  explicit CString(char c);
  CString(const CString& other) : CArray<char>(other) {}
  ~CString() = default;

  CString& operator=(const CString& other);
  CString& operator=(const char* text);

  int32_t GetLength() const { return m_nCount > 0 ? m_nCount - 1 : 0; }
  // The text; "" for a string without a buffer.
  const char* GetText() const { return m_pData ? m_pData : ""; }
  char* GetBuffer() { return m_pData; }

  void Append(const char* text);
  void Append(const CString& other);
  CString operator+(const CString& other) const;
  CString operator+(const char* text) const;
  void MakeUpper();
  void Empty();
  int Compare(const CString& other) const;
  bool operator==(const CString& other) const { return Compare(other) == 0; }
  bool operator!=(const CString& other) const { return Compare(other) != 0; }
};

bool IsSpace(char c);
bool IsAlpha(char c);
bool IsAlnum(char c);
char CharToUpper(char c);
char CharToLower(char c);

int32_t StrLen(const char* text);
void StrCpy(char* destination, const char* source);
// Copies at most n bytes and always a NUL after them (n + 1 bytes of room).
char* StrNCpy(char* destination, const char* source, int32_t n);
char* StrCat(char* destination, const char* source);
int StrCmp(const char* a, const char* b);
// 0 when a, cut to n bytes, is a beginning of b; else 1.
int StrNCmpFlag(const char* a, const char* b, int32_t n);
int MemCmpFlag(const void* a, const void* b, int32_t n);
const char* StrChr(const char* text, char c);
int32_t StrCharIndex(const char* text, char c);
int32_t StrCountChar(const char* text, char c);
const char* StrStr(const char* text, const char* pattern);
int32_t TextToInt(const char* text);
int32_t HexToInt(const char* text);
int32_t StrToL(const char* text, char** end, int base);
// Signed decimal with its NUL; at most 12 bytes.
void IntToText(char* buffer, int32_t value);
