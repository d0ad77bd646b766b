// The engine's texts are Windows-1252 bytes; the desktop speaks UTF-8. These
// convert between the two.
#pragma once

#include <string>
#include <string_view>

namespace host {

// The Windows-1252 byte of a Unicode code point; false when it has none. The
// five positions Windows-1252 leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// stand for the C1 code points of the same value, as Windows maps them, so a
// text converts back and forth unchanged.
bool UnicodeToWindows1252(char32_t c, unsigned char& out);
char32_t Windows1252ToUnicode(unsigned char byte);

// UTF-8 to Windows-1252: characters Windows-1252 cannot hold and malformed
// bytes are dropped.
std::string Utf8ToWindows1252(std::string_view utf8);
std::string Windows1252ToUtf8(std::string_view text);

// Whether every byte of the zero-terminated text is a character a player
// can type: no control character (below 0x20, or 0x7F) and none of the five
// positions Windows-1252 leaves unassigned. A name in a file that holds
// anything else was not written by the programs.
bool IsPrintable1252(const char* text);

}  // namespace host
