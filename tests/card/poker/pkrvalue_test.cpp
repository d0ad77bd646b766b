// The one-byte poker types and the four-byte hand value: conversions,
// comparisons and the empty value.
#include <gtest/gtest.h>

#include "Card/poker/pkrvalue.h"
#include "tests/card/poker/pokertesting.h"

namespace {

using namespace pokertest;

// Builds a hand value from its hexadecimal form. The category stays in the high four bits, the
// strength is the low four, and the kickers follow one per digit, highest first. Make(0x9D,
// 0xB953) is a flush with king strength and kickers jack, nine, five and three.
PokerHandValue Make(uint8_t categoryAndStrength, uint16_t kickers) {
  PokerHandValue v;
  v.Set(PokerHandCategory{static_cast<uint8_t>(categoryAndStrength & 0xF0)},
        PokerValue{static_cast<uint8_t>(categoryAndStrength & 0x0F)}, PokerValue{static_cast<uint8_t>(kickers >> 12)},
        PokerValue{static_cast<uint8_t>((kickers >> 8) & 15)}, PokerValue{static_cast<uint8_t>((kickers >> 4) & 15)},
        PokerValue{static_cast<uint8_t>(kickers & 15)});
  return v;
}

TEST(PokerValues, RanksIndexWithTheAceHighOrLow) {
  struct Case {
    PokerRank rank;
    int high;
    // The ace drops from 14 to 1 when low, and the bug goes with it. The wild rank stays on top
    // either way, so it becomes 13, the king's value, once the ace is low.
    int low;
  } cases[] = {{TwoRank, 2, 2}, {TenRank, 10, 10}, {KingRank, 13, 13}, {AceRank, 14, 1}, {BugRank, 14, 1},
               {WildRank, 14, 13}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.rank.GetIndexAceHigh().ucValue, c.high) << int(c.rank.ucRank);
    EXPECT_EQ(c.rank.GetIndexAceLow().ucValue, c.low) << int(c.rank.ucRank);
  }
  // Both ace values, 1 and 14, lead back to the one ace rank.
  EXPECT_EQ(AceLowValue.GetRank(), AceRank);
  EXPECT_EQ(AceHighValue.GetRank(), AceRank);
  EXPECT_EQ(TwoValue.GetRank(), TwoRank);
  // The mark is taken just before the call, so that only assertions raised after it count. The
  // empty value has no rank to give.
  const size_t mark = Mark();
  EmptyValue.GetRank();
  EXPECT_TRUE(AssertedSince(mark));
}

TEST(PokerValues, CategoriesCompareAsWholeBytes) {
  EXPECT_TRUE(StraightFlush >= Straight);
  EXPECT_TRUE(FourFlush > OnePair);
  EXPECT_TRUE(Straight >= Straight);
  EXPECT_FALSE(ThreeOfAKind >= Straight);
  EXPECT_TRUE(RoyalFlush > StraightFlush);
  EXPECT_FALSE(RoyalFlush == StraightFlush);
  EXPECT_TRUE(ClubsSuit != SpadesSuit);
}

TEST(PokerValues, HandValuesCompareByteThenKickers) {
  // Each pair differs at one level: the last kicker, 3 against 2, then the strength, then the
  // category. In the third, a higher category without strength or kickers beats an ace with the
  // best kickers.
  EXPECT_TRUE(Make(0x1E, 0xD953) > Make(0x1E, 0xD952));
  EXPECT_TRUE(Make(0x65, 0) < Make(0x66, 0));
  EXPECT_TRUE(Make(0x20, 0) > Make(0x1E, 0xDCBA));
  const PokerHandValue a = Make(0xA9, 0xD000), b = Make(0xA9, 0xD000);
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a >= b);
  EXPECT_FALSE(a > b);
  EXPECT_FALSE(a < b);
  EXPECT_EQ(a.GetStrength(), NineValue);
  EXPECT_EQ(a.GetKicker1(), KingValue);
  // A kicker digit of 0 reads as the empty value.
  EXPECT_EQ(a.GetKicker2(), EmptyValue);
  const PokerHandValue flush = Make(0x9D, 0xB953);
  EXPECT_EQ(flush.GetKicker4(), ThreeValue);
  EXPECT_EQ(flush.GetCategory(), Flush);
}

TEST(PokerValues, TheRoyalFlushIsAStraightFlushNamedApart) {
  // Strength E is 14, the ace, and that alone makes a straight flush royal. GetCategory still says
  // straight flush; only the display category changes.
  const PokerHandValue royal = Make(0xCE, 0), kingHigh = Make(0xCD, 0);
  EXPECT_TRUE(royal.IsRoyalFlush());
  EXPECT_EQ(royal.GetDisplayCategory(), RoyalFlush);
  EXPECT_EQ(royal.GetCategory(), StraightFlush);
  EXPECT_EQ(kingHigh.GetDisplayCategory(), StraightFlush);
}

TEST(PokerValues, TheEmptyValueAssertsWhenRead) {
  PokerHandValue empty;
  EXPECT_TRUE(empty.IsEmpty());
  size_t mark = Mark();
  // The read asserts but still returns, giving the empty value.
  EXPECT_EQ(empty.GetStrength(), EmptyValue);
  EXPECT_TRUE(AssertedSince(mark));
  mark = Mark();
  // Comparing with an empty value asserts too, yet any real hand ranks above it.
  EXPECT_TRUE(Make(0x10, 0) > empty);
  EXPECT_TRUE(AssertedSince(mark));
  PokerHandValue v = Make(0x55, 0x3200);
  v.Clear();
  EXPECT_TRUE(v.IsEmpty());
}

TEST(PokerCards, CardsPackSuitAndRankAndCopiesAreBare) {
  const PokerCard queen(QueenRank, HeartsSuit);
  // The suit is in the high four bits and the rank in the low four. The rank digit is two less
  // than the ace-high value: queen 12 gives A, and the ace 14 gives C below.
  EXPECT_EQ(queen.GetSuitAndRank(), 0x3A);
  EXPECT_EQ(queen.GetRank(), QueenRank);
  EXPECT_EQ(queen.GetSuit(), HeartsSuit);
  PokerCard card(TwoRank, ClubsSuit);
  card.SetRank(AceRank);
  card.SetSuit(SpadesSuit);
  EXPECT_EQ(card.GetSuitAndRank(), 0x4C);
  const PokerCard copy(card);
  EXPECT_TRUE(copy == card);
  EXPECT_EQ(copy.GetPicture(), nullptr);

  const PokerCard unset;
  EXPECT_EQ(unset.GetSuitAndRank(), 0xFF);
  size_t mark = Mark();
  // An unset card is FF, so its rank reads as the low digit F, with an assertion.
  EXPECT_EQ(unset.GetRank().ucRank, 0x0F);
  EXPECT_TRUE(AssertedSince(mark));
  mark = Mark();
  EXPECT_FALSE(unset == queen);
  EXPECT_TRUE(AssertedSince(mark));
  mark = Mark();
  // A card may not be given the wild rank, nor be built as a bug of spades; both assert.
  card.SetRank(WildRank);
  EXPECT_TRUE(AssertedSince(mark));
  mark = Mark();
  PokerCard odd(BugRank, SpadesSuit);
  EXPECT_TRUE(AssertedSince(mark));
}

}  // namespace
