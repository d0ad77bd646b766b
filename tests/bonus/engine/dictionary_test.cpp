/*
 * Checks the dictionary parser, the scrambling of data files and the keys they are stored under.
 * Text goes either straight into CDictionary::Parse through ParseText, or through Scrambled into a
 * numbered Data file that Load reads back. Scrambled can use UnscrambleBuffer because a second run
 * with the same start value restores the input, which the scramble test checks. The fixture test
 * reads its files from disk instead, one through Load and one unscrambled here and handed to CCfg.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bonus/engine/cfg.h"
#include "bonus/engine/dictionary.h"
#include "bonus/engine/filekeys.h"
#include "selvofolders.h"

namespace {

// The text comes by value, so the buffer changed in place is this function's own copy and the
// caller's string stays as it was.
std::string Scrambled(std::string text, uint8_t start) {
  UnscrambleBuffer(reinterpret_cast<uint8_t*>(text.data()), static_cast<int32_t>(text.size()), start);
  return text;
}

int32_t ParseText(CDictionary& dict, const std::string& text) {
  return dict.Parse(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int32_t>(text.size()));
}

TEST(SelvoDictionary, ParseTable) {
  struct Case {
    const char* text;
    int32_t error, errorPos, count;
    const char* name;
    const char* found;  // null when the name is absent
  } cases[] = {
      {"  TITLE   = {Hello}", 0, 0, 1, "TITLE", "Hello"},
      {"A = x {B}", 0, 0, 1, "A", "B"},
      {"A = {line one\r\nline two}", 0, 0, 1, "A", "line one\r\nline two"},
      {"A = {1} A = {2}", 0, 0, 2, "A", "1"},
      {"A\n B = {=}", 0, 0, 1, "A B", "="},  // line breaks go, inner blanks stay
      {"A = {B", 4, 6, 0, "A", nullptr},
      {"A = ", 4, 4, 0, "A", nullptr},
      {"A = {1}\r\nTIT", 4, 12, 1, "A", "1"},  // a file cut in a name
      {"A = {B} }", 3, 8, 1, "A", "B"},
      {"A {B}", 2, 2, 0, "A", nullptr},
      {"A = } {B}", 3, 4, 0, "A", nullptr},
      {"A = {x{y}", 2, 6, 0, "A", nullptr},
      {"X = {1}\nA {B} Y = {2}", 2, 10, 1, "Y", nullptr},  // entries after the error are not read
  };
  for (const Case& c : cases) {
    CDictionary dict;
    // Error positions count bytes from 0. In the last case the '{' behind the second A stands at
    // 10, where a '=' was due, which is error 2. Error 3 is a '}' out of place. Error 4 is a text
    // that ends inside an entry, so its position equals the text's length.
    EXPECT_EQ(ParseText(dict, c.text), c.error) << c.text;
    EXPECT_EQ(dict.GetErrorPos(), c.errorPos) << c.text;
    EXPECT_EQ(dict.GetCount(), c.count) << c.text;
    // A repeated name is no error: "A = {1} A = {2}" counts two entries, and Find gives the first.
    const CString* found = dict.Find(CString(c.name));
    if (c.found) {
      ASSERT_NE(found, nullptr) << c.text;
      EXPECT_STREQ(found->GetText(), c.found) << c.text;
    } else {
      EXPECT_EQ(found, nullptr) << c.text;
    }
  }
}

TEST(SelvoDictionary, LoadsScrambledDataFiles) {
  SelvoFolders folders;
  folders.user.Write("DICTIONARY/Data0.dat", Scrambled("TITLE = {Hello}\nBYE = {See you}", filekeys::DICTIONARY));
  folders.user.Write("plain/Data3.dat", "TITLE = {Plain}");

  CDictionary dict;
  EXPECT_EQ(dict.Load(0, "DICTIONARY", filekeys::DICTIONARY, 1), 0);
  ASSERT_EQ(dict.GetCount(), 2);
  EXPECT_STREQ(dict.Find(CString("BYE"))->GetText(), "See you");
  EXPECT_EQ(dict.Find(CString("bye")), nullptr);  // names keep their case

  // With 0 as the last argument the entries keep their names and their file order, but their texts
  // are empty.
  EXPECT_EQ(dict.Load(0, "DICTIONARY", filekeys::DICTIONARY, 0), 0);  // the old entries go
  ASSERT_EQ(dict.GetCount(), 2);
  EXPECT_EQ(dict.EntryAt(0)->text.GetLength(), 0);
  EXPECT_STREQ(dict.EntryAt(0)->name.GetText(), "TITLE");

  EXPECT_EQ(dict.Load(3, "plain", 0x100, 1), 0);  // low 8 bits 0: read as it is
  EXPECT_STREQ(dict.Find(CString("TITLE"))->GetText(), "Plain");

  // A missing file gives 1 with position 0, and the entry of the load before is gone as well.
  EXPECT_EQ(dict.Load(9, "DICTIONARY", filekeys::DICTIONARY, 1), 1);
  EXPECT_EQ(dict.GetErrorPos(), 0);
  EXPECT_EQ(dict.GetCount(), 0);
}

TEST(SelvoScramble, TwiceIsIdentityAndTheMaskRollsEvery256Bytes) {
  std::vector<uint8_t> data(600);
  // 600 bytes carry the mask over its roll at 256 and again at 512.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7);
  std::vector<uint8_t> once(data.size()), twice(data.size());
  EXPECT_EQ(UnscrambleBuffer(data.data(), once.data(), 600, 0x1234), 1);
  EXPECT_EQ(once[0] ^ data[0], 0x34);  // only the low 8 bits of the start count
  EXPECT_EQ(once[256] ^ data[256], once[0] ^ data[0]);
  EXPECT_EQ(once[1] ^ data[1], 0x35);
  UnscrambleBuffer(once.data(), twice.data(), 600, 0x1234);
  EXPECT_EQ(twice, data);
  UnscrambleBuffer(once.data(), 600, 0x34);  // in place
  EXPECT_EQ(once, data);
  EXPECT_EQ(UnscrambleBuffer(nullptr, nullptr, 5, 1), 0);
}

}  // namespace

namespace {

// The fixtures are written by selvo-tool: the program reads them with the
// same keys.
TEST(SelvoFixtures, ToolAndEngineShareTheirKeys) {
  CDictionary dict;
  ASSERT_EQ(dict.Load(0, PELLOR_FIXTURES "/selvo", filekeys::DICTIONARY, 1), 0);
  EXPECT_STREQ(dict.Find(CString("TITLE"))->GetText(), "Selvo Solitaire");

  std::ifstream in(PELLOR_FIXTURES "/selvo/main_form.cfg", std::ios::binary);
  // Stream buffer iterators take every byte; formatted reading would skip blanks, and each byte
  // behind a skipped one would meet the wrong mask.
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(bytes.empty());
  std::string text = Scrambled(bytes, filekeys::DIALOG);
  CCfg cfg;
  // Success is 1 here, while the dictionary's Load and Parse give 0 for it.
  ASSERT_EQ(cfg.Parse(text.c_str(), static_cast<int32_t>(text.size())), 1);
  EXPECT_EQ(cfg.GetI("Dialog.control2.pos_y", 0), 470);
}

}  // namespace
