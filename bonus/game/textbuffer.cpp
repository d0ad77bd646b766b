/*
 * Keeps a NUL-terminated text in a heap array that the object owns, with its length and capacity
 * beside it. Capacity stays above the length, leaving room for the NUL, and an edit that would
 * break this moves the text to a larger array. Pointers from GetText or At therefore hold only
 * until the next such edit. Mid and operator+ build new buffers from AssignPart and Insert.
 */
#include "bonus/game/textbuffer.h"

#include <cstring>

namespace {

int32_t Length(const char* text) { return static_cast<int32_t>(std::strlen(text)); }

}  // namespace

CTextBuffer::CTextBuffer() : m_pText(new char[256]), m_nCapacity(256) { m_pText[0] = 0; }

// The capacity is computed from m_nLength, so m_nLength must stay declared before m_nCapacity.
CTextBuffer::CTextBuffer(const char* text) : m_nLength(Length(text)), m_nCapacity(m_nLength + 10) {
  m_pText = new char[m_nCapacity];
  std::memcpy(m_pText, text, m_nLength + 1);
}

CTextBuffer::CTextBuffer(const CTextBuffer& other)
    : m_pText(new char[other.m_nCapacity]), m_nLength(other.m_nLength), m_nCapacity(other.m_nCapacity) {
  std::memcpy(m_pText, other.m_pText, m_nLength + 1);
}

CTextBuffer::~CTextBuffer() { delete[] m_pText; }

void CTextBuffer::Recount() { m_nLength = Length(m_pText); }

CTextBuffer& CTextBuffer::operator=(const char* text) {
  int32_t length = Length(text);
  if (length >= m_nCapacity) {
    // The text cannot lie in this buffer: it is longer than the buffer holds.
    delete[] m_pText;
    m_nCapacity = length + 10;
    m_pText = new char[m_nCapacity];
  }
  // The text may be a tail of this same buffer, so the ranges can overlap.
  std::memmove(m_pText, text, length + 1);
  m_nLength = length;
  return *this;
}

CTextBuffer& CTextBuffer::operator=(const CTextBuffer& other) { return *this = other.m_pText; }

void CTextBuffer::AssignPart(const CTextBuffer& source, int32_t start, int32_t n) {
  if (start < 0) start = 0;
  if (start > source.m_nLength) start = source.m_nLength;
  if (n < 0) n = 0;
  int32_t available = source.m_nLength - start;
  // With six characters in source, start 4 and n 10, two are available and two are copied.
  int32_t copied = n < available ? n : available;
  if (n >= m_nCapacity) {
    char* text = new char[n + 10];
    // The copy comes before the delete because source may be this buffer.
    std::memcpy(text, source.m_pText + start, copied);
    delete[] m_pText;
    m_pText = text;
    m_nCapacity = n + 10;
  } else {
    std::memmove(m_pText, source.m_pText + start, copied);
  }
  m_pText[copied] = 0;
  m_nLength = copied;
}

int32_t CTextBuffer::Find(char c, int32_t from) const {
  for (int32_t i = from < 0 ? 0 : from; i < m_nLength; ++i) {
    if (m_pText[i] == c) return i;
  }
  return -1;
}

int32_t CTextBuffer::Find(const char* text, int32_t from) const {
  if (from < 0) from = 0;
  // A from equal to the length passes: strstr then starts at the NUL, where only an empty text is
  // found.
  if (from > m_nLength) return -1;
  const char* found = std::strstr(m_pText + from, text);
  return found ? static_cast<int32_t>(found - m_pText) : -1;
}

void CTextBuffer::Erase(int32_t pos, int32_t n) {
  if (pos < 0 || n <= 0 || pos >= m_nLength) return;
  if (n > m_nLength - pos) n = m_nLength - pos;
  // The extra byte moves the NUL too: erasing 3 at 2 from "abcdef" moves "f" and its NUL, leaving
  // "abf".
  std::memmove(m_pText + pos, m_pText + pos + n, m_nLength - pos - n + 1);
  Recount();
}

void CTextBuffer::Insert(int32_t pos, const char* text) {
  int32_t inserted = Length(text);
  if (pos < 0) pos = 0;
  if (pos > m_nLength) pos = m_nLength;
  if (m_nLength + inserted >= m_nCapacity) {
    // The inserted text may be this buffer's own: keep it until it is copied.
    char* old = m_pText;
    m_pText = new char[inserted + m_nLength + 20];
    std::memcpy(m_pText, old, m_nLength + 1);
    m_nCapacity = inserted + m_nLength + 20;
    std::memmove(m_pText + pos + inserted, m_pText + pos, m_nLength - pos + 1);
    std::memcpy(m_pText + pos, text, inserted);
    delete[] old;
  } else if (text >= m_pText && text < m_pText + m_nCapacity) {
    CTextBuffer copy(text);  // the text lies in the part that moves
    // The tail moves first to open the gap: "xy" put into "abcd" at 1 shifts "bcd" and its NUL to
    // 3, giving "axybcd".
    std::memmove(m_pText + pos + inserted, m_pText + pos, m_nLength - pos + 1);
    std::memcpy(m_pText + pos, copy.m_pText, inserted);
  } else {
    std::memmove(m_pText + pos + inserted, m_pText + pos, m_nLength - pos + 1);
    std::memcpy(m_pText + pos, text, inserted);
  }
  Recount();
}

int CTextBuffer::Compare(const char* text) const {
  int c = std::strcmp(m_pText, text);
  // strcmp promises only a sign, so the result is brought to -1, 0 or 1.
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

CTextBuffer CTextBuffer::Mid(int32_t start, int32_t n) const {
  CTextBuffer part;
  part.AssignPart(*this, start, n);
  return part;
}

CTextBuffer CTextBuffer::operator+(const CTextBuffer& other) const {
  CTextBuffer sum(*this);
  sum.Append(other);
  return sum;
}
