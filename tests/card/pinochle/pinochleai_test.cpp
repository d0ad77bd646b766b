// The computer player: what it knows of the other hands, its bidding, the
// meld cards it keeps back in the two-hand game and its card play, one edge
// at a time on hands given in the card notation; and that it never reads a
// hidden card.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/card/pinochle/pinochletesting.h"
#include "tools/pinochle/pinochlesim.h"

namespace {

class PinochleAITest : public PinochleTest {
 protected:
  PinochleAI& AI() {
    game.ai->SetLog([this](const char* line) { lines += line; });
    return *game.ai;
  }
  PinochlePlayer* P(int seat) { return game.players[seat].get(); }
  // The card the seat chooses, as text.
  std::string Choose(int seat) { return PinochleCardText(AI().ChooseCard(P(seat))); }
  // Marks the seat's card as shown in a meld.
  void Show(int seat, const char* text) { Card(seat, text)->meldId = 1; }

  std::string lines;
};

// --- Knowledge

TEST_F(PinochleAITest, AFailedFollowIsAVoidForEveryQuery) {
  Start(PGT_TEAMAUCTION);
  Give(0, "AC 9D");
  Give(1, "9S JS");
  Give(2, "QC KD");
  Give(3, "10C KS");
  P(1)->isVoid[CLUBS] = true;
  for (int me : {0, 2, 3}) EXPECT_TRUE(AI().IsVoid(P(1), P(me), CLUBS)) << me;
  EXPECT_EQ(AI().HighestHeld(P(1), P(0), CLUBS), -1);
}

TEST_F(PinochleAITest, EveryCardAccountedForMakesAVoidWithoutAFlag) {
  Start(PGT_TEAMAUCTION);
  Give(0, "AC 9D");
  Give(1, "9S JS");
  Give(2, "QC KD");
  Give(3, "10C KS");
  EXPECT_FALSE(AI().IsVoid(P(1), P(0), CLUBS)) << "the queen and ten of clubs are hidden";
  Show(2, "QC");
  Show(3, "10C");
  EXPECT_TRUE(AI().IsVoid(P(1), P(0), CLUBS));
  EXPECT_FALSE(P(1)->isVoid[CLUBS]);
}

// Two clubs unaccounted: the chance that neither is West's decides.
TEST_F(PinochleAITest, TwoUnaccountedCardsCountAsAVoidByTheChance) {
  struct Case {
    const char *west, *east;
    bool isVoid;
  } cases[] = {
      {"9S JS", "9H JH QH KH", true},     // West hides 2 of 10: L = 0.8, L^2 = 0.64
      {"9S JS 9H JH", "QH KH", false},    // West hides 4 of 10: L = 0.6, L^2 = 0.36
  };
  for (const Case& c : cases) {
    Start(PGT_TEAMAUCTION);
    Give(0, "AC 10C 9D");
    Give(1, c.west);
    Give(2, "KC QC 9D 10D");
    Give(3, c.east);
    EXPECT_EQ(AI().IsVoid(P(1), P(0), CLUBS), c.isVoid) << c.west;
  }
}

TEST_F(PinochleAITest, HighestHeldStaysUnderTheSeatsCap) {
  Start(PGT_TEAMAUCTION);
  Give(0, "9H");
  Give(1, "JH 9S");
  Give(2, "AH 10H QS");
  Give(3, "KS");
  EXPECT_EQ(AI().HighestHeld(P(1), P(0), HEARTS), 6) << "the ace is hidden";
  P(1)->cap[HEARTS] = 4;  // it failed to beat a king
  EXPECT_EQ(AI().HighestHeld(P(1), P(0), HEARTS), 4);
}

TEST_F(PinochleAITest, LowestNonTrumpFindsNothingInAHandOfTrumps) {
  Start(PGT_TEAMAUCTION, HEARTS);
  Give(1, "9H KH AH");
  AI().SetHand(P(1));
  EXPECT_EQ(AI().LowestNonTrump(), nullptr);
}

TEST_F(PinochleAITest, SuitOrdersAreEveryOrderOfTheFourSuits) {
  std::vector<std::vector<int>> seen;
  for (int row = 0; row < 24; ++row) {
    std::vector<int> order;
    for (int j = 1; j <= 4; ++j) order.push_back(PinochleAI::RandomSuitOrder(row, j));
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{CLUBS, DIAMONDS, HEARTS, SPADES})) << row;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), order), 0) << row;
    seen.push_back(order);
  }
}

// --- Bidding and trump

// A run in hearts, a pinochle and two aces besides, five hearts in all.
constexpr const char* kWorkedHand = "AH 10H KH QH JH QS JD AS AC 9C 9D JS";

TEST_F(PinochleAITest, TheWorkedHandValuesHeartsAt300) {
  Start(PGT_TEAMAUCTION);
  Give(1, kWorkedHand);
  EXPECT_EQ(AI().EstimateHand(P(1)), 300);
  EXPECT_EQ(P(1)->chosenTrump, HEARTS);
  EXPECT_NE(lines.find("ai: West will bid 300 with 190 in meld"), std::string::npos) << lines;
}

TEST_F(PinochleAITest, EqualSuitsGoToTheHigherSuit) {
  Start(PGT_TEAMAUCTION);
  Give(1, "AC AH 9C 9H");  // clubs and hearts 50 each (a dix and two aces)
  EXPECT_EQ(AI().EstimateHand(P(1)), 50);
  EXPECT_EQ(P(1)->chosenTrump, HEARTS);
}

TEST_F(PinochleAITest, ADoublePackHandWithoutAMarriageNamesSpadesAndPasses) {
  Start(PGT_DOUBLEPACK);
  game.highBid = 490;
  Give(1, "AC AC 10C 10C JC KC KC AD AD 10D JD JD QH QH AH 10H JS JS 10S AS");
  EXPECT_EQ(AI().EstimateHand(P(1)), 0);
  EXPECT_EQ(P(1)->chosenTrump, SPADES);
  EXPECT_EQ(AI().GetBid(P(1)), 0);
}

// West's hand is worth 300 + 50 in the partnership auction.
TEST_F(PinochleAITest, BidsFollowTheMarginOverTheHighBid) {
  struct Case {
    int highBid;
    bool opponentsPassedPartnerBid;
    int bid;
  } cases[] = {
      {340, false, 350}, {341, false, 0},                      // a value of exactly high bid + 10 bids it
      {300, true, 350},  {301, true, 0},  {200, true, 250},   // over the partner only by 50, and only +50
  };
  for (const Case& c : cases) {
    Start(PGT_TEAMAUCTION);
    Give(1, kWorkedHand);
    game.highBid = static_cast<int16_t>(c.highBid);
    if (c.opponentsPassedPartnerBid) {
      P(0)->passed = P(2)->passed = true;
      P(3)->hasBid = true;
    }
    EXPECT_EQ(AI().GetBid(P(1)), c.bid) << c.highBid;
  }
}

TEST_F(PinochleAITest, AboutHalfTheBidsWithAWideMarginJump) {
  Start(PGT_TEAMAUCTION);
  Give(1, kWorkedHand);
  game.highBid = 200;
  int jumps = 0, raises = 0;
  for (int i = 0; i < 200; ++i) {
    const int bid = AI().GetBid(P(1));
    jumps += bid == 250;
    raises += bid == 210;
  }
  EXPECT_EQ(jumps + raises, 200);
  // An even chance on the table's seeded generator (99 of 200 here); the
  // range only says "about half".
  EXPECT_GT(jumps, 70);
  EXPECT_LT(jumps, 130);
}

// --- Meld keeping (two-hand game, hearts trump)

class PinochleAIKeepTest : public PinochleAITest {
 protected:
  void StartTwoHand(const char* mine, const char* theirs = "") {
    Start(PGT_TWOHANDPINOCHLE, HEARTS);
    game.deck->SetTopCard(-1);  // the stock is drawn out
    Give(1, mine);
    if (*theirs) Give(0, theirs);
  }
  std::string Kept() {
    std::string text;
    for (const PinochleCard* c : P(1)->hand->Cards())
      if (c->keep) text += (text.empty() ? "" : " ") + PinochleCardText(c);
    return text;
  }
};

TEST_F(PinochleAIKeepTest, AReadyRunKeepsItsFiveCards) {
  StartTwoHand("AH 10H KH QH JH 9C");
  EXPECT_EQ(AI().MarkMeldsToKeep(P(1)), 150);
  EXPECT_EQ(Kept(), "JH QH KH 10H AH");
  StartTwoHand("AH 10H KH QH JH AS AC AD");
  EXPECT_EQ(AI().MarkMeldsToKeep(P(1)), 150) << "the run comes before aces around";
}

TEST_F(PinochleAIKeepTest, AMeldedRoyalMarriageWithAceTenAndJackFreeReports110) {
  StartTwoHand("AH 10H KH QH JH 9C");
  for (const char* text : {"KH", "QH"}) {
    Card(1, text)->meldId = 1;
    Card(1, text)->SetUsed(PIN_SEQUENCE, true);
  }
  P(1)->AddMeld(mtRoyalMarriage, HEARTS, true);
  EXPECT_EQ(AI().MarkMeldsToKeep(P(1)), 110);
  EXPECT_EQ(Kept(), "JH QH KH 10H AH");
}

TEST_F(PinochleAIKeepTest, ArroundsAndMarriagesAreKeptOnlyWithSpareLowCards) {
  // The run and the pinochle keep every ten and jack; a nine is spare.
  StartTwoHand("AH 10H KH QH JH QS JD KC QC");
  AI().KeepForLaterMelds(P(1));
  EXPECT_FALSE(Card(1, "KC")->keep);
  StartTwoHand("AH 10H KH QH JH QS JD KC QC 9S");
  AI().KeepForLaterMelds(P(1));
  EXPECT_TRUE(Card(1, "KC")->keep && Card(1, "QC")->keep);
}

TEST_F(PinochleAIKeepTest, APinochleStaysPossibleFromTheOpponentsUnmeldedJack) {
  StartTwoHand("QS 9C", "JD 9S");
  EXPECT_TRUE(AI().CanStillMakePinochle(P(1)));
  Show(0, "JD");
  EXPECT_FALSE(AI().CanStillMakePinochle(P(1))) << "a melded jack does not count";
}

// --- Card play

TEST_F(PinochleAITest, APersonsPartnerPlaysExpertAtTheBeginnerSetting) {
  Start(PGT_TEAMAUCTION, HEARTS);
  game.SetSkillLevel(1);
  Give(0, "9S");
  Give(1, "KC 9D");
  Give(2, "AC 9C JD");
  Give(3, "KS QS");
  game.leader = 2;
  Choose(2);
  EXPECT_NE(lines.find("ai: 0) "), std::string::npos) << "North partners the person";
  lines.clear();
  game.leader = 1;
  Choose(1);
  EXPECT_EQ(lines.find("ai: 0) "), std::string::npos) << "West keeps the setting:\n" << lines;
}

TEST_F(PinochleAITest, ALoneCardPlaysWithoutARule) {
  Start(PGT_TEAMAUCTION, HEARTS);
  game.SetSkillLevel(3);
  Give(1, "9C");
  game.leader = 1;
  EXPECT_EQ(Choose(1), "9C");
  EXPECT_EQ(lines, "");
}

// West holds four of the six hearts in play with the ace.
TEST_F(PinochleAITest, ExpertLeadsTheTopTrumpWithAMajority) {
  for (bool opponentsOut : {false, true}) {
    Start(PGT_TEAMAUCTION, HEARTS);
    game.SetSkillLevel(3);
    Give(1, "AH 10H KH QH 9C 9D");
    Give(0, opponentsOut ? "9S JS" : "9H JH");
    Give(2, "10S QS");
    Give(3, opponentsOut ? "9H JH" : "AS KS");
    if (opponentsOut) P(0)->isVoid[HEARTS] = P(2)->isVoid[HEARTS] = true;
    game.leader = 1;
    const std::string card = Choose(1);
    if (opponentsOut) EXPECT_NE(card, "AH") << lines;
    else EXPECT_EQ(card, "AH") << lines;
  }
}

TEST_F(PinochleAITest, ExpertLeadsALoneSideAceOnlyWhenSafe) {
  for (bool safe : {true, false}) {
    Start(PGT_TEAMAUCTION, HEARTS);
    game.SetSkillLevel(3);
    Give(1, "AC 9D 9D JS");
    Give(0, "KC 9H");
    Give(2, "QH QS");
    Give(3, "10D KS");
    if (safe) P(0)->isVoid[HEARTS] = P(2)->isVoid[HEARTS] = true;
    else P(2)->isVoid[CLUBS] = true;  // and North may hold a trump
    game.leader = 1;
    const std::string card = Choose(1);
    if (safe) EXPECT_EQ(card, "AC") << lines;
    else EXPECT_NE(card, "AC") << lines;
  }
}

TEST_F(PinochleAITest, FourthSeatBeatsItsPartnersKingWithATen) {
  for (int skill : {2, 3}) {
    Start(PGT_TEAMAUCTION, HEARTS);
    game.SetSkillLevel(skill);
    Give(0, "9C 9S");
    Give(1, "KC 9S");
    Give(2, "QC JS");
    Give(3, "AC 10C 9D");
    game.leader = 0;
    Play(0, "9C");
    Play(1, "KC");
    Play(2, "QC");
    EXPECT_EQ(Choose(3), "10C") << skill;
  }
}

TEST_F(PinochleAITest, ThirdSeatThrowsACounterOnItsPartnersAce) {
  struct Case {
    const char *hand, *card;
  } cases[] = {{"KC 10C AC 9D", "KC"}, {"AC JC 9D", "JC"}, {"AC 9D", "AC"}};
  for (const Case& c : cases) {
    Start(PGT_TEAMAUCTION, HEARTS);
    game.SetSkillLevel(2);
    Give(1, "AC QS");
    Give(2, "9C QD");
    Give(3, c.hand);
    Give(0, "9S KS");
    game.leader = 1;
    Play(1, "AC");
    Play(2, "9C");
    EXPECT_EQ(Choose(3), c.card) << c.hand;
  }
}

// North trumped West's club: East must overtrump. The beginner's rule throws
// its lowest trump; that card is replaced by the weakest legal one before the
// flow's check would have to.
TEST_F(PinochleAITest, ALowTrumpThatMustOvertrumpIsReplacedByALegalOne) {
  for (int skill : {1, 3}) {
    Start(PGT_TEAMAUCTION, HEARTS);
    game.SetSkillLevel(skill);
    Give(0, "KS QD");
    Give(1, "9C 9D");
    Give(2, "JH 9S");
    Give(3, "9H KH QS");
    game.leader = 1;
    Play(1, "9C");
    Play(2, "JH");
    game.ai->rulesRepaired = 0;
    EXPECT_EQ(Choose(3), "KH") << skill;
    EXPECT_EQ(game.ai->rulesRepaired, skill == 1 ? 1 : 0) << skill;
  }
}

TEST_F(PinochleAIKeepTest, TheLastStockTrickLeadsTheTopTrumpOnlyForAMeld) {
  struct Case {
    const char *hand, *card;
  } cases[] = {{"AH 9C KC QC JS", "AH"}, {"AH 9C KC JD JS", "9C"}};
  for (const Case& c : cases) {
    StartTwoHand(c.hand, "10H 9D");
    game.SetSkillLevel(3);
    game.trickNumber = 12;
    game.leader = 1;
    EXPECT_EQ(Choose(1), c.card) << c.hand;
    EXPECT_EQ(Kept(), "") << "keep marks never outlast a decision";
  }
}

TEST_F(PinochleAIKeepTest, TheStockFollowKeepsNoMarks) {
  for (int skill : {2, 3}) {
    StartTwoHand("AH 10H KH QH JH QS JD 9C", "9D 9S");
    game.SetSkillLevel(skill);
    game.trickNumber = 3;
    game.leader = 0;
    Play(0, "9D");
    Choose(1);
    EXPECT_EQ(Kept(), "") << skill;
  }
}

TEST_F(PinochleAIKeepTest, AStockFollowWithNothingToMeldBeatsANineCheaply) {
  struct Case {
    const char *hand, *card;
  } cases[] = {{"JD KD 9C", "JD"}, {"AD 9C KS", "9C"}, {"9H 10H JS", "JS"}};
  for (const Case& c : cases) {
    StartTwoHand(c.hand, "9D 9S");
    game.SetSkillLevel(3);
    game.trickNumber = 10;
    game.leader = 0;
    Play(0, "9D");
    EXPECT_EQ(Choose(1), c.card) << c.hand;
  }
}

TEST_F(PinochleAIKeepTest, TwoCardEndgameLeadsTheCardThatDrawsTheTrump) {
  // Clubs draw the opponent's only trump; the ace of spades then wins.
  StartTwoHand("9C AS", "9H 10S");
  game.SetSkillLevel(3);
  game.trickNumber = 23;
  game.leader = 1;
  EXPECT_EQ(Choose(1), "9C") << lines;
}

TEST_F(PinochleAITest, FourHandedLeadsATopSideCardOnlyWhenNobodyCanTrump) {
  for (bool northMayTrump : {false, true}) {
    Start(PGT_FOURHANDPINOCHLE, HEARTS);
    game.SetSkillLevel(3);
    Give(1, "AC 9D 9S");
    Give(2, "9H JH 9C");
    Give(3, "KC QD 10S");
    Give(0, "JC JD JS");
    if (northMayTrump) P(2)->isVoid[CLUBS] = true;
    game.leader = 1;
    const std::string card = Choose(1);
    if (northMayTrump) EXPECT_NE(card, "AC") << lines;
    else EXPECT_EQ(card, "AC") << lines;
  }
}

// --- Privacy

// Moves one unmelded card each way between two hands.
void SwapCards(PinochleCard* a, PinochleCard* b) {
  PinochlePlayer* pa = a->owner;
  PinochlePlayer* pb = b->owner;
  pa->hand->RemoveCard(a);
  pb->hand->RemoveCard(b);
  a->owner = pb;
  b->owner = pa;
  pa->hand->AddSorted(b);
  pb->hand->AddSorted(a);
}

// At every card decision of seeded games, moving hidden cards between two
// other seats (their sizes kept) never changes the card chosen.
TEST(PinochleAIPrivacyTest, HiddenCardsOfOtherSeatsNeverChangeADecision) {
  int decisions = 0;
  for (int type : {PGT_TEAMAUCTION, PGT_TEAMPINOCHLE, PGT_FOURHANDPINOCHLE}) {
    PinochleFlowSim sim(type, 40u + static_cast<uint32_t>(type), nullptr, 3);
    PinochleGame& g = sim.Game();
    for (int steps = 0; steps < 20000 && sim.GamesFinished() == 0 && sim.Step(); ++steps) {
      PinochlePlayer* me = sim.SeatToPlay();
      if (!me || me->hand->Count() < 2) continue;
      auto choose = [&] {
        PinochleAI fresh(g);  // the same suit orders each time
        fresh.SetLog(nullptr);
        return PinochleCardText(fresh.ChooseCard(me));
      };
      const std::string before = choose();
      const PinochlePlayer* a = g.GetPlayer((me->seat + 1) % 4);
      const PinochlePlayer* b = g.GetPlayer((me->seat + 2) % 4);
      std::vector<std::pair<PinochleCard*, PinochleCard*>> swaps;
      for (PinochleCard* x : a->hand->Cards())
        for (PinochleCard* y : b->hand->Cards())
          if (x->meldId == 0 && y->meldId == 0 && (x->rank != y->rank || x->suit != y->suit) && swaps.size() < 3 &&
              std::none_of(swaps.begin(), swaps.end(), [&](const auto& s) { return s.first == x || s.second == y; }))
            swaps.emplace_back(x, y);
      if (swaps.empty()) continue;
      for (auto& [x, y] : swaps) SwapCards(x, y);
      EXPECT_EQ(choose(), before) << "type " << type << " trick " << g.trickNumber << " seat " << me->seat;
      for (auto& [x, y] : swaps) SwapCards(y, x);
      ++decisions;
    }
  }
  EXPECT_GT(decisions, 60);
}

}  // namespace
