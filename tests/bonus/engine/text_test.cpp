/*
 * Checks the growable array, the string class with its own text buffer, and the free functions for
 * parsing, comparing and searching text. The array tests follow count and capacity separately,
 * through growth, shrinking, removal and failed allocation. The string tests build on the same two
 * numbers, since a string's count includes its closing zero and so tells a string with no buffer
 * from an empty text. The function tests are tables of inputs that dwell on where results differ
 * from the C library's functions of similar name.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "bonus/engine/text.h"

namespace {

TEST(SelvoArray, GrowsFrom256ByDoubling) {
  CArray<int32_t> a;
  a.Add(1);
  EXPECT_EQ(a.GetCapacity(), 256);
  for (int i = 1; i < 256; ++i) a.Add(i + 1);
  EXPECT_EQ(a.GetCapacity(), 256);
  // The first Add reserves 256 places, so it is the 257th element that forces the doubling to 512.
  a.Add(257);
  EXPECT_EQ(a.GetCapacity(), 512);
  EXPECT_EQ(a.GetCount(), 257);
  EXPECT_EQ(a[0], 1);
  EXPECT_EQ(a[256], 257);
}

TEST(SelvoArray, CapacityRemovalAndInsertion) {
  CArray<int32_t> a;
  // Asking for no room gives the default 256, not an array without a buffer.
  a.SetCapacity(0);
  EXPECT_EQ(a.GetCapacity(), 256);
  for (int i = 0; i < 5; ++i) a.Add(i);
  // A capacity below the count cuts the elements off at the end: 0, 1 and 2 remain of five.
  a.SetCapacity(3);
  EXPECT_EQ(a.GetCount(), 3);
  EXPECT_EQ(a.GetCapacity(), 3);
  EXPECT_EQ(a[2], 2);

  struct Case {
    int32_t first, n, count;
  } cases[] = {{2, 10, 2}, {5, 1, 5}, {7, 1, 5}, {1, 2, 3}, {-1, 1, 5}};
  // A range running past the end is clipped, so removing 10 from index 2 leaves 2. A start at the
  // end, beyond it or below zero removes nothing.
  for (const Case& c : cases) {
    CArray<int32_t> b;
    for (int i = 0; i < 5; ++i) b.Add(i);
    b.RemoveRange(c.first, c.n);
    EXPECT_EQ(b.GetCount(), c.count) << c.first << "," << c.n;
  }
  CArray<int32_t> b;
  for (int i = 0; i < 5; ++i) b.Add(i);
  b.RemoveRange(1, 2);
  EXPECT_EQ(b[1], 3);
  // Removing 1 and 2 left 0, 3, 4. The insertion makes it 0, 9, 3, 4, and the 8 then lands at
  // index 4.
  b.InsertAt(9, 1);
  b.InsertAt(8, 100);  // beyond the end: appended
  ASSERT_EQ(b.GetCount(), 5);
  EXPECT_EQ(b[0], 0);
  EXPECT_EQ(b[1], 9);
  EXPECT_EQ(b[2], 3);
  EXPECT_EQ(b[4], 8);
  EXPECT_EQ(*b.RemoveLast(), 8);
  EXPECT_EQ(b.GetCount(), 4);
  b.RemoveAll();
  // On an empty array RemoveLast gives the start of the buffer and not null, so callers have to
  // check the count first. RemoveAll keeps the buffer; Free is what gives it up.
  EXPECT_EQ(b.RemoveLast(), b.GetData());
  EXPECT_EQ(b.GetCapacity(), 256);
  b.Free();
  EXPECT_EQ(b.GetCapacity(), 0);
  EXPECT_EQ(b.GetData(), nullptr);
}

TEST(SelvoArray, AddingAnElementOfItsOwnBufferWhileGrowing) {
  CArray<int32_t> a;
  a.SetCapacity(1);
  a.Add(42);
  a.Add(a[0]);  // the buffer moves under the argument
  ASSERT_EQ(a.GetCount(), 2);
  EXPECT_EQ(a[1], 42);
}

// An element whose buffers can be made to fail, as when memory runs out.
struct Flaky {
  int32_t value = 0;
  static inline bool s_bFail = false;
  // An array new with std::nothrow picks this operator, and because it is noexcept a null result
  // makes the whole expression null without constructing anything. Declaring it hides the global
  // forms, so a plain new[] of this type would not compile.
  static void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return s_bFail ? nullptr : ::operator new[](size, std::nothrow);
  }
  static void operator delete[](void* p) noexcept { ::operator delete[](p); }
};

TEST(SelvoArray, AFailedGrowthDropsTheElementAndKeepsTheRest) {
  CArray<Flaky> a;
  for (int i = 0; i < 256; ++i) a.Add(Flaky{i});
  Flaky::s_bFail = true;
  a.Add(Flaky{999});
  a.InsertAt(Flaky{998}, 0);
  // Shrinking needs a new buffer as well. When that fails the old one stays, with all 256 elements
  // instead of the first 10.
  a.SetCapacity(10);
  Flaky::s_bFail = false;
  EXPECT_EQ(a.GetCount(), 256);
  EXPECT_EQ(a.GetCapacity(), 256);
  EXPECT_EQ(a[0].value, 0);
  EXPECT_EQ(a[255].value, 255);
  a.Add(Flaky{256});
  EXPECT_EQ(a.GetCapacity(), 512);
  EXPECT_EQ(a[256].value, 256);
}

TEST(SelvoArray, AssignmentTakesCountAndValues) {
  CArray<int32_t> a, b, empty;
  for (int i = 0; i < 3; ++i) a.Add(i * 10);
  // The copy reserves just the count, 3, and not the source's 256. Assigning an array without
  // elements releases the buffer.
  b = a;
  ASSERT_EQ(b.GetCount(), 3);
  EXPECT_EQ(b[2], 20);
  EXPECT_EQ(b.GetCapacity(), 3);
  b = b;
  EXPECT_EQ(b.GetCount(), 3);
  b = empty;
  EXPECT_EQ(b.GetCount(), 0);
  EXPECT_EQ(b.GetData(), nullptr);
}

TEST(SelvoString, DefaultAndEmptyTextDiffer) {
  // A default string has no buffer and count 0; one made from "" holds the closing zero and has
  // count 1. Comparison sorts the first before the second, so they are unequal although both have
  // length 0.
  CString none, empty("");
  EXPECT_EQ(none.GetCount(), 0);
  EXPECT_EQ(empty.GetCount(), 1);
  EXPECT_EQ(none.GetLength(), 0);
  EXPECT_EQ(empty.GetLength(), 0);
  EXPECT_EQ(none.Compare(empty), -1);
  EXPECT_FALSE(none == empty);
  EXPECT_STREQ(none.GetText(), "");
}

TEST(SelvoString, AssignmentAppendAndConcatenation) {
  CString s("abc");
  s = s.GetText();  // its own buffer: nothing changes
  EXPECT_STREQ(s.GetText(), "abc");
  // The source lies inside the buffer being replaced, so it must be copied before that buffer is
  // released or overwritten.
  s = s.GetText() + 1;  // a tail of its own text
  EXPECT_STREQ(s.GetText(), "bc");
  // Assigning "" drops the buffer, unlike constructing from "" or calling Empty, which both leave
  // a count of 1.
  s = "";
  EXPECT_EQ(s.GetCount(), 0);
  EXPECT_EQ(s.GetData(), nullptr);

  CString ab("ab"), cd("cd"), none;
  CString abcd = ab + cd;
  EXPECT_STREQ(abcd.GetText(), "abcd");
  EXPECT_EQ(abcd.GetCount(), 5);
  // The sum reserves exactly its text and the closing zero: 2 + 2 + 1 = 5.
  EXPECT_EQ(abcd.GetCapacity(), 5);
  EXPECT_STREQ(ab.GetText(), "ab");
  EXPECT_STREQ((ab + none).GetText(), "ab");
  EXPECT_STREQ((none + ab).GetText(), "ab");
  EXPECT_EQ((none + ab).GetCapacity(), 3);

  CString t("xy");
  t.Append("z");
  EXPECT_EQ(t.GetCapacity(), 4);
  t.Append("");
  // Appending a string to itself must use the length it had at the start, or the copy would chase
  // its own end.
  t.Append(t);
  EXPECT_STREQ(t.GetText(), "xyzxyz");
  t.MakeUpper();
  EXPECT_STREQ(t.GetText(), "XYZXYZ");
  t.Empty();
  EXPECT_EQ(t.GetCount(), 1);
  EXPECT_TRUE(t == CString(""));
  EXPECT_STREQ(CString('q').GetText(), "q");
}

TEST(SelvoText, NumberParsing) {
  // A sign is accepted, but leading spaces and a 0x prefix are not, so parsing stops there with 0.
  // Overflow keeps the low 32 bits: 4294967297 is 2 to the 32nd plus 1 and gives 1, and its ten
  // digits read as hex keep the last eight.
  struct Case {
    const char* text;
    int32_t dec, hex;
  } cases[] = {
      {"12abc", 12, 0x12abc}, {"+7", 7, 7},   {"-5", -5, -5},       {"-", 0, 0},
      {" 12", 0, 0},          {"ff", 0, 255}, {"-A", 0, -10},       {"0x1F", 0, 0},
      {"", 0, 0},             {"1F", 1, 31},  {"4294967297", 1, static_cast<int32_t>(0x94967297u)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextToInt(c.text), c.dec) << c.text;
    EXPECT_EQ(HexToInt(c.text), c.hex) << c.text;
    EXPECT_EQ(StrToL(c.text, nullptr, 16), c.hex) << c.text;
    EXPECT_EQ(StrToL(c.text, nullptr, 10), c.dec) << c.text;
  }
}

TEST(SelvoText, IntToText) {
  struct Case {
    int32_t value;
    const char* text;
  } cases[] = {{0, "0"}, {-45, "-45"}, {7, "7"}, {INT32_MAX, "2147483647"}, {INT32_MIN, "-2147483648"}};
  for (const Case& c : cases) {
    // The longest result, -2147483648, has 11 characters and needs a twelfth for the closing zero.
    char buffer[12];
    IntToText(buffer, c.value);
    EXPECT_STREQ(buffer, c.text);
  }
}

TEST(SelvoText, ComparisonAndSearch) {
  struct Flag {
    const char *a, *b;
    int32_t n;
    int flag;
  } flags[] = {{"ab", "abc", 3, 0}, {"abd", "abc", 3, 1}, {"", "xyz", 3, 0}, {"abd", "abc", 2, 0}, {"abc", "ab", 3, 1}};
  // The comparison ends without a difference when the first text ends, so "ab" matches "abc" but
  // "abc" does not match "ab".
  for (const Flag& f : flags) EXPECT_EQ(StrNCmpFlag(f.a, f.b, f.n), f.flag) << f.a << " " << f.b;

  EXPECT_EQ(StrCmp("a", "b"), -1);
  EXPECT_EQ(StrCmp("b", "a"), 1);
  EXPECT_EQ(StrCmp("ab", "ab"), 0);
  EXPECT_EQ(StrCmp("\xE9", "a"), 1);  // bytes compare unsigned
  EXPECT_EQ(StrCmp("ab", "abc"), -1);

  char buffer[8];
  // The fill shows how far the copy writes: three letters and a closing zero, with no padding
  // after it.
  std::memset(buffer, 'z', sizeof buffer);
  StrNCpy(buffer, "abcdef", 3);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(buffer[4], 'z');
  StrCat(buffer, "de");
  EXPECT_STREQ(buffer, "abcde");

  const char* abc = "abc";
  // Unlike strchr, a search for 0 does not find the closing zero. StrCharIndex reports a missing
  // character as the text's length.
  EXPECT_EQ(StrChr(abc, 0), nullptr);
  EXPECT_EQ(StrChr(abc, 'b'), abc + 1);
  EXPECT_EQ(StrCharIndex(abc, 'z'), 3);
  EXPECT_EQ(StrCountChar("a.b.c", '.'), 2);
  EXPECT_EQ(StrStr(abc, ""), abc);
  EXPECT_EQ(StrStr(abc, "bc"), abc + 1);
  EXPECT_EQ(StrStr(abc, "bd"), nullptr);
  // The bytes differ only after a zero, so the comparison must go by the length given.
  EXPECT_EQ(MemCmpFlag("a\0b", "a\0c", 3), 1);
  EXPECT_EQ(MemCmpFlag("a\0b", "a\0b", 3), 0);
}

TEST(SelvoText, CharacterClassesHaveNoLocale) {
  EXPECT_FALSE(IsSpace(static_cast<char>(0xA0)));
  EXPECT_TRUE(IsSpace(9));
  EXPECT_TRUE(IsSpace(13));
  EXPECT_FALSE(IsAlpha(static_cast<char>(0xE9)));
  EXPECT_TRUE(IsAlnum('7'));
  EXPECT_EQ(CharToUpper('a'), 'A');
  EXPECT_EQ(CharToUpper(static_cast<char>(0xE9)), static_cast<char>(0xE9));
  EXPECT_EQ(CharToLower('Z'), 'z');
  // '[' directly follows 'Z' in ASCII, which checks the upper end of the range.
  EXPECT_EQ(CharToLower('['), '[');
}

}  // namespace
