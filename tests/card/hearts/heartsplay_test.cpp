// The rules of the play: legal cards and their reasons, tricks, passing and
// what the table has shown.
#include <gtest/gtest.h>

#include "tests/card/hearts/heartstesting.h"

namespace {

using heartstest::Card;
using heartstest::HeartsTest;

// Builds positions straight in the record and puts questions to the rules, with no game running.
// Hands, finished tricks and table cards come from short texts, finished tricks being written in
// seat order whoever led. Leader and trick number are set beside them, since the answers depend on
// both. Seats 0 to 3 are South, West, North and East. Misuse has to log an assertion, and several
// tests also check that proper calls log none.
struct LegalCase {
  const char* name;
  bool queenBreaks, pointsFirst, twoClubsLeads;
  int trick;
  const char* earlierTrick;  // trick 1 as led by seat 0, by seat (when trick > 1)
  int leader;
  const char* table;  // cards on the table from the leader on
  int p;
  const char* hand;
  const char* card;
  bool legal;
  // 0 for a legal card; otherwise 1 hearts not broken, 2 a suit to follow, 3 a heart on the first
  // trick, 4 the queen of spades there, 5 the two of clubs must lead.
  int reason;
  // In the cases below, true only where a hand of nothing but hearts leads one before they are
  // broken.
  bool leadReward;
};

const char* const NOTHING = "";

class HeartsLegalPlay : public HeartsTest, public ::testing::WithParamInterface<LegalCase> {};

TEST_P(HeartsLegalPlay, Reason) {
  const LegalCase& c = GetParam();
  m_oState.SetQueenBreaksHearts(c.queenBreaks);
  m_oState.SetPointsOnFirstTrick(c.pointsFirst);
  m_oState.SetTwoOfClubsLeads(c.twoClubsLeads);
  Rec().trickNumber = static_cast<int8_t>(c.trick);
  if (c.trick > 1) Trick(1, 0, c.earlierTrick);
  Rec().leader = static_cast<int8_t>(c.leader);
  std::vector<CardCode> table = heartstest::Cards(c.table);
  for (int i = 0, seat = c.leader; i < static_cast<int>(table.size()); ++i, seat = HeartsState::NextSeat(seat))
    Rec().seats[seat].cardPlayed = table[static_cast<size_t>(i)];
  Hand(c.p, c.hand);
  // Starts at a value no case expects, so a call that left the reason unwritten would fail even
  // where 0 is due.
  int reason = -1;
  EXPECT_EQ(m_oState.IsLegalPlay(c.p, Card(c.card), &reason), c.legal);
  EXPECT_EQ(reason, c.reason);
  EXPECT_EQ(m_oHooks.leadRewards, c.leadReward ? 1 : 0);
  if (c.leadReward) {
    EXPECT_EQ(m_oHooks.lastLeadRewardSeat, c.p);
  }
  EXPECT_FALSE(Asserted());
}

// The two queen cases on trick 2 hold the same cards and differ only in queenBreaks, which
// isolates that option. On the first trick 7D 4H QS must give up the diamond, yet from 4H QS
// either card may go. QS may be led from QS 2H 5H, but 3C in the hand brings reason 4 even with
// pointsFirst set. Each name becomes part of a test name, so it must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeartsLegalPlay,
    ::testing::Values(
        LegalCase{"TwoOfClubsMustLead", true, false, true, 1, NOTHING, 0, "", 0, "2C 3C 4H", "3C", false, 5, false},
        LegalCase{"TwoOfClubsLeads", true, false, true, 1, NOTHING, 0, "", 0, "2C 3C 4H", "2C", true, 0, false},
        LegalCase{"QueenFirstOnlyOverHearts", true, true, false, 1, NOTHING, 0, "", 0, "QS 2H 5H", "QS", true, 0,
                  false},
        LegalCase{"QueenFirstRefusedEvenWithPoints", true, true, false, 1, NOTHING, 0, "", 0, "QS 2H 3C", "QS", false,
                  4, false},
        LegalCase{"HeartsNotBroken", true, false, true, 2, "2C 3C 4C 5C", 0, "", 0, "3D 4H", "4H", false, 1, false},
        LegalCase{"OnlyHeartsMayLeadHearts", true, false, true, 2, "2C 3C 4C 5C", 0, "", 0, "4H 9H", "9H", true, 0,
                  true},
        LegalCase{"QueenBreaksHearts", true, false, true, 2, "2C QS 4C 5C", 0, "", 0, "3D 4H", "4H", true, 0, false},
        LegalCase{"QueenDoesNotBreakWithoutTheOption", false, false, true, 2, "2C QS 4C 5C", 0, "", 0, "3D 4H", "4H",
                  false, 1, false},
        LegalCase{"HeartsBrokenLeadsAnything", false, false, true, 2, "2C 3H 4C 5C", 0, "", 0, "3D 4H", "4H", true, 0,
                  false},
        LegalCase{"MustFollowSuit", true, false, true, 1, NOTHING, 3, "2C", 0, "5C 7D", "7D", false, 2, false},
        LegalCase{"FollowsSuit", true, false, true, 1, NOTHING, 3, "2C", 0, "5C 7D", "5C", true, 0, false},
        LegalCase{"NoHeartsOnTheFirstTrick", true, false, true, 1, NOTHING, 3, "2C", 0, "7D 4H QS", "4H", false, 3,
                  false},
        LegalCase{"NoQueenOnTheFirstTrick", true, false, true, 1, NOTHING, 3, "2C", 0, "7D 4H QS", "QS", false, 4,
                  false},
        LegalCase{"PlainDiscardOnTheFirstTrick", true, false, true, 1, NOTHING, 3, "2C", 0, "7D 4H QS", "7D", true, 0,
                  false},
        LegalCase{"AllPointsMayDiscardAHeart", true, false, true, 1, NOTHING, 3, "2C", 0, "4H QS", "4H", true, 0,
                  false},
        LegalCase{"AllPointsMayDiscardTheQueen", true, false, true, 1, NOTHING, 3, "2C", 0, "4H QS", "QS", true, 0,
                  false},
        LegalCase{"PointsAllowedOnTheFirstTrick", true, true, true, 1, NOTHING, 3, "2C", 0, "7D 4H QS", "4H", true, 0,
                  false}),
    [](const ::testing::TestParamInfo<LegalCase>& info) { return std::string(info.param.name); });

// A seat out of turn, a card not held and no card at all are mistakes of the caller: the answer is
// still a plain false, and the log gets an assertion.
TEST_F(HeartsTest, MisusedLegalityChecksAssertAndRefuse) {
  Rec().leader = 0;
  Hand(0, "2C 3C");
  Hand(1, "4C");
  EXPECT_FALSE(m_oState.IsLegalPlay(1, Card("4C")));  // not seat 1's turn
  EXPECT_FALSE(m_oState.IsLegalPlay(0, Card("AS")));  // not in the hand
  EXPECT_FALSE(m_oState.IsLegalPlay(0, EMPTY_CARD));
  EXPECT_TRUE(Asserted("Assert: false"));
}

// Cards go in by seat, not in order of play, and the leader's entry sets the suit that counts. In
// the first case seat 1 leads 5H, seat 2's KH beats it and seat 3's AS is ignored.
TEST_F(HeartsTest, TrickWinner) {
  struct Case {
    int leader;
    const char* bySeat;
    int winner;
  } cases[] = {
      {1, "2H 5H KH AS", 2},   // the ace of another suit takes nothing
      {0, "9D 2C 3S 4H", 0},   // nobody follows
      {3, "10C JC QC 9C", 2},  // the highest of the led suit
      {1, "AH 2H QS KH", 0},  // from a heart lead
  };
  for (const Case& c : cases) {
    std::vector<CardCode> cards = heartstest::Cards(c.bySeat);
    EXPECT_EQ(m_oState.GetTrickWinner(c.leader, cards.data()), c.winner) << c.bySeat;
  }
  // With no card from the leader there is no led suit, so the answer is -1 and not a seat.
  CardCode none[HEARTS_NUM_PLAYERS] = {};
  EXPECT_EQ(m_oState.GetTrickWinner(1, none), -1);
  EXPECT_TRUE(Asserted("Assert: false"));
}

TEST_F(HeartsTest, PlayingTellsEachOtherComputerSeat) {
  m_oHooks.humanSeat = 0;
  Rec().leader = 1;
  Hand(1, "2C 9H");
  m_oState.PlayCard(1, Card("2C"));
  EXPECT_EQ(m_oState.GetPlayerCardPlayed(1), Card("2C"));
  EXPECT_EQ(CountCardsOfSuit(Rec().seats[1].hand, HEARTS_HAND_SIZE, ANY_SUIT), 1);
  EXPECT_EQ(m_oHooks.playsNoted, 2);  // North and East watch; South is a person
  EXPECT_EQ(m_oState.GetNextToPlay(), 2);
  EXPECT_EQ(m_oState.GetLastToPlay(), 1);
}

TEST_F(HeartsTest, TrickResultLineTakesOnlyItsThreeFields) {
  // North leads 3C and nobody follows clubs, so North takes the queen (13) and one heart (1), 14
  // points.
  Trick(1, 2, "QS 2H 3C 5D");
  Rec().trickNumber = 2;
  std::string text;
  int points = 0;
  EXPECT_EQ(m_oState.GetTrickResult(1, &text, &points, true), 2);
  EXPECT_EQ(points, 14);
  EXPECT_EQ(text, "North led, North took 14 points");

  // A format with more places than the line has fields. Leader, winner and points fill the first
  // three %s in turn, the fourth becomes empty, %d stays as written and %% gives one percent sign.
  struct OddFormat : TableHeartsHooks {
    const char* GetString(const char*) override { return "%s %s %s %s %d 100%%"; }
  } odd;
  HeartsState state(odd, m_oRandom);
  state.m_oRecord = Rec();
  state.GetTrickResult(1, &text, nullptr, true);
  EXPECT_EQ(text, "North North 14  %d 100%");
}

TEST_F(HeartsTest, PassingSelectsExchangesAndSorts) {
  Rec().passDirection = HEARTS_PASS_ACROSS;
  for (HeartsSeat& seat : Rec().seats) seat.passDone = false;
  const char* hands[] = {"2C 3C 4C 5C", "2D 3D 4D 5D", "2H 3H 4H 5H", "2S 3S 4S 5S"};
  for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p) Hand(p, hands[p]);
  for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p) {
    std::vector<CardCode> cards = heartstest::Cards(hands[p]);
    for (int k = 0; k < 3; ++k) m_oState.SelectPassCard(p, cards[static_cast<size_t>(k + 1)]);
  }
  EXPECT_FALSE(Asserted());
  m_oState.SelectPassCard(0, Card("2C"));  // a fourth card
  m_oState.SelectPassCard(1, Card("AS"));  // not in the hand
  m_oState.SelectPassCard(1, Card("3D"));  // chosen already
  EXPECT_TRUE(Asserted("Assert: false"));
  // Choosing takes a card out of the hand, so four less three leaves 2C; the refused fourth choice
  // has not removed it.
  EXPECT_EQ(CountCardsOfSuit(Rec().seats[0].hand, HEARTS_HAND_SIZE, ANY_SUIT), 1);

  // Taking back one choice frees a place, so a seat that had three can choose again.
  m_oState.UnselectPassCard(0, Card("4C"));
  EXPECT_FALSE(m_oState.IsPassCardSelected(0, Card("4C")));
  m_oState.SelectPassCard(0, Card("4C"));
  EXPECT_TRUE(m_oState.IsPassCardSelected(0, Card("4C")));

  EXPECT_EQ(m_oState.GetPassTarget(0), 2);
  m_oState.ExchangePassedCards();
  // North gets South's clubs and sorts them in front of its own heart.
  std::string north;
  for (CardCode card : Rec().seats[2].hand)
    if (card) north += HeartsCardText(card) + " ";
  EXPECT_EQ(north, "3C 4C 5C 2H ");
  EXPECT_EQ(Rec().passedCards[0][0], Card("3C"));
  for (const HeartsSeat& seat : Rec().seats) EXPECT_TRUE(seat.passDone);
  EXPECT_TRUE(m_oState.AllHavePassed());
}

TEST_F(HeartsTest, PassTargetsAndDirectionsByMode) {
  struct Case {
    int direction, target;
  } targets[] = {{HEARTS_PASS_LEFT, 2}, {HEARTS_PASS_RIGHT, 0}, {HEARTS_PASS_ACROSS, 3}};
  for (const Case& c : targets) {
    Rec().passDirection = static_cast<int8_t>(c.direction);
    EXPECT_EQ(m_oState.GetPassTarget(1), c.target);
  }
  EXPECT_FALSE(Asserted());

  struct Mode {
    int mode;
    std::vector<int> directions;  // the first hand's, then the next four
  } modes[] = {{HEARTS_PASSING_LEFT, {0, 0, 0, 0, 0}},
               {HEARTS_PASSING_ALTERNATE, {0, 1, 2, 3, 0}},
               {HEARTS_PASSING_NEVER, {3, 3, 3, 3, 3}}};
  for (const Mode& m : modes) {
    // The mode has to stand before the first direction is chosen; NewGame leaves the direction at
    // none until ChooseFirstPassDirection sets it.
    m_oState.SetPassingMode(m.mode);
    m_oState.NewGame();
    EXPECT_EQ(Rec().passDirection, HEARTS_PASS_NONE);
    m_oState.ChooseFirstPassDirection();
    EXPECT_FALSE(Rec().firstHandPending);
    for (size_t hand = 0; hand < m.directions.size(); ++hand) {
      // The first entry belongs to the hand NewGame began, so NewHand runs from the second on.
      // Alternating gives 0, 1, 2, 3 and is back at 0 on the fifth hand.
      if (hand) m_oState.NewHand();
      EXPECT_EQ(Rec().passDirection, m.directions[hand]) << m.mode << " hand " << hand;
      for (const HeartsSeat& seat : Rec().seats)
        EXPECT_EQ(seat.passDone, m.directions[hand] == HEARTS_PASS_NONE) << m.mode << " hand " << hand;
    }
  }
}

// A void is inferred in two ways: a seat that fails to follow has none of the led suit, and a seat
// that leads a heart while hearts are unbroken can hold nothing else, which shows three voids at
// once.
TEST_F(HeartsTest, VoidsShownByFollowingAndByLeadingHearts) {
  Trick(1, 0, "2C 3D 4C 5C");  // West shows no clubs
  Rec().trickNumber = 2;
  Rec().leader = 2;
  Played(2, "7H");  // North leads a heart before they are broken
  EXPECT_TRUE(m_oState.IsKnownVoid(1, CLUBS));
  EXPECT_FALSE(m_oState.IsKnownVoid(1, DIAMONDS));
  for (int suit : {CLUBS, DIAMONDS, SPADES}) EXPECT_TRUE(m_oState.IsKnownVoid(2, suit)) << suit;
  EXPECT_FALSE(m_oState.IsKnownVoid(2, HEARTS));
  // Here the trick comes first and the seat second, and only finished tricks may be asked about.
  EXPECT_TRUE(m_oState.IsKnownVoidBy(1, 1, CLUBS));
  EXPECT_FALSE(m_oState.IsKnownVoidBy(1, 2, CLUBS));  // the lead was after trick 1
  EXPECT_FALSE(Asserted());
  EXPECT_FALSE(m_oState.IsKnownVoidBy(2, 1, CLUBS));  // trick 2 is still in play
  EXPECT_TRUE(Asserted("Assert: false"));

  // Once hearts are broken a heart lead shows nothing.
  Trick(2, 1, "2H 3H 4H 5H");
  // Trick 2 is now a heart trick led by West to which North followed, so it no longer shows North
  // short of clubs; West's failure to follow on trick 1 still counts.
  Rec().trickNumber = 3;
  EXPECT_FALSE(m_oState.IsKnownVoid(2, CLUBS));
  EXPECT_TRUE(m_oState.CannotHoldSuit(1, CLUBS));
}

TEST_F(HeartsTest, WhatTheTableHasShown) {
  Trick(1, 0, "2C 3C 4C 5C");
  Trick(2, 3, "9H 2D 3D QH");
  Rec().trickNumber = 3;
  EXPECT_TRUE(m_oState.HasBeenPlayed(QUEEN, HEARTS));
  EXPECT_FALSE(m_oState.HasBeenPlayed(QUEEN, SPADES));
  EXPECT_EQ(m_oState.CountPlayedOfSuit(CLUBS), 4);
  EXPECT_EQ(m_oState.CountPlayedInRange(HEARTS, 10, 14), 1);
  EXPECT_EQ(m_oState.GetPointsTaken(3, false), 2);
  EXPECT_TRUE(m_oState.NobodyElseHasPoints(3));
  EXPECT_FALSE(m_oState.NobodyElseHasPoints(0));
  EXPECT_TRUE(m_oState.AreHeartsBroken(false));
  EXPECT_EQ(m_oState.GetTrickOfCard(Card("QH")), 2);

  // Starts as a real seat, so the -1 below proves that a false answer writes it too.
  int seat = 0;
  EXPECT_FALSE(m_oState.IsMoonThreat(&seat));
  EXPECT_EQ(seat, -1);
  Trick(3, 3, "JH 10H 8H AH");
  Trick(4, 3, "2H 3H 4H KH");  // East has ten points, the queen of spades is out
  Rec().trickNumber = 5;
  EXPECT_TRUE(m_oState.IsMoonThreat(&seat));
  EXPECT_EQ(seat, 3);

  // West's KS beats North's QS, so the queen goes to West as the trick stands, with East and South
  // still to play.
  Rec().leader = 1;
  Played(1, "KS");
  Played(2, "QS");
  EXPECT_TRUE(m_oState.CurrentTrickGivesQueen(1));
  EXPECT_FALSE(m_oState.CurrentTrickGivesQueen(2));
}

// A claim needs the option on, the lead, a trick from 6 to 12 and cards that nobody can beat in
// their own suit. Clubs and diamonds elsewhere do not matter, since a seat that keeps winning
// chooses every suit led.
TEST_F(HeartsTest, ClaimsOnlyOnTricksSixToTwelve) {
  m_oState.SetAllowFinishEarly(true);
  Rec().leader = 0;
  Hand(0, "AS KS AH");
  Hand(1, "2S 3H 4C");
  Hand(2, "5D 6D 7D");
  Hand(3, "QS 9C 2H");
  for (auto [trick, claim] : {std::pair{5, false}, {6, true}, {12, true}, {13, false}}) {
    Rec().trickNumber = static_cast<int8_t>(trick);
    EXPECT_EQ(m_oState.CanClaimTricks(0), claim) << trick;
  }
  EXPECT_FALSE(m_oState.CanClaimTricks(1));  // not the leader
  Hand(1, "2S 3H AC");
  Rec().trickNumber = 8;
  EXPECT_TRUE(m_oState.CanClaimTricks(0));  // West's ace is no threat to a spade or heart
  Hand(3, "QS 9C 2H KH");
  EXPECT_TRUE(m_oState.CanClaimTricks(0));
  Hand(0, "AS KS QH");
  EXPECT_FALSE(m_oState.CanClaimTricks(0));  // East's king takes the queen
  // These cards were accepted on this trick before, so the refusal comes from the option alone.
  m_oState.SetAllowFinishEarly(false);
  Hand(0, "AS KS AH");
  EXPECT_FALSE(m_oState.CanClaimTricks(0));
}

// North's cards win the three tricks left, so North leads each one. On trick 11 South and West
// follow KD with 4D and 5D, while East, without diamonds, gives its first card, 4C. East then
// follows AH with 6H and has only 7C left for AS.
TEST_F(HeartsTest, ClaimPlaysTheRestByTheRules) {
  Rec().trickNumber = 11;
  Rec().leader = 2;
  Hand(0, "2S 3H 4D");
  Hand(1, "5H 5D 6S");
  Hand(2, "AS KD AH");
  Hand(3, "4C 6H 7C");
  m_oState.ClaimRemainingTricks(2);
  // Diamonds first, then hearts, then spades; each seat follows if it can,
  // else plays the first card it holds.
  EXPECT_EQ(Rec().trickNumber, HEARTS_HAND_OVER);
  const char* expected[] = {"4D 5D KD 4C", "3H 5H AH 6H", "2S 6S AS 7C"};
  for (int t = 11; t <= 13; ++t) {
    EXPECT_EQ(Rec().tricks[t - 1].leader, 2);
    std::vector<CardCode> cards = heartstest::Cards(expected[t - 11]);
    for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p)
      EXPECT_EQ(Rec().tricks[t - 1].cards[p], cards[static_cast<size_t>(p)]) << "trick " << t << " seat " << p;
  }
  EXPECT_EQ(CountCardsOfSuit(Rec().seats[2].hand, HEARTS_HAND_SIZE, ANY_SUIT), 3);  // hands stay as they were
  EXPECT_FALSE(Asserted());
}

}  // namespace
