/*
 * Holds texts as character arrays with their NUL counted in, and supplies the byte routines for
 * searching, comparing and converting them. Constructors, assignment and Append first work out a
 * size that includes the NUL, then fill the buffer, and take care when the source text lies in the
 * buffer being changed. The free routines walk raw pointers up to the NUL, so texts must be
 * terminated and destinations must have room. Both number parsers share one digit loop.
 */
#include "bonus/engine/text.h"

#include <cstring>

CString::CString(const char* text) {
  // The NUL is part of the count: "ab" asks for 3 bytes, and the copy brings the terminator along.
  int32_t n = StrLen(text) + 1;
  Allocate(n);
  if (m_pData) std::memcpy(m_pData, text, static_cast<size_t>(n));
}

CString::CString(char c) {
  Allocate(2);
  if (m_pData) {
    m_pData[0] = c;
    m_pData[1] = 0;
  }
}

CString& CString::operator=(const CString& other) {
  CArray<char>::operator=(other);
  return *this;
}

CString& CString::operator=(const char* text) {
  if (text == m_pData) return *this;
  // An empty text gives up the buffer instead of storing a lone NUL, so Compare tells the result
  // apart from a string cleared by Empty().
  if (!text[0]) {
    Free();
    return *this;
  }
  int32_t n = StrLen(text) + 1;
  if (m_pData && text > m_pData && text < m_pData + m_nCapacity) {
    // A part of our own text: it fits the buffer, and moves down.
    std::memmove(m_pData, text, static_cast<size_t>(n));
    m_nCount = n;
    return *this;
  }
  Copy(text, n);
  return *this;
}

void CString::Append(const char* text) {
  int32_t extra = StrLen(text);
  if (extra == 0) return;
  if (m_pData && text >= m_pData && text < m_pData + m_nCapacity) {
    CString own(text);  // the buffer is about to move
    // The copy lies outside this buffer, so the nested call cannot come back to this branch.
    Append(own);
    return;
  }
  int32_t length = GetLength();
  // Old length, new characters and one NUL: "ab" plus "cde" gives 2 + 3 + 1 = 6.
  int32_t count = length + extra + 1;
  SetCapacity(count);
  if (m_nCapacity != count) return;  // no memory: the string stays as it was
  // Starts on the old NUL and takes the new one along; a string that had no buffer has length 0
  // and starts at its first byte.
  std::memcpy(m_pData + length, text, static_cast<size_t>(extra) + 1);
  m_nCount = count;
}

void CString::Append(const CString& other) {
  if (&other == this) {
    CString copy(other);
    Append(copy.GetText());
    return;
  }
  Append(other.GetText());
}

CString CString::operator+(const CString& other) const { return *this + other.GetText(); }

CString CString::operator+(const char* text) const {
  CString result(*this);  // sized exactly; Append keeps it so
  result.Append(text);
  return result;
}

void CString::MakeUpper() {
  // Without a buffer the length is 0, so the null pointer is not touched.
  for (int32_t i = 0; i < GetLength(); ++i) m_pData[i] = CharToUpper(m_pData[i]);
}

void CString::Empty() {
  if (!m_pData) return;
  // The buffer stays for later use, and the count of 1 stands for the NUL alone.
  m_nCount = 1;
  m_pData[0] = 0;
}

int CString::Compare(const CString& other) const {
  if (m_pData && other.m_pData) return StrCmp(m_pData, other.m_pData);
  // With a buffer missing on either side the counts decide: none (0) against an empty text with a
  // buffer (1) gives -1, and two strings without buffers are equal.
  if (m_nCount < other.m_nCount) return -1;
  return m_nCount > other.m_nCount ? 1 : 0;
}

// ---------------------------------------------------------------------------

bool IsSpace(char c) {
  auto s = static_cast<signed char>(c);
  return (s >= 9 && s <= 13) || s == ' ';
}

bool IsAlpha(char c) {
  auto s = static_cast<signed char>(c);
  return (s >= 'a' && s <= 'z') || (s >= 'A' && s <= 'Z');
}

bool IsAlnum(char c) {
  auto s = static_cast<signed char>(c);
  return IsAlpha(c) || (s >= '0' && s <= '9');
}

char CharToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
char CharToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

int32_t StrLen(const char* text) {
  int32_t n = 0;
  while (text[n]) ++n;
  return n;
}

void StrCpy(char* destination, const char* source) {
  while ((*destination++ = *source++) != 0) {
  }
}

// Unlike the standard strncpy, does not pad the rest of the room with zeros.
char* StrNCpy(char* destination, const char* source, int32_t n) {
  int32_t i = 0;
  for (; i < n && source[i]; ++i) destination[i] = source[i];
  destination[i] = 0;
  return destination;
}

char* StrCat(char* destination, const char* source) {
  StrCpy(destination + StrLen(destination), source);
  return destination;
}

int StrCmp(const char* a, const char* b) {
  for (int32_t i = 0;; ++i) {
    // Compared as unsigned, bytes from 0x80 up sort after ASCII. A text that is a beginning of the
    // other sorts first, because its NUL is the smaller byte.
    auto ua = static_cast<unsigned char>(a[i]), ub = static_cast<unsigned char>(b[i]);
    if (ua != ub) return ua < ub ? -1 : 1;
    if (ub == 0) return 0;
  }
}

int StrNCmpFlag(const char* a, const char* b, int32_t n) {
  // Only a's end or n stops the loop: "ab" against "abc" gives 0, "abc" against "ab" gives 1. b is
  // not read past its NUL, which already differs from a[i].
  for (int32_t i = 0; i < n && a[i]; ++i) {
    if (a[i] != b[i]) return 1;
  }
  return 0;
}

int MemCmpFlag(const void* a, const void* b, int32_t n) {
  return n > 0 && std::memcmp(a, b, static_cast<size_t>(n)) != 0 ? 1 : 0;
}

const char* StrChr(const char* text, char c) {
  // The standard strchr would find the terminator here; this one reports no match.
  if (c == 0) return nullptr;
  for (; *text; ++text) {
    if (*text == c) return text;
  }
  return nullptr;
}

int32_t StrCharIndex(const char* text, char c) {
  const char* at = StrChr(text, c);
  // A missing character gives the length, so the result can serve as the end of a first field.
  return at ? static_cast<int32_t>(at - text) : StrLen(text);
}

int32_t StrCountChar(const char* text, char c) {
  int32_t n = 0;
  for (; *text; ++text) n += *text == c;
  return n;
}

const char* StrStr(const char* text, const char* pattern) {
  if (!pattern[0]) return text;
  for (; *text; ++text) {
    int32_t i = 0;
    while (pattern[i] && text[i] == pattern[i]) ++i;
    if (!pattern[i]) return text;
  }
  return nullptr;
}

namespace {

// The sign rule of the number parsers: a leading '-' negates, a leading '+'
// or '-' is skipped. Arithmetic wraps in 32 bits.
int32_t ParseDigits(const char* text, uint32_t base) {
  // The sign is a factor modulo 2^32: "-12" multiplies 12 by 0xFFFFFFFF, which gives 0xFFFFFFF4,
  // that is -12, without signed overflow.
  uint32_t sign = 1;
  if (*text == '-') sign = static_cast<uint32_t>(-1);
  if (*text == '+' || *text == '-') ++text;
  uint32_t value = 0;
  for (;; ++text) {
    char c = *text;
    uint32_t digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<uint32_t>(c - '0');
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = static_cast<uint32_t>(c - 'a' + 10);
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = static_cast<uint32_t>(c - 'A' + 10);
    } else {
      // The first other character ends the number; leading spaces are not skipped, so " 5" gives
      // 0.
      break;
    }
    value = value * base + digit;
  }
  return static_cast<int32_t>(sign * value);
}

}  // namespace

int32_t TextToInt(const char* text) { return ParseDigits(text, 10); }
int32_t HexToInt(const char* text) { return ParseDigits(text, 16); }

int32_t StrToL(const char* text, char** /*end*/, int base) {
  return base == 10 ? TextToInt(text) : HexToInt(text);
}

void IntToText(char* buffer, int32_t value) {
  uint32_t magnitude = static_cast<uint32_t>(value);
  if (value < 0) {
    *buffer++ = '-';
    // Negated as unsigned, so INT_MIN gets its magnitude 2147483648, which int32_t cannot hold.
    magnitude = 0u - magnitude;
  }
  // The digit loop below would write nothing for zero.
  if (magnitude == 0) {
    StrCpy(buffer, "0");
    return;
  }
  int32_t n = 0;
  while (magnitude) {
    // Digits come out lowest first: 120 is written as "021" and then reversed. The buffer pointer
    // is already past any '-', so the sign stays in front.
    buffer[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  }
  buffer[n] = 0;
  for (int32_t i = 0, j = n - 1; i < j; ++i, --j) {
    char t = buffer[i];
    buffer[i] = buffer[j];
    buffer[j] = t;
  }
}
