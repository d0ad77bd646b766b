/*
 * Converts text between UTF-8 and Windows-1252 one character at a time, with a Unicode code point
 * as the step between. Both directions share the kHigh table for bytes 0x80 to 0x9F; the other
 * bytes equal their code points.
 */
#include "host/codepage.h"

namespace host {

namespace {

// Windows-1252 bytes 0x80..0x9F; the unassigned ones keep their C1 value.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Three bytes are enough because the largest code point in kHigh is 0x2122. The euro sign, 0x20AC,
// becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

bool UnicodeToWindows1252(char32_t c, unsigned char& out) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
    out = static_cast<unsigned char>(c);
    return true;
  }
  // The table index is the byte's offset from 0x80: 0x2122 sits at index 25 and gives 0x99. When
  // nothing matches, out is left untouched.
  for (int i = 0; i < 32; ++i) {
    if (kHigh[i] == c) {
      out = static_cast<unsigned char>(0x80 + i);
      return true;
    }
  }
  return false;
}

char32_t Windows1252ToUnicode(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : static_cast<char32_t>(byte);
}

std::string Utf8ToWindows1252(std::string_view s) {
  std::string out;
  size_t i = 0;
  while (i < s.size()) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits tell how many continuation bytes follow. For E2 that is 2, and its
    // low four bits start the code point.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0) {  // a stray continuation or invalid lead byte
      ++i;
      continue;
    }
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    int k = 1;
    for (; k <= extra; ++k) {
      if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) break;
      c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    if (k <= extra) {  // cut short: drop the lead byte, look again at the next
      ++i;
      continue;
    }
    i += extra + 1;
    // Overlong forms would smuggle in characters under another spelling.
    static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    // The index has already moved past the sequence, so an overlong form is dropped whole: C0 AF
    // decodes to 0x2F, below the two-byte minimum of 0x80.
    if (c < kMin[extra]) continue;
    unsigned char byte;
    if (UnicodeToWindows1252(c, byte)) out += static_cast<char>(byte);
  }
  return out;
}

std::string Windows1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) AppendUtf8(out, Windows1252ToUnicode(static_cast<unsigned char>(ch)));
  return out;
}

bool IsPrintable1252(const char* text) {
  if (!text) return false;
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c) {
    if (*c < 0x20 || *c == 0x7F) return false;
    // An unassigned position is one that maps to itself: 0x81 stays 0x81 and is refused, while
    // 0x80 becomes 0x20AC and passes. An empty text passes, a null one does not.
    if (*c >= 0x80 && *c <= 0x9F && Windows1252ToUnicode(*c) == *c) return false;
  }
  return true;
}

}  // namespace host
