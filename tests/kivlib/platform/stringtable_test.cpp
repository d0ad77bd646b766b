/*
 * Checks how text tables become key and value pairs and how those are looked up. A test puts text
 * in the fake manager's map, and LoadStrings fetches it through the overridden loader, parses it
 * and adds its pairs to one sorted table. Loads accumulate, so a case that needs an empty table
 * starts with a new manager. One test uses a real Application and a written resource file instead,
 * so that resource loading and the shell's expansion take part. The last test covers two helpers
 * that edit text in place.
 */
#include "kivlib/platform/stringtable.h"

#include <map>

#include "kivlib/platform/resource.h"
#include "shell/util.h"
#include "tests/support/resourcetesting.h"

namespace {

using restest::DebugText;

// A string manager whose table texts are given by the test.
class TextStrings : public StringManager {
 public:
  // Resources are built on a pointer into these strings, so an entry must not change while a
  // resource made from it is in use.
  std::map<int32_t, std::string> texts;

  Resource* LoadTextResource(int32_t number) override {
    auto it = texts.find(number);
    // An unknown number still yields a resource, but one with null data and size 0. This is how
    // the tests present a missing table to LoadStrings.
    if (it == texts.end()) return new Resource(RT_TXT, number, nullptr, 0, nullptr);
    return new Resource(RT_TXT, number, it->second.data(), static_cast<int32_t>(it->second.size()), nullptr);
  }
  void ReleaseTextResource(Resource* resource) override { delete resource; }

  // Loads one text as table 1.
  bool Parse(const std::string& text) {
    // Replaces the source text only; pairs from an earlier Parse on the same object stay in the
    // table.
    texts[1] = text;
    return LoadStrings(1);
  }
  std::string Value(const char* key) {
    const char* v = FindValue(key);
    // The marker keeps an absent key apart from a key whose value is empty.
    return v ? v : "<none>";
  }
};

class StringTableTest : public restest::ResourceWorld {};

TEST_F(StringTableTest, EntriesCommentsAndSorting) {
  TextStrings s;
  // SID_B comes first in the text, so finding SID_A at index 0 below proves the sorting.
  ASSERT_TRUE(s.Parse("SID_B two words\r\n# a note\r\n// another note\r\nSID_A one\r\n"));
  ASSERT_EQ(s.GetPairCount(), 2);
  EXPECT_STREQ(s.GetPair(0).key, "SID_A");
  EXPECT_EQ(s.Value("SID_A"), "one");
  EXPECT_EQ(s.Value("SID_B"), "two words");
  EXPECT_EQ(s.Value("sid_a"), "<none>");  // keys are case-sensitive
  EXPECT_EQ(s.Value(""), "<none>");
}

TEST_F(StringTableTest, ValuesKeepTheirBytes) {
  struct Case {
    const char* text;
    const char* key;
    const char* value;
  } cases[] = {
      {"SID_X   Hi", "SID_X", "  Hi"},                      // blanks after the first become the value's
      {"SID_X Hi  \r\n", "SID_X", "Hi  "},                  // trailing blanks stay
      {"SID_X\tC:\\path\\n|x", "SID_X", "C:\\path\\n|x"},   // no escapes
      {"SID_X \"  quoted  \"\n", "SID_X", "  quoted  "},
      {"SID_X \"open quote\nSID_Y y", "SID_X", "open quote"},  // runs to the line end
      {"\"SID Q\" v", "SID Q", " v"},
      {"/x slash key\n", "/x", "slash key"},
  };
  for (const Case& c : cases) {
    // A new manager per case, because nearly all cases reuse the key SID_X.
    TextStrings s;
    ASSERT_TRUE(s.Parse(c.text)) << c.text;
    EXPECT_EQ(s.Value(c.key), c.value) << c.text;
  }
  TextStrings zero;
  // The explicit length is needed: without it the string would stop at the zero byte and SID_Y
  // would never reach the parser. 7 + 1 + 7 characters make 15.
  zero.Parse(std::string("SID_X a\0SID_Y b", 15));
  EXPECT_EQ(zero.GetPairCount(), 1);  // the text ends at a zero byte
}

TEST_F(StringTableTest, KeyAloneOnItsLineHasAnEmptyValue) {
  // The lone key is ended in turn by a line feed, by a carriage return with line feed, and by the
  // end of the text.
  for (const char* text : {"SID_EMPTY\nSID_NEXT next\n", "SID_EMPTY\r\nSID_NEXT next\r\n", "SID_NEXT next\nSID_EMPTY"}) {
    TextStrings s;
    ASSERT_TRUE(s.Parse(text));
    EXPECT_EQ(s.GetPairCount(), 2) << text;
    EXPECT_EQ(s.Value("SID_EMPTY"), "") << text;
    EXPECT_EQ(s.Value("SID_NEXT"), "next") << text;
  }
}

TEST_F(StringTableTest, OverlongTokensAreCutAndTheirLineSkipped) {
  TextStrings s;
  std::string longValue(5000, 'v');
  std::string longKey(600, 'K');
  ASSERT_TRUE(s.Parse("SID_LONG " + longValue + " SID_FAKE x\nSID_AFTER ok\n" + longKey + " value\nSID_LAST z"));
  // 4092 characters plus the three dots make 4095, which with the terminator fills 4096 bytes.
  EXPECT_EQ(s.Value("SID_LONG"), std::string(4092, 'v') + "...");
  EXPECT_EQ(s.Value("SID_AFTER"), "ok");
  EXPECT_EQ(s.Value("SID_LAST"), "z");
  // The key is cut the same way to 508 + 3 = 511 characters, and since the rest of its line is
  // skipped, its value is empty.
  EXPECT_EQ(s.Value((std::string(508, 'K') + "...").c_str()), "");
  EXPECT_EQ(s.GetPairCount(), 4);  // nothing of the cut lines became an entry
  // One message for the long value and one for the long key.
  EXPECT_EQ(restest::CountOf(DebugText(), "StringManagerBase: buffer length exceeded!\n"), 2);
  // A value of exactly the buffer's length minus one is kept whole.
  TextStrings fits;
  fits.Parse("SID_FIT " + std::string(4095, 'f') + "\n");
  EXPECT_EQ(fits.Value("SID_FIT"), std::string(4095, 'f'));
}

TEST_F(StringTableTest, MissingTableLeavesTheTableAlone) {
  TextStrings s;
  ASSERT_TRUE(s.Parse("SID_A a"));
  EXPECT_FALSE(s.LoadStrings(2));
  EXPECT_EQ(s.GetPairCount(), 1);
  // Tables add up into one table.
  s.texts[3] = "SID_C c";
  EXPECT_TRUE(s.LoadStrings(3));
  EXPECT_EQ(s.Value("SID_A"), "a");
  EXPECT_EQ(s.Value("SID_C"), "c");
}

TEST_F(StringTableTest, GetStringFallbacks) {
  TextStrings s;
  s.Parse("SID_HELLO Hello");
  // Drops what was recorded so far, so that the next check of the debug text sees only the
  // successful lookup.
  host::Headless().ClearRecords();
  EXPECT_STREQ(s.GetString("SID_HELLO"), "Hello");
  EXPECT_EQ(DebugText(), "");
  EXPECT_STREQ(s.GetString("SID_MISSING"), "SID_MISSING");
  // rfind with position 0 tests for a prefix, so whatever follows the assert text does not matter.
  EXPECT_EQ(DebugText().rfind("String Resource: \"SID_MISSING\" Not Found!\r\nAssert: false", 0), 0u);
  EXPECT_STREQ(s.GetString(""), "(uninitialized string)");
  EXPECT_STREQ(s.GetString(nullptr), "(uninitialized string)");

  // Five characters and the terminator: "Hello" just fits, while the missing key, copied in place
  // of a value, is cut to "SID_N". CopyValue returns true both times.
  char buffer[6];
  EXPECT_TRUE(s.CopyValue("SID_HELLO", buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "Hello");
  EXPECT_TRUE(s.CopyValue("SID_NOT_THERE", buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "SID_N");
}

// The application's string manager reads "TXT " resources through the
// resource manager, and the shell's lookup expands what it finds.
TEST_F(StringTableTest, ApplicationStringsThroughResources) {
  m_root.Write("user/resource/3504000.txt", "SID_GREETING Hello^there|\r\n");
  AddResourceFolder(".\\resource");
  Application app;
  gApp = &app;
  ASSERT_TRUE(app.Init());
  StringManager strings;  // a fresh table instead of the process-wide one
  app.m_poStringManager = &strings;
  EXPECT_TRUE(strings.LoadStrings(3504000));
  EXPECT_FALSE(strings.LoadStrings(3504999));
  // The shell's lookup turns ^ into a blank and | into a line feed; the table itself keeps the raw
  // characters.
  EXPECT_STREQ(GetString("SID_GREETING"), "Hello there\n");
  EXPECT_STREQ(GetString("SID_UNKNOWN"), "SID_UNKNOWN");
  EXPECT_STREQ(GetString(""), "(uninitialized string)");
  // The table's resource stays cached, unused.
  ResourceNode* node = app.m_poResourceManager->FindByNumber(RT_TXT, 3504000);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->m_nUseCount, 0);
  app.Shutdown();
}

TEST(StringHelpers, CollapseBlanksAndDeleteCharAt) {
  char text[] = "  a   b  ";
  EXPECT_TRUE(CollapseBlanks(text));
  EXPECT_STREQ(text, "a b");
  char plain[] = "ab";
  EXPECT_FALSE(CollapseBlanks(plain));
  // A single blank between words needs no change, so the result is false.
  char single[] = "a b";
  EXPECT_FALSE(CollapseBlanks(single));
  char word[] = "word";
  DeleteCharAt(word, 1);
  EXPECT_STREQ(word, "wrd");
  // The word now has three characters, so index 3 is its terminator and -1 lies before it; both
  // calls must leave it alone.
  DeleteCharAt(word, 3);
  DeleteCharAt(word, -1);
  EXPECT_STREQ(word, "wrd");
}

}  // namespace
