/*
 * Checks the configuration parser CCfg from text to typed value, then the random generator. A text
 * goes through Parse, which returns 1 or 0 and leaves a code in GetLastError; dotted paths then
 * read the result as strings, integers or arrays. That code is static, shared by every CCfg, and
 * lookups set it too, so it has to be read straight after the call it belongs to.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bonus/engine/cfg.h"
#include "bonus/engine/random.h"
#include "host/host.h"

namespace {

int ParseText(CCfg& cfg, const std::string& text) {
  return cfg.Parse(text.c_str(), static_cast<int32_t>(text.size()));
}

// The text is copied into a std::string before out is destroyed, so the result may outlive both
// out and cfg.
std::string S(CCfg& cfg, const char* path) {
  CString out;
  return cfg.GetS(out, path, "<none>").GetText();
}

// A failed parse keeps what was stored before the error: "a = 1 = 2" returns 0 with code 11, yet a
// still reads "1". In "a = # note\nb = 2" the comment is skipped, b becomes the value of a, and
// the second "=" then has no name before it.
TEST(SelvoCfg, SyntaxTable) {
  struct Case {
    const char* text;
    int ok;
    int32_t error;
    const char* path;
    const char* value;  // GetS of the path, "<none>" when absent
  } cases[] = {
      {"a=1", 1, 0, "a", "1"},
      {"a = 1", 1, 0, "a", "1"},
      {"a:1,b;2", 1, 0, "b", "2"},
      {"a 1 b 2", 1, 0, "b", "2"},
      {"a = \"two words\"", 1, 0, "a", "two words"},
      {"a = 'it'", 1, 0, "a", "it"},
      {"a = ''  b = 3", 1, 0, "a", "<none>"},  // an empty quoted value is dropped
      {"a = # note\nb", 1, 0, "a", "b"},     // the comment's next line gives the value
      {"a = # note\nb = 2", 0, 11, "a", "b"},
      {"a = 1 = 2", 0, 11, "a", "1"},
      {"a = 1 {", 0, 11, "a", "1"},
      {"a = // c\n 7", 1, 0, "a", "7"},
      {"/* x /* y */ z */ a = 5", 1, 0, "a", "5"},  // nested block comments
      {"/* x /* y */ a = 5", 1, 0, "a", "<none>"},  // still inside the outer comment
      {"a = \"open", 0, 12, "a", "<none>"},
      {"a = 'open", 0, 13, "a", "<none>"},
      {"a = 1 b", 1, 0, "b", "<none>"},  // a name without value at the end is dropped
      {"= 1", 0, 5, "a", "<none>"},
      {"a = [1 2", 1, 0, "a", "1"},          // an open array at the text's end
      {"o { a = [1 2 }", 0, 7, "o.a", "1"},  // the same inside an object
      {"o { a = \"}\" }", 0, 12, "o.a", "<none>"},
      {"o { a = 1", 0, 6, "o.a", "<none>"},
      {"a = [1 \"\" 3]", 1, 0, "a", "1"},
      {"x.y = 4", 1, 0, "x.y", "<none>"},  // stored, but no path reaches it
      {"a = 1 a = 2", 1, 0, "a", "1"},
      {"a = b'c", 1, 0, "a", "b'c"},
      {"a = \xC3\xA9t\xC3\xA9", 1, 0, "a", "\xC3\xA9t\xC3\xA9"},
  };
  for (const Case& c : cases) {
    CCfg cfg;
    EXPECT_EQ(ParseText(cfg, c.text), c.ok) << c.text;
    // This comes before the lookup below, because a lookup of an absent path would replace the
    // parser's code.
    EXPECT_EQ(CCfg::GetLastError(), c.error) << c.text;
    EXPECT_EQ(S(cfg, c.path), c.value) << c.text;
  }
}

TEST(SelvoCfg, ObjectsAndPaths) {
  CCfg cfg;
  ASSERT_EQ(ParseText(cfg, "empty {} o { p { v = 3 } w = 0x10 } o { v = 9 } o = 5"), 1);
  // An object with nothing in it is not found afterwards.
  EXPECT_FALSE(cfg.Exists("empty"));
  EXPECT_EQ(cfg.GetI("o.p.v", -1), 3);
  EXPECT_TRUE(cfg.Exists("o.p"));
  // Exists answers for objects: v is a parameter, so it is false here although GetI has just read
  // 3 from the same path.
  EXPECT_FALSE(cfg.Exists("o.p.v"));
  EXPECT_FALSE(cfg.Exists("o.v"));  // the first object of the name is used
  EXPECT_EQ(cfg.GetI("o.w", 0), 16);
  EXPECT_EQ(cfg.GetI("o", 0), 5);  // a name may be a parameter and an object
  // There is no object x, so the caller's default comes back and the shared code becomes 10.
  EXPECT_EQ(cfg.GetI("x.v", 77), 77);
  EXPECT_EQ(CCfg::GetLastError(), 10);
}

// The array getters return their code directly, 0 for success. A plain value and a bracketed list
// under one name are joined in text order, so "a 1 a [2 3]" gives 1, 2, 3.
TEST(SelvoCfg, ArraysCollectEveryValueOfAName) {
  CCfg cfg;
  ASSERT_EQ(ParseText(cfg, "a 1 a [2 3] h [0x10, 0x20, 5] s ['x' \"\" y]"), 1);
  CArray<int32_t> ints;
  EXPECT_EQ(cfg.GetIArray("a", ints), 0);
  ASSERT_EQ(ints.GetCount(), 3);
  EXPECT_EQ(ints[2], 3);
  EXPECT_EQ(cfg.GetIArray("h", ints), 0);
  // Still 3, not 6: the getter replaces what the array held from the previous call.
  ASSERT_EQ(ints.GetCount(), 3);
  EXPECT_EQ(ints[0], 16);
  EXPECT_EQ(ints[1], 32);
  EXPECT_EQ(ints[2], 5);
  CArray<CString> texts;
  EXPECT_EQ(cfg.GetSArray("s", texts), 0);
  ASSERT_EQ(texts.GetCount(), 3);
  // Inside brackets an empty quoted string keeps its place, unlike a single empty value.
  EXPECT_STREQ(texts[1].GetText(), "");
  EXPECT_EQ(cfg.GetIArray("s", ints), 10);  // converted all the same
  EXPECT_EQ(ints.GetCount(), 3);
  EXPECT_EQ(cfg.GetIArray("missing", ints), 9);
  // A missing name also empties the array, which held three elements until now.
  EXPECT_EQ(ints.GetCount(), 0);
}

// The default of -99 tells a refused value from a parsed 0. Only a leading lower-case "0x" is read
// as hexadecimal: "-0x10" and "0X10" stop at the x and give 0.
TEST(SelvoCfg, GetIConversions) {
  struct Case {
    const char* value;
    int32_t result;
  } cases[] = {
      {"0x10", 16}, {"+7", 7},     {"7.9", 7},   {"letters", -99}, {"-0x10", 0},
      {"o12", 0},   {"12abc", 12}, {"0x1F", 31}, {"-3", -3},       {"0X10", 0},
  };
  for (const Case& c : cases) {
    CCfg cfg;
    std::string text = std::string("v = \"") + c.value + "\"";
    ASSERT_EQ(ParseText(cfg, text), 1) << text;
    EXPECT_EQ(cfg.GetI("v", -99), c.result) << c.value;
  }
}

TEST(SelvoCfg, ClearFirstValueAndErrorTexts) {
  CCfg cfg;
  ParseText(cfg, "JokerCardsNumber = 2");
  // FirstValue returns a writable reference, and for a name not yet present it creates the
  // parameter.
  cfg.FirstValue("JokerCardsNumber") = "4";
  cfg.FirstValue("RemoverCardsNumber") = "1";
  EXPECT_EQ(cfg.GetI("JokerCardsNumber", 0), 4);
  EXPECT_EQ(cfg.GetI("RemoverCardsNumber", 0), 1);
  cfg.Clear();
  EXPECT_EQ(cfg.GetI("JokerCardsNumber", -1), -1);
  EXPECT_EQ(cfg.Parse(nullptr, 5), 0);
  EXPECT_EQ(cfg.Parse("a 1", 0), 0);
  EXPECT_STREQ(CCfg::ErrorText(12), "Not close \" for string \"..\"");
  EXPECT_STREQ(CCfg::ErrorText(0), "No errors");
}

// Exactly MAX_DEPTH nested objects are still accepted; 100000 must be refused with code 11 instead
// of being followed to the bottom.
TEST(SelvoCfg, DeepNestingFailsInsteadOfOverflowing) {
  std::string ok, deep;
  for (int i = 0; i < CCfg::MAX_DEPTH; ++i) ok += "o{";
  ok += "v 1";
  ok += std::string(CCfg::MAX_DEPTH, '}');
  CCfg cfg;
  EXPECT_EQ(ParseText(cfg, ok), 1);
  for (int i = 0; i < 100000; ++i) deep += "o{";
  deep += "v 1";
  deep += std::string(100000, '}');
  EXPECT_EQ(ParseText(cfg, deep), 0);
  EXPECT_EQ(CCfg::GetLastError(), 11);
}

TEST(SelvoRandom, KnownSequenceAndSeeds) {
  CRandom random(1);
  EXPECT_EQ(random.Next(), 16838);
  random.SetSeed(1);
  EXPECT_EQ(random.Next(), 16838);
  EXPECT_EQ(random.Next(), 5758);
  // Without an argument the seed comes from the host clock, so at 1 ms the sequence starts like
  // that of seed 1.
  host::Headless().SetMilliseconds(1);
  CRandom fromClock;
  EXPECT_EQ(fromClock.Next(), 16838);
  // The clock belongs to the backend, not to this test, so it is moved off 1 for whatever runs
  // next.
  host::Headless().SetMilliseconds(100000);
}

}  // namespace
