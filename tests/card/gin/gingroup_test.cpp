// The best grouping of a hand: its search order, aces low, lay-offs, and a
// small minimum-deadwood solver of the test's own that the search must match
// on many seeded hands.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "kivlib/platform/random.h"
#include "tests/card/gin/gintesting.h"
#include "tools/gin/ginsolver.h"

namespace {

using gintest::Card;
using gintest::Cards;
using gintest::GinTest;
using gintest::GroupingText;

struct GroupingCase {
  const char* hand;
  int deadwood;
  const char* grouping;
};

TEST_F(GinTest, GroupsHandsInSearchOrder) {
  const GroupingCase cases[] = {
      // The set of four leaves 19; leaving the eight of hearts out lets it
      // start a run.
      {"8C 8D 8H 8S 9H 10H", 0, "[8C 8D 8S] [8H 9H 10H]"},
      // Equal deadwood (20 either way): the set comes first and stays.
      {"10C 10D 10H JH QH", 20, "[10C 10D 10H] [JH] [QH]"},
      // Aces are low: ace-two-three is a run, queen-king-ace is not.
      {"AH 2H 3H", 0, "[AH 2H 3H]"},
      {"QH KH AH", 21, "[AH] [QH] [KH]"},
      // A run as long as it goes, and the odd card as deadwood.
      {"3S 4S 5S 6S 7S 9D", 9, "[3S 4S 5S 6S 7S] [9D]"},
      {"", 0, ""},
  };
  for (const GroupingCase& c : cases) {
    int deadwood = -2;
    EXPECT_EQ(Group(c.hand, &deadwood), c.grouping) << c.hand;
    EXPECT_EQ(deadwood, c.deadwood) << c.hand;
  }
}

TEST_F(GinTest, ElevenSinglesFillTheWholeGrouping) {
  int deadwood = 0;
  EXPECT_EQ(Group("AC 3C 5C 7C 9C JC KD 2H 4H 6H 8H", &deadwood),
            "[AC] [2H] [3C] [4H] [5C] [6H] [7C] [8H] [9C] [JC] [KD]");
  EXPECT_EQ(deadwood, 1 + 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10 + 10);
}

TEST_F(GinTest, LayOffTwoBelowARunNeedsTheCardBetween) {
  // The knocker's run five to seven of hearts.
  Hand(1, "5H 6H 7H KC KD KS 2C 2D 2S 3D");
  Rec().knocker = 1;
  int deadwood = 0;
  // Alone, the three of hearts stays deadwood; with the four it is laid off.
  Group("3H 9C", &deadwood);
  EXPECT_EQ(deadwood, 12);
  Group("3H 4H 9C", &deadwood);
  EXPECT_EQ(deadwood, 9);
  // Two above works the same way, and a set takes its rank.
  Group("9H 10C", &deadwood);
  EXPECT_EQ(deadwood, 19);
  Group("8H 9H 10C", &deadwood);
  EXPECT_EQ(deadwood, 10);
  Group("KH 10C", &deadwood);
  EXPECT_EQ(deadwood, 10);
}

TEST_F(GinTest, NothingIsLaidOffOnAGin) {
  Hand(1, "5H 6H 7H KC KD KS 2C 2D 2S 2H");
  Rec().knocker = 1;
  int deadwood = 0;
  Group("4H 9C", &deadwood);
  EXPECT_EQ(deadwood, 13);
}

TEST_F(GinTest, GroupingQuestions) {
  const std::vector<CardCode> cards = Cards("8C 8D 8H 8S 9H 10H JH QS KS");
  std::vector<CardCode> hand = cards;
  hand.push_back(EMPTY_CARD);
  CardCode g[GIN_GROUPING_SIZE];
  int deadwood = 0;
  m_oState.GroupHand(0, hand.data(), &deadwood, g);
  ASSERT_EQ(GroupingText(g), "[8C 8D 8H 8S] [9H 10H JH] [QS] [KS]");
  int at = -1;
  EXPECT_TRUE(GinState::FindSetWith(g, Card("8H"), &at));
  EXPECT_EQ(at, 0);
  EXPECT_TRUE(GinState::FindRunWith(g, Card("JH"), &at));
  EXPECT_EQ(at, 5);
  EXPECT_FALSE(GinState::FindRunWith(g, Card("8C")));
  EXPECT_TRUE(GinState::IsSpareCard(g, Card("8D")));   // in a set of four
  EXPECT_FALSE(GinState::IsSpareCard(g, Card("10H")));
  EXPECT_TRUE(GinState::IsSpareCard(g, Card("QS")));   // deadwood
  EXPECT_TRUE(GinState::FindGroupOfSize(g, 4, &at));
  EXPECT_EQ(at, 0);
  EXPECT_EQ(GinState::CountDeadwoodCards(g, nullptr), 2);
  EXPECT_EQ(GinState::CountDeadwoodByRank(g, KING, nullptr), 1);
  // Equal ranks: the first in the grouping.
  EXPECT_EQ(GinState::GetHighestDeadwood(g, nullptr), Card("KS"));
  EXPECT_EQ(GinState::GetCardPoints(Card("KS")), 10);
  EXPECT_EQ(GinState::GetCardPoints(Card("AS")), 1);
}

// --- Against a solver of its own ---------------------------------------------

TEST_F(GinTest, SearchMatchesTheSolverOnSeededHands) {
  Random random(20261214);
  LogicalDeck deck;
  deck.Build(DECK_ACES_LOW);
  for (int hand = 0; hand < 400; ++hand) {
    deck.Shuffle(true, &random);
    std::vector<CardCode> cards;
    for (int i = 0; i < GIN_HAND_SIZE; ++i) cards.push_back(deck.DealCard());
    std::vector<CardCode> slots = cards;
    slots.push_back(EMPTY_CARD);
    int deadwood = -1;
    m_oState.GroupHand(0, slots.data(), &deadwood, nullptr);
    ASSERT_EQ(deadwood, SolveGinDeadwood(cards)) << "hand " << hand;
  }
  // Hands rich in melds, where the choices matter most.
  for (int hand = 0; hand < 200; ++hand) {
    std::vector<CardCode> cards;
    const int suit = 1 + static_cast<int>(random.Range(4));
    const int start = 1 + static_cast<int>(random.Range(6));
    for (int r = start; r < start + 5; ++r) cards.push_back(MakeCard(r, suit));
    while (cards.size() < GIN_HAND_SIZE) {
      const CardCode c = MakeCard(start + static_cast<int>(random.Range(5)), 1 + static_cast<int>(random.Range(4)));
      if (std::find(cards.begin(), cards.end(), c) == cards.end()) cards.push_back(c);
    }
    std::vector<CardCode> slots = cards;
    slots.push_back(EMPTY_CARD);
    int deadwood = -1;
    m_oState.GroupHand(0, slots.data(), &deadwood, nullptr);
    ASSERT_EQ(deadwood, SolveGinDeadwood(cards)) << "dense hand " << hand;
  }
}

}  // namespace
