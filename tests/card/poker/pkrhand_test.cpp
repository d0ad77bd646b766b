// The hand and its evaluator: worked examples, a census of every five-card
// hand against counts and an order the test derives itself, the hand and
// drawing indices, and the draw advice.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "Card/poker/pkrhand.h"
#include "tests/card/poker/pokertesting.h"

namespace {

using namespace pokertest;

// The short hands show that straights and flushes need five cards: 5C 4C 3C 2C is just five high
// with kickers 4, 3, 2. An empty hand still has a value, 0x10, the lowest of all.
TEST(PokerHandEvaluation, WorkedExamples) {
  struct Case {
    const char* hand;
    // The high digit is the category and the low digit the value that leads it, with T to A as A
    // to E. So 0xA9 is a full house of nines, and the wheel gives 0x65 because its ace counts low.
    int byte;
    // Up to four hex digits, highest first and filled with zeros on the right: queen, nine and
    // five beside a pair of deuces give 0xC950. For two pairs the lower pair comes before the odd
    // card, as in 0x2D00.
    int kickers;
  } cases[] = {
      {"AS KS QS JS TS", 0xCE, 0},      {"2S 3D 4H 5C AC", 0x65, 0},      {"AH AD 2C 2S KH", 0x4E, 0x2D00},
      {"2C 2D 5H 9S QH", 0x22, 0xC950}, {"7H 7D 7C 7S 2H", 0xB7, 0x2000}, {"9C 9D 9H KS KH", 0xA9, 0xD000},
      {"KD JD 9D 5D 3D", 0x9D, 0xB953}, {"AH 5H 4H 3H 2H", 0xC5, 0},      {"AH KD QC JS 9H", 0x1E, 0xDCB9},
      {"AH KD 9C 5S 3H", 0x1E, 0xD953}, {"5C 4C 3C 2C", 0x15, 0x4320},     {"AS", 0x1E, 0},
      {"AS AH AD AC", 0xBE, 0},         {"AC AD KH KD", 0x4E, 0xD000},    {"6H 5C 4D 3S 2S", 0x66, 0},
      {"8S 8D 8C KH 3C", 0x58, 0xD300}, {"", 0x10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hand);
    const PokerHandValue v = Value(c.hand);
    EXPECT_EQ(v.GetCategoryAndStrength(), c.byte);
    EXPECT_EQ(v.GetKickers(), c.kickers);
  }
}

// Counting formulas of the standard ranking, and an order of hands written
// apart from the evaluator.
long long Choose(int n, int k) {
  long long r = 1;
  // The division leaves no remainder at any step, since r is itself a binomial coefficient after
  // each one: Choose(5, 2) goes 1, 4, 4 * 5 / 2 = 10.
  for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
  return r;
}

// A hand's standing by the usual rules as one number: the category, then
// the values that break ties, larger groups first and higher values first
// within a size (the wheel counts five high), one hex digit each.
uint64_t Stand(const std::array<int, 5>& ranks, const std::array<int, 5>& suits) {
  int count[15] = {};
  // Ranks come in as 0 to 12 and are counted under their face values 2 to 14, ace high.
  for (int r : ranks) ++count[r + 2];
  int order[5] = {}, sizes[5] = {}, groups = 0;
  // Going by size first and value second leaves the groups in tie-breaking order: 2C 2D 5H 9S QH
  // becomes 2, 12, 9, 5.
  for (int size = 4; size >= 1; --size)
    for (int value = 14; value >= 2; --value)
      if (count[value] == size) order[groups] = value, sizes[groups++] = size;
  const bool flush = suits[0] == suits[1] && suits[0] == suits[2] && suits[0] == suits[3] && suits[0] == suits[4];
  bool straight = groups == 5 && order[0] - order[4] == 4;
  // With five different values, an ace followed by a five can only be A 5 4 3 2. The ace is high
  // in the list, so the test for a span of 4 misses this hand.
  if (groups == 5 && order[0] == 14 && order[1] == 5) {
    straight = true;
    order[0] = 5;
  }
  int category;
  if (straight && flush) category = 8;
  else if (sizes[0] == 4) category = 7;
  else if (sizes[0] == 3 && sizes[1] == 2) category = 6;
  else if (flush) category = 5;
  else if (straight) category = 4;
  else if (sizes[0] == 3) category = 3;
  else if (sizes[0] == 2 && sizes[1] == 2) category = 2;
  else if (sizes[0] == 2) category = 1;
  else category = 0;
  // Straights differ only by their top card; the other values are dropped, so that equal straights
  // get equal numbers.
  if (straight) groups = 1;
  uint64_t standing = static_cast<uint64_t>(category);
  // Always five digits after the category, which keeps the category at bit 20 for every hand: 2C
  // 2D 5H 9S QH gives 0x12C950.
  for (int i = 0; i < 5; ++i) standing = standing << 4 | static_cast<uint64_t>(i < groups ? order[i] : 0);
  return standing;
}

TEST(PokerHandEvaluation, EveryFiveCardHandByCountAndOrder) {
  // Listed weakest first, in the same numbering as the categories of Stand, so that one index
  // serves both.
  const PokerHandCategory categories[9] = {NoPair, OnePair,  TwoPair,   ThreeOfAKind, Straight,
                                           Flush,  FullHouse, FourOfAKind, StraightFlush};
  long long expected[9];
  const long long rankSets = Choose(13, 5), straights = 10;
  // Ten top cards, five to ace, in four suits make 40. These hands are taken out of the flushes
  // and the straights below, so that each hand is counted in one category only.
  expected[8] = straights * 4;
  expected[7] = 13 * 48;
  expected[6] = 13 * Choose(4, 3) * 12 * Choose(4, 2);
  expected[5] = 4 * rankSets - expected[8];
  expected[4] = straights * 1024 - expected[8];
  expected[3] = 13 * Choose(4, 3) * Choose(12, 2) * 16;
  expected[2] = Choose(13, 2) * Choose(4, 2) * Choose(4, 2) * 11 * 4;
  expected[1] = 13 * Choose(4, 2) * Choose(12, 3) * 64;
  // 1024 = 4^5 is the number of ways to give five different ranks their suits; the 4 taken off are
  // the flushes.
  expected[0] = (rankSets - straights) * (1024 - 4);
  // The number of different values in each category, suits aside: a pair has 13 ranks times
  // Choose(12, 3) sets of kickers, 2,860 in all.
  const long long distinctExpected[9] = {rankSets - 10, 13 * Choose(12, 3), Choose(13, 2) * 11, 13 * Choose(12, 2),
                                         10, rankSets - 10, 13 * 12, 13 * 12, 10};

  // Per hand index (0 .. 28), and four to a flush.
  long long indexExpected[29] = {};
  // Starts at six, because five different values with a lower top card do not exist without the
  // ace. Six high gives Choose(4, 4) - 1 = 0: its one set is a straight. The ace loses two sets,
  // the highest straight and the wheel.
  for (int high = 6; high <= 14; ++high) {
    // No pair, no straight, highest card high: the four others below it.
    long long sets = Choose(high - 2, 4) - 1 - (high == 14 ? 1 : 0);
    // Highest cards up to ten share index 0, then jack, queen and king have 1 to 3 and the ace 4.
    const int index = high == 14 ? 4 : high >= 11 ? high - 10 : 0;
    indexExpected[index] += sets * (1024 - 4);
  }
  for (int pair = 2; pair <= 14; ++pair) {
    // Each pair has an index of its own, from 5 for deuces to 17 for aces.
    indexExpected[pair + 3] += Choose(4, 2) * Choose(12, 3) * 64;
    const int twoPair = pair == 14 ? 20 : pair >= 11 ? 19 : 18;
    // The higher pair decides the index. Below it are pair - 2 ranks for the lower pair, and the
    // fifth card is one of 11 * 4 = 44.
    indexExpected[twoPair] += (pair - 2) * Choose(4, 2) * Choose(4, 2) * 44;
    const int trips = pair == 14 ? 23 : pair >= 11 ? 22 : 21;
    indexExpected[trips] += Choose(4, 3) * Choose(12, 2) * 16;
  }
  indexExpected[24] = expected[4];
  indexExpected[25] = expected[5];
  indexExpected[26] = expected[6];
  indexExpected[27] = expected[7];
  indexExpected[28] = expected[8];
  // Four cards of one suit and a fifth from the other 39. Hands that also hold a pair or a
  // straight are included, so the four-flush index must come before any other drawing index.
  const long long fourFlushes = 4 * Choose(13, 4) * 39;

  long long counts[9] = {};
  long long indexCounts[29] = {};
  long long drawing29 = 0;
  // The key puts the evaluator's category and strength above its kickers, so walking the map goes
  // through the hands in the evaluator's own order.
  std::map<uint32_t, uint64_t> standings;
  bool consistent = true;
  std::array<int, 5> c{};
  // Each loop starts above the card before it, so every set of five comes up once and not in its
  // 120 orders: 2,598,960 hands.
  for (c[0] = 0; c[0] < 52; ++c[0])
    for (c[1] = c[0] + 1; c[1] < 52; ++c[1])
      for (c[2] = c[1] + 1; c[2] < 52; ++c[2])
        for (c[3] = c[2] + 1; c[3] < 52; ++c[3])
          for (c[4] = c[3] + 1; c[4] < 52; ++c[4]) {
            PokerHand hand;
            std::array<int, 5> ranks{}, suits{};
            for (int i = 0; i < 5; ++i) {
              ranks[i] = c[i] % 13;
              suits[i] = c[i] / 13;
              hand.AddCard(PokerCard(PokerRank{static_cast<uint8_t>(ranks[i])},
                                     PokerSuit{static_cast<uint8_t>((suits[i] + 1) * 0x10)}));
            }
            PokerHandValue v;
            hand.Evaluate(v);
            for (int k = 0; k < 9; ++k)
              if (v.GetCategory() == categories[k]) ++counts[k];
            const int index = hand.GetHandIndex();
            if (index >= 0 && index <= 28) ++indexCounts[index];
            if (hand.GetDrawingIndex() == PokerHand::FOUR_FLUSH_INDEX) ++drawing29;
            const uint32_t key = static_cast<uint32_t>(v.GetCategoryAndStrength()) << 16 | v.GetKickers();
            const uint64_t s = Stand(ranks, suits);
            auto at = standings.lower_bound(key);
            // The place found by lower_bound also serves as the hint for inserting, so a new value
            // is not searched for twice. A value already known must stand for the same standing as
            // before.
            if (at == standings.end() || at->first != key)
              standings.emplace_hint(at, key, s);
            else if (at->second != s)
              consistent = false;
          }
  for (int k = 0; k < 9; ++k) EXPECT_EQ(counts[k], expected[k]) << "category " << k;
  for (int i = 0; i <= 28; ++i) EXPECT_EQ(indexCounts[i], indexExpected[i]) << "index " << i;
  EXPECT_EQ(drawing29, fourFlushes);
  // One value, one standing; the values' order is the standings' order.
  EXPECT_TRUE(consistent);
  long long distinct[9] = {};
  for (const auto& [key, s] : standings) ++distinct[s >> 20];
  for (int k = 0; k < 9; ++k) EXPECT_EQ(distinct[k], distinctExpected[k]) << "category " << k;
  const uint64_t* previous = nullptr;
  for (const auto& [key, s] : standings) {
    if (previous) {
      // The keys rise, so the standings must rise strictly too; two different values for hands
      // that tie would fail here as well as a wrong order.
      EXPECT_LT(*previous, s) << std::hex << key;
    }
    // s refers to the map's own element, so the address stays good after this pass of the loop.
    previous = &s;
  }
}

TEST(PokerHandEvaluation, TheArrayGrowsBySevens) {
  PokerHand hand;
  EXPECT_EQ(hand.GetSize(), 0);
  EXPECT_EQ(hand.GetCapacity(), 0);
  const char* cards[] = {"2C", "3C", "4C", "5C", "6C", "7C", "8C", "9C"};
  for (int i = 0; i < 8; ++i) {
    hand.AddCard(Card(cards[i]));
    EXPECT_EQ(hand.GetCapacity(), i < 7 ? 7 : 14);
  }
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(hand.GetCard(i) == Card(cards[i]));
  const PokerHand copy(hand);
  EXPECT_EQ(copy.GetSize(), 8);
  EXPECT_EQ(copy.GetCapacity(), 14);
  const size_t mark = Mark();
  // The five of clubs is in the hand already. The repeat asserts but is added all the same, which
  // makes nine cards.
  hand.AddCard(Card("5C"));
  EXPECT_TRUE(AssertedSince(mark));
  EXPECT_EQ(hand.GetSize(), 9);
}

TEST(PokerDrawing, HandAndDrawingIndices) {
  struct Case {
    const char* hand;
    int index;
    // 29 is four to a flush, 30 four in a row open at both ends, 31 a straight that one rank alone
    // completes, and -1 no draw. A made flush can still report one: 2H 3H 4H 5H 9H has index 25
    // and drawing 30.
    int drawing;
  } cases[] = {
      {"AH KD 9C 5S 3H", 4, -1},  {"7H 7D 7C KS 3H", 21, -1}, {"2H 5H 9H JH KC", 3, 29}, {"5H 5D 6C 7S 8H", 8, 30},
      {"3H 4D 5C 7S 8H", 0, 31},  {"AH 2D 3C 4S 9H", 4, 31},  {"JH QD KC AS 5H", 4, 31}, {"2H 3H 4H 5H 9H", 25, 30},
      {"TH JD QC KS AH", 24, -1}, {"AH AD AC KS KH", 26, -1}, {"AS AD KS KD 2C", 20, -1}, {"TS TD 2S 2D 3C", 18, -1},
      {"2C 4D 7H 9S JC", 1, -1},  {"QH QD QC 2S 3H", 22, -1}, {"AS KS QS JS TS", 28, -1}, {"2C 2D 2H 2S 3H", 27, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hand);
    const PokerHand hand = Hand(c.hand);
    EXPECT_EQ(hand.GetHandIndex(), c.index);
    EXPECT_EQ(hand.GetDrawingIndex(), c.drawing);
  }
}

TEST(PokerDrawing, AdviceForEveryBluff) {
  // One letter per card, d to throw it away and k to keep it, for the bluff
  // indices -1, 0, 1 and 2; a bluff where the index takes none asserts and
  // the index's own draw stands.
  struct Case {
    const char* hand;
    // The index, not the cards alone, selects the advice: 5H 5D 6C 7S 8H keeps the pair under 8
    // but throws a five away under 30 to draw to the straight.
    int index;
    const char* advice[4];
    bool bluffAsserts;
  } cases[] = {
      {"AH KD 9C 5S 3H", 4, {"kkddd", "kkkkk", "kkkkd", "kkkdd"}, false},
      {"7H 7D 7C KS 3H", 21, {"kkkkd", "kkkkk", "kkkkd", "kkkdd"}, false},
      {"2H 5H 9H JH KC", 3, {"dddkk", "kkkkk", "dkkkk", "ddkkk"}, false},
      {"2H KD 9H 5S 3H", 3, {"dkkdd", "kkkkk", "dkkkk", "kdkdk"}, false},
      {"2H 5H 9H JH KC", 29, {"kkkkd", "kkkkk", "kkkkd", "kkkkd"}, true},
      {"5H 5D 6C 7S 8H", 8, {"kkddd", "kkkkk", "kkdkk", "kkddk"}, false},
      {"5H 5D 6C 7S 8H", 30, {"dkkkk", "kkkkk", "dkkkk", "dkkkk"}, true},
      {"3H 4D 5C 7S 8H", 31, {"dkkkk", "kkkkk", "dkkkk", "dkkkk"}, true},
      {"AH 2D 3C 4S 9H", 31, {"kkkkd", "kkkkk", "kkkkd", "kkkkd"}, true},
      {"JH QD KC AS 5H", 31, {"kkkkd", "kkkkk", "kkkkd", "kkkkd"}, true},
      {"2H 3H 4H 5H 9H", 25, {"kkkkk", "kkkkk", "kkkkk", "kkkkk"}, true},
      {"2H 3H 4H 5H 9H", 30, {"kkkkd", "kkkkk", "kkkkd", "kkkkd"}, true},
      {"TH JD QC KS 2H", 30, {"kkkkd", "kkkkk", "kkkkd", "kkkkd"}, true},
      {"AS AD KS KD 2C", 20, {"kkkkd", "kkkkk", "kkkkd", "kkkkd"}, true},
      {"2C 2D 2H 2S 3H", 27, {"kkkkd", "kkkkk", "kkkkd", "kkkkd"}, true},
      {"TH JD QC KS AH", 24, {"kkkkk", "kkkkk", "kkkkk", "kkkkk"}, true},
  };
  for (const Case& c : cases) {
    for (int bluff = -1; bluff <= 2; ++bluff) {
      SCOPED_TRACE(std::string(c.hand) + " index " + std::to_string(c.index) + " bluff " + std::to_string(bluff));
      // Left unset on purpose: GetDrawAdvice has to write all five entries itself.
      bool discard[5];
      const size_t mark = Mark();
      Hand(c.hand).GetDrawAdvice(c.index, discard, bluff);
      const char* advice = c.advice[bluff + 1];
      for (int i = 0; i < 5; ++i) EXPECT_EQ(discard[i], advice[i] == 'd') << "card " << i;
      // Bluffs -1 and 0 are accepted with every index, so only 1 and 2 can assert.
      EXPECT_EQ(AssertedSince(mark), c.bluffAsserts && bluff > 0);
    }
  }
}

TEST(PokerDrawing, AdviceOutsideTheIndicesKeepsEveryCard) {
  // Starts with every card marked, so the result shows that the entries are cleared and not merely
  // left alone when the index is refused.
  bool discard[5] = {true, true, true, true, true};
  const size_t mark = Mark();
  Hand("AH KD 9C 5S 3H").GetDrawAdvice(40, discard, -1);
  EXPECT_TRUE(AssertedSince(mark));
  for (bool d : discard) EXPECT_FALSE(d);
}

}  // namespace
