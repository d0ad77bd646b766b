/*
 * Checks the basic containers and the rectangle overlap that the game code builds on. The text
 * buffer, record array and integer list are tested for their contents and also for the exact
 * capacities they grow to, so a change of growth rule shows up here. The overlap test works from a
 * table of probes against one fixed area. The tests share no state, and each builds its own
 * objects.
 */
#include <gtest/gtest.h>

#include "bonus/game/intlist.h"
#include "bonus/game/overlaprect.h"
#include "bonus/game/recordarray.h"
#include "bonus/game/textbuffer.h"

namespace {

TEST(TextBuffer, InsertEraseAndAssignPart) {
  CTextBuffer cd("cd");
  cd.Insert(0, "ab");
  EXPECT_STREQ(cd.GetText(), "abcd");
  EXPECT_EQ(cd.GetLength(), 4);
  CTextBuffer empty;
  EXPECT_EQ(empty.GetCapacity(), 256);
  empty.Insert(0, "ab");
  EXPECT_STREQ(empty.GetText(), "ab");

  CTextBuffer erased("abcde");
  erased.Erase(1, 2);
  EXPECT_STREQ(erased.GetText(), "ade");
  EXPECT_EQ(erased.GetLength(), 3);

  CTextBuffer part;
  // Only two characters remain from position 3, so the requested 10 is cut to 2.
  part.AssignPart(CTextBuffer("hello"), 3, 10);
  EXPECT_STREQ(part.GetText(), "lo");
  EXPECT_EQ(part.GetLength(), 2);
  EXPECT_STREQ(CTextBuffer("hello").Mid(1, 3).GetText(), "ell");
}

TEST(TextBuffer, GrowsByItsRules) {
  CTextBuffer text("abc");
  EXPECT_EQ(text.GetCapacity(), 13);
  // A text of 13 characters would leave no room for its ending zero in 13 bytes, so the buffer
  // must grow.
  text.Insert(3, "0123456789");  // 3 + 10 is not below 13
  EXPECT_STREQ(text.GetText(), "abc0123456789");
  EXPECT_EQ(text.GetCapacity(), 33);
  text = "a text of twenty-nine letters and more";
  EXPECT_EQ(text.GetCapacity(), text.GetLength() + 10);
  // Inserting the buffer's own text, with and without growing.
  CTextBuffer self("xyz");
  // The argument points into the buffer being changed, so shifting the tail must not spoil the
  // source: "x" + "xyz" + "yz".
  self.Insert(1, self.GetText());
  EXPECT_STREQ(self.GetText(), "xxyzyz");
  self.Append(self);
  EXPECT_STREQ(self.GetText(), "xxyzyzxxyzyz");
  EXPECT_STREQ((CTextBuffer("ab") + CTextBuffer("cd")).GetText(), "abcd");
}

TEST(TextBuffer, FindAndCompare) {
  CTextBuffer hello("hello");
  struct Case {
    const char* what;
    int32_t from, expected;
  };
  // An empty text is found at the start position itself, a match before the start is not seen, and
  // a start past the end gives -1.
  const Case texts[] = {{"lo", 0, 3}, {"xy", 0, -1}, {"", 2, 2}, {"l", 3, 3}, {"he", 1, -1}, {"o", 9, -1}};
  for (const Case& c : texts) EXPECT_EQ(hello.Find(c.what, c.from), c.expected) << c.what << " from " << c.from;
  EXPECT_EQ(hello.Find('l', 3), 3);
  EXPECT_EQ(hello.Find('h', 1), -1);
  EXPECT_EQ(hello.Compare("hello"), 0);
  EXPECT_EQ(hello.Compare("help"), -1);
  EXPECT_EQ(hello.Compare("hell"), 1);
  EXPECT_EQ(CTextBuffer("\x80").Compare("a"), 1);  // unsigned bytes
  EXPECT_TRUE(hello == CTextBuffer("hello"));
}

struct TestCard {
  int32_t id = 0;
};

TEST(RecordArray, CardsGrowFrom104To208InOrder) {
  CRecordArray<TestCard, 104> cards;
  EXPECT_EQ(cards.GetCapacity(), 104);
  for (int32_t i = 0; i < 105; ++i) cards.Add(TestCard{i});
  EXPECT_EQ(cards.GetCapacity(), 208);
  for (int32_t i = 0; i < 105; ++i) ASSERT_EQ(cards[i].id, i);
}

TEST(RecordArray, InsertAtBottomRemoveByIdentityAndCopy) {
  CRecordArray<TestCard, 104> cards;
  for (int32_t i = 1; i <= 3; ++i) cards.Add(TestCard{i});
  cards.InsertAtBottom(TestCard{0});
  // Identity is the record's address, not its id: this removes the record with id 2, while the
  // equal-typed record outside the array removes nothing.
  cards.RemoveByIdentity(&cards[2]);
  TestCard outside{9};
  cards.RemoveByIdentity(&outside);
  ASSERT_EQ(cards.GetCount(), 3);
  EXPECT_EQ(cards[0].id, 0);
  EXPECT_EQ(cards[1].id, 1);
  EXPECT_EQ(cards[2].id, 3);

  CRecordArray<TestCard, 104> copy;
  copy.CopyFrom(cards);
  EXPECT_EQ(copy.GetCount(), 3);
  EXPECT_EQ(copy.GetCapacity(), cards.GetCapacity());
  EXPECT_EQ(copy[2].id, 3);
  // CopyRange replaces the old contents, leaving ids 1 and 3.
  copy.CopyRange(&cards[1], 2);
  ASSERT_EQ(copy.GetCount(), 2);
  EXPECT_EQ(copy[0].id, 1);
}

TEST(IntList, StartsWithRoomFor256AndDoubles) {
  CIntList list;
  EXPECT_EQ(list.GetCapacity(), 256);
  // The 257th number is the first that does not fit in 256.
  for (int32_t i = 0; i < 257; ++i) list.Add(i);
  EXPECT_EQ(list.GetCapacity(), 512);
  EXPECT_EQ(list[256], 256);
}

TEST(OverlapRect, PercentOfTheProbeInsideTheArea) {
  const COverlapRect area(0, 0, 100, 100);  // left, top, right, bottom
  struct Case {
    COverlapRect probe;
    int32_t expected;
  };
  // The share is of the probe's own area, rounded down: the corner case shares 50 x 50 of 100 x
  // 100, so 25, and the wide probe shares 100 of its 300 columns, so 33.
  const Case cases[] = {
      {COverlapRect(50, 0, 150, 100), 50},
      {COverlapRect(10, 10, 30, 30), 100},
      {COverlapRect(100, 0, 200, 100), 0},     // touches the right edge only
      {COverlapRect(-50, -50, 50, 50), 25},    // one corner
      {COverlapRect(-100, 0, 200, 100), 33},   // wider than the area
      {COverlapRect(20, 20, 20, 60), 0},       // no width: no area to share
      {COverlapRect(300, 300, 400, 400), 0},   // apart
  };
  for (const Case& c : cases)
    EXPECT_EQ(COverlapRect::OverlapPercent(area, c.probe), c.expected)
        << c.probe.m_nLeft << "," << c.probe.m_nTop << " " << c.probe.m_nRight << "," << c.probe.m_nBottom;
}

}  // namespace
