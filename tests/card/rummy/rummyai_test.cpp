// The Rummy computer player: its plans, the discards it takes, what it
// throws away, its remarks, and the hands that take its search deepest.
#include <algorithm>

#include "tests/card/rummy/rummytesting.h"

namespace {

using rummytest::Asserts;
using rummytest::Table;

class ComputerTable : public Table {
 protected:
  // Seat 1 on turn, already drawn when drawn is set.
  void Turn(const char* north, const char* pile, const char* stock, bool drawn) {
    Lay("", north, pile, stock, 1);
    state.block.seat[0].hand[0] = C("2C");
    state.block.seat[1].hasDrawn = drawn;
    state.turnStart = state.block;
  }
  std::string PlanText() {
    std::string text;
    for (const RummyMove& move : ai.GetBestPlan()) {
      char code[8];
      FormatCardCode(code, GetRank(move.card), GetSuit(move.card), false);
      text += (text.empty() ? "" : " ") + std::string(code) + ">" + std::to_string(move.meld);
    }
    return text;
  }

  RummyAI ai{state, random};
};

TEST_F(ComputerTable, LaysOutSevenEightNineAndThrowsTheFive) {
  Turn("5C 7H 8H 9H KS", "2D", "3C", true);
  ai.TakeTurn();
  EXPECT_EQ(PlanText(), "7H>0 8H>0 9H>0");
  EXPECT_EQ(ai.GetBestPoints(), 24);
  EXPECT_EQ(state.block.seat[1].gameTotal, 24);
  EXPECT_EQ(ai.RateDiscard(C("5C")), 0);
  EXPECT_EQ(ai.RateDiscard(C("KS")), -10);
  ai.TakeTurn();
  EXPECT_EQ(hooks.moves.back(), "discard 5C");
  EXPECT_EQ(state.block.currentSeat, 0) << "the turn passed on";
}

// RateDiscard: against the pile's copy.
TEST_F(ComputerTable, DiscardRatings) {
  struct Case {
    const char* pile;
    const char* card;
    int rating;
  } cases[] = {
      {"", "AS", -10},          {"", "KD", -10},        {"", "3C", 2},           {"", "9C", 0},
      {"9D", "9C", -5},         {"9D 9H", "9C", -10},   {"10C JC", "9C", -5},    {"8C 10C", "9C", -5},
      {"7C 8C", "9C", -5},      {"7D 8D", "9C", 0},     {"4D 2H 3H", "4H", -8},
  };
  for (const Case& c : cases) {
    Turn("2S", c.pile, "", true);
    ai.Prepare();
    EXPECT_EQ(ai.RateDiscard(C(c.card)), c.rating) << c.card << " over " << c.pile;
  }
}

// The discard it throws: the best rating, the first of equal ones, never the
// card it must meld while it holds another, and that card when it is all.
TEST_F(ComputerTable, WhatItThrows) {
  struct Case {
    const char* hand;
    const char* must;
    const char* thrown;
  } cases[] = {
      {"5C 6D", "", "5C"},
      {"6D 5C", "", "6D"},
      {"KS 3C", "", "3C"},
      {"2C KS", "2C", "KS"},
      {"2C", "2C", "2C"},
  };
  for (const Case& c : cases) {
    Turn(c.hand, "9H", "", true);
    state.block.seat[1].mustMeldCard = *c.must ? C(c.must) : EMPTY_CARD;
    ai.Prepare();
    EXPECT_EQ(ai.ChooseDiscard(), C(c.thrown)) << c.hand;
  }
}

TEST_F(ComputerTable, TakesTheDiscardThatLaysOutMostAndPrefersTheDeeperCard) {
  Turn("5H 6H 8D 8S", "8C 4H JS", "3C", false);
  ai.Prepare();
  // 8C brings 4H and JS: the set of eights and 4-5-6 (39) against 4H's 15.
  EXPECT_EQ(ai.RateDiscardTake(0, 0), 39);
  EXPECT_EQ(ai.RateDiscardTake(1, 0), 15);
  ai.TakeTurn();
  EXPECT_EQ(hooks.moves.back(), "take 0");
  EXPECT_EQ(state.block.seat[1].mustMeldCard, C("8C"));
  ai.TakeTurn();
  EXPECT_TRUE(state.IsCardMelded(C("8C")));
  EXPECT_EQ(state.block.seat[1].gameTotal, 39);
}

// Every takeable discard rates 0: the top one when the rules let it go
// alone, else the stock; with the stock empty too, a pass.
TEST_F(ComputerTable, RatingZeroAndThePass) {
  hooks.settings.topCardMustBeMelded = 0;
  Turn("4C 9H", "7S 2D", "3C", false);
  ai.TakeTurn();
  EXPECT_EQ(hooks.moves.back(), "take 1");
  EXPECT_EQ(ai.GetTakeRating(), 0);

  hooks.settings.topCardMustBeMelded = 1;
  Turn("4C 9H", "7S 2D", "3C", false);
  ai.TakeTurn();
  EXPECT_EQ(hooks.moves.back(), "draw");

  Turn("4C 9H", "7S 2D", "", false);
  ai.TakeTurn();
  EXPECT_TRUE(state.block.seat[1].hasPassed);
  EXPECT_EQ(state.block.pendingEvent, RUMMY_EVENT_PASSED);
  EXPECT_TRUE(state.IsHandOver());
}

TEST_F(ComputerTable, LaysOffOntoTheTableAndGoesOut) {
  Turn("9H AS", "2D", "3C", true);
  Meld(0, "6H 7H 8H");
  Meld(1, "JS QS KS");
  ai.TakeTurn();
  EXPECT_EQ(PlanText(), "9H>0 AS>1");
  EXPECT_EQ(state.block.seat[1].gameTotal, 24);
  ai.TakeTurn();
  EXPECT_EQ(hooks.moves.back(), "out");
  EXPECT_TRUE(state.IsHandOver());
}

// With all fifteen melds in use the search opens none; lay-offs still go.
TEST_F(ComputerTable, NoNewMeldWhenAllFifteenAreInUse) {
  Turn("7H 8H 9H 5S", "2D", "", true);
  const char* melds[] = {"2C 3C 4C", "5C 6C 7C", "8C 9C 10C", "JC QC KC", "2D 3D 4D", "5D 6D 7D", "8D 9D 10D",
                         "JD QD KD", "2H 3H 4H", "JH QH KH", "2S 3S 4S", "6S 7S 8S", "9S 10S JS", "AC AD AH",
                         "QS KS AS"};
  for (int i = 0; i < RUMMY_MAX_MELDS; ++i) Meld(i, melds[i]);
  ai.Prepare();
  ai.ResetSearch();
  EXPECT_EQ(ai.SearchMeldsFree(state.block.seat[1].hand, 4), 5);
  EXPECT_EQ(PlanText(), "5S>10");
}

// A plan of more steps than the old ten plies: every card laid off in turn.
TEST_F(ComputerTable, PlansDeeperThanTenSteps) {
  Turn("5H 6H 7H 8H 9H 10H JH QH KH 5S 6S 7S", "2D", "", true);
  Meld(0, "2H 3H 4H");
  Meld(1, "2S 3S 4S");
  ai.Prepare();
  ai.ResetSearch();
  EXPECT_EQ(ai.SearchMeldsFree(state.block.seat[1].hand, 12), 5 + 6 + 7 + 8 + 9 + 10 * 4 + 5 + 6 + 7);
  EXPECT_EQ(ai.GetBestPlan().size(), 12u);
  EXPECT_EQ(Asserts(), 0);
}

// Of plans worth the same the first found stays: cards in hand order,
// lay-offs before new melds.
TEST_F(ComputerTable, TheFirstOfEqualPlansStays) {
  Turn("4D 4H 4S 4C", "2D", "", true);
  ai.Prepare();
  ai.ResetSearch();
  EXPECT_EQ(ai.SearchMeldsFree(state.block.seat[1].hand, 4), 16);
  EXPECT_EQ(PlanText(), "4D>0 4C>0 4H>0 4S>0");
}

TEST_F(ComputerTable, MinimalMelds) {
  Turn("", "2D", "", true);
  ai.Prepare();
  const auto hand = cardtest::Cards("2H 3H QH KH AD AS 9H 10H JH");
  EXPECT_EQ(ai.FindMinMelds(0, C("AH"), hand.data(), static_cast<int>(hand.size())), 3);
  const RummyMinMeld* found = ai.GetMinMelds(0);
  EXPECT_EQ(found[0].card[0], C("QH"));
  EXPECT_EQ(found[0].value, 35);
  EXPECT_EQ(found[1].card[0], C("AH"));
  EXPECT_EQ(found[1].card[2], C("3H"));
  EXPECT_EQ(found[1].value, 6);
  EXPECT_EQ(found[2].value, 45);
  EXPECT_EQ(ai.FindMinMelds(1, C("JH"), hand.data(), static_cast<int>(hand.size())), 3)
      << "9-10-J, 10-J-Q, J-Q-K";
  EXPECT_EQ(ai.GetMinMelds(1)[0].value, 29);
}

TEST_F(ComputerTable, Remarks) {
  struct Case {
    int event, seat;
    bool says;
    int situation, alternative;
  } cases[] = {
      {RUMMY_EVENT_PASSED, 1, true, 1084, -1},     {RUMMY_EVENT_PASSED, 0, false, -1, -1},
      {RUMMY_EVENT_HAND_OVER, 1, true, -1, 1088},  {RUMMY_EVENT_HAND_OVER, 0, true, -1, 1164},
      {RUMMY_EVENT_HAND_OVER, -1, false, -1, -1},  {RUMMY_EVENT_GAME_OVER, 1, true, -1, 1091},
      {RUMMY_EVENT_GAME_OVER, 0, true, -1, 1167},  {RUMMY_EVENT_BIG_MOVE, 1, true, 1060, -1},
      {RUMMY_EVENT_BIG_MOVE, 0, true, 1061, -1},   {4, 1, false, -1, -1},
  };
  for (const Case& c : cases) {
    CardRemark remark;
    EXPECT_EQ(ai.GetComment(c.event, c.seat, remark), c.says) << c.event << " " << c.seat;
    if (!c.says) continue;
    EXPECT_EQ(remark.seat, 1);
    EXPECT_EQ(remark.situation, c.situation);
    EXPECT_EQ(remark.alternativeSituation, c.alternative);
  }
  for (int seat : {0, 1}) {
    CardRemark remark;
    ASSERT_TRUE(ai.GetComment(RUMMY_EVENT_ACE_SET, seat, remark));
    const int first = seat == 1 ? 1027 : 1025;
    EXPECT_TRUE(remark.situation == first || remark.situation == first + 1) << remark.situation;
    EXPECT_DOUBLE_EQ(remark.importance, 0.5);
  }
}

}  // namespace

namespace {

// The most points any order of lay-offs and new three-card melds lays out,
// tried one order at a time (the search's definition, without its shortcuts).
int BruteForce(std::vector<CardCode> hand, RummyMeldSet table, CardCode must, bool& laidMust) {
  // A card to meld that is laid out already asks nothing more.
  if (std::find(hand.begin(), hand.end(), must) == hand.end()) must = EMPTY_CARD;
  int best = 0;
  bool any = false;
  laidMust = false;
  for (size_t i = 0; i < hand.size(); ++i) {
    std::vector<CardCode> rest = hand;
    rest.erase(rest.begin() + static_cast<long>(i));
    const int meld = table.FindLayOff(hand[i]);
    if (meld >= 0) {
      any = true;
      RummyMeldSet next = table;
      const int value = next.melds[meld].GetCardValue(hand[i], false);
      next.melds[meld].Add(hand[i]);
      bool sub = false;
      const int points = BruteForce(rest, next, must, sub);
      if ((sub || hand[i] == must || must == EMPTY_CARD) && value + points > best) best = value + points, laidMust = true;
    }
    const int free = table.FindFree();
    for (size_t j = 0; j < rest.size() && free >= 0; ++j)
      for (size_t k = j + 1; k < rest.size(); ++k) {
        RummyMeld three;
        for (CardCode card : {hand[i], rest[j], rest[k]}) three.Add(card);
        if (!three.IsValid()) continue;
        any = true;
        int value = 0;
        const bool set = IsValidRummySet(three.cards, RUMMY_MELD_SIZE);
        if (set)
          value = GetRank(hand[i]) == ACEHIGH ? 45 : 3 * RummyMeld().GetCardValue(hand[i], false);
        else if (three.HasRank(ACEHIGH))
          value = three.HasRank(TWO) ? 6 : 35;
        else
          for (CardCode card : {hand[i], rest[j], rest[k]}) value += RummyMeld().GetCardValue(card, false);
        RummyMeldSet next = table;
        next.melds[free] = three;
        std::vector<CardCode> left;
        for (size_t m = 0; m < rest.size(); ++m)
          if (m != j && m != k) left.push_back(rest[m]);
        bool sub = false;
        const int points = BruteForce(left, next, must, sub);
        const bool lays = sub || must == EMPTY_CARD || must == hand[i] || must == rest[j] || must == rest[k];
        if (lays && value + points > best) best = value + points, laidMust = true;
      }
  }
  if (!any && must == EMPTY_CARD) laidMust = true;
  return best;
}

}  // namespace

// The search finds as many points as trying every order does, on seeded
// hands of eleven cards over two runs, with and without a card to meld.
TEST_F(ComputerTable, TheSearchFindsWhatEveryOrderFinds) {
  Random deal(21);
  int scored = 0;
  for (int round = 0; round < 60; ++round) {
    LogicalDeck deck;
    deck.Build(DECK_STANDARD);
    deck.Shuffle(true, &deal);
    std::vector<CardCode> cards;
    while (!deck.IsEmpty()) cards.push_back(deck.DealCard());
    Turn("", "2D", "", true);
    // Two runs of three from the deck's spades and hearts, the hand from
    // the cards left (both melds emptied first: a card of an earlier round's
    // run would lie on the table and in the hand at once).
    const int low = 2 + round % 9;
    Meld(0, "");
    Meld(1, "");
    for (int suit : {SPADES, HEARTS}) {
      const int meld = suit == SPADES ? 0 : 1;
      for (int r = low; r < low + 3; ++r) {
        AddCard(state.block.melds[meld], RUMMY_MELD_SIZE, MakeCard(r, suit));
        cards.erase(std::find(cards.begin(), cards.end(), MakeCard(r, suit)));
      }
      state.block.meldPlace[meld] = {0, meld};
    }
    std::vector<CardCode> hand(cards.begin(), cards.begin() + 11);
    RummyMeldSet table;
    table.CopyFrom(state.block.melds);
    ai.Prepare();
    for (CardCode must : {EMPTY_CARD, hand[round % 11]}) {
      bool laid = false;
      const int expected = BruteForce(hand, table, must, laid);
      scored += expected > 0;
      ai.ResetSearch();
      EXPECT_EQ(ai.SearchMelds(hand.data(), 11, must), expected) << "round " << round;
      if (ai.GetBestPoints() > 0 && must != EMPTY_CARD) {
        bool melded = false;
        for (const RummyMove& move : ai.GetBestPlan()) melded |= move.card == must;
        EXPECT_TRUE(melded) << "round " << round;
      }
    }
  }
  EXPECT_GT(scored, 60) << "most hands lay something out";
}
