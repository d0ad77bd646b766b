#include <gtest/gtest.h>

#include "host/codepage.h"

namespace {

TEST(HostCodePage, Utf8ToWindows1252KeepsWhatFitsAndDropsTheRest) {
  struct Case {
    const char* utf8;
    const char* expected;
  } cases[] = {
      {"abc", "abc"},
      {"\xC3\xA9", "\xE9"},                 // é
      {"\xE2\x82\xAC", "\x80"},             // €
      {"\xE2\x80\x9C" "x" "\xE2\x80\x9D", "\x93x\x94"},  // curly quotes
      {"\xC5\xB8", "\x9F"},                 // Ÿ
      {"\xE2\x98\x83", ""},                 // a snowman has no byte
      {"a\xF0\x9F\x98\x80" "b", "ab"},      // nor an emoji
      {"\xC3", ""},                         // cut short
      {"\xC3x", "x"},                       // cut short, then a letter
      {"\x80z", "z"},                       // stray continuation byte
      {"\xC1\x81", ""},                     // overlong 'A'
      {"\xC2\x81", "\x81"},                 // C1 control of an unused position
      {"tab\there", "tab\there"},
  };
  for (const Case& c : cases) EXPECT_EQ(host::Utf8ToWindows1252(c.utf8), c.expected) << c.utf8;
}

TEST(HostCodePage, EveryByteConvertsBackAndForth) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  std::string utf8 = host::Windows1252ToUtf8(all);
  EXPECT_EQ(host::Utf8ToWindows1252(utf8), all);
  EXPECT_EQ(host::Windows1252ToUtf8("\x80\xE9"), "\xE2\x82\xAC\xC3\xA9");
}

// What a player can type: letters of Windows-1252 (the euro sign, accented
// letters) but no control character nor an unassigned position.
TEST(HostCodePage, PrintableTextsAreTheTypedOnes) {
  for (const char* text : {"", "Robin", "Jos\xE9 \x80 5", "~!@#"}) EXPECT_TRUE(host::IsPrintable1252(text)) << text;
  for (const char* text : {"Ro\x07in", "tab\there", "\x7F", "a\x81", "\x9D"})
    EXPECT_FALSE(host::IsPrintable1252(text)) << text;
  EXPECT_FALSE(host::IsPrintable1252(nullptr));
}

}  // namespace
