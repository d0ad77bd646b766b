// The Pitch computer player: its counting against exact combinatorics, its
// bids at each skill with the generator's draws forced, its imperfect memory,
// the lead and follow rules the table relies on, its remarks, and what it
// does with a seat it was not given or a preferred suit it lost.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "tests/card/pitch/pitchtesting.h"

namespace {

using cardtest::Card;
using pitchtest::CountAsserts;
using pitchtest::PitchTable;

class PitchPlayer : public PitchTable {
 protected:
  // A trick in play: trump, the bidder and its bid, the leader and the cards
  // on the table from the leader round.
  void Trick(int trick, int trump, int bidder, int bid, int leader, std::initializer_list<const char*> table) {
    state.NewGame();
    state.SetTrickNumber(trick);
    state.live.m_cTrump = static_cast<int8_t>(trump);
    for (int seat = 0; seat < 4; ++seat) state.live.m_aPlayer[seat].cBid = static_cast<int8_t>(seat == bidder ? bid : 0);
    state.live.m_cLeader = static_cast<int8_t>(leader);
    int seat = leader;
    for (const char* card : table) {
      state.live.m_aPlayer[seat].wCardPlayed = Card(card);
      seat = PitchState::NextSeat(seat);
    }
  }
};

// n choose k, exactly.
uint64_t Choose(int n, int k) {
  static uint64_t table[53][53] = {};
  if (table[0][0] == 0)
    for (int i = 0; i <= 52; ++i) {
      table[i][0] = 1;
      for (int j = 1; j <= i; ++j) table[i][j] = table[i - 1][j - 1] + (j <= i - 1 ? table[i - 1][j] : 0);
    }
  return k < 0 || k > n ? 0 : table[n][k];
}

TEST_F(PitchPlayer, ProbNoneOutIsTheHypergeometricChance) {
  struct Case {
    int tricks;      // tricks played before the question
    int voidSuit;    // North has shown out of it (0: nobody)
    int unseen, others;
  };
  // West asks: 46 cards unseen in the bidding, 18 of them in the other hands;
  // after a trick 43 and 15; a seat void in the suit takes its hand out of both.
  const Case cases[] = {{0, 0, 46, 18}, {1, 0, 43, 15}, {1, SPADES, 38, 10}};
  for (const Case& c : cases) {
    DealFixed(3);
    if (c.tricks) {
      Bid({0, 2, 0, 0});
      Play({"JH", "AH", "KH", "2C"});
      state.TakeTrick(2);
      state.ClearTrick();
    }
    state.live.m_aPlayer[2].abVoid[SPADES] = c.voidSuit == SPADES;
    ai.Setup(1, 3);
    for (int suit : {0, CLUBS, SPADES})
      for (int count = 0; count <= 12; ++count) {
        const bool excluded = suit == c.voidSuit && suit != 0;
        const int unseen = excluded ? c.unseen : c.unseen + (c.voidSuit ? 5 : 0);
        const int others = excluded ? c.others : c.others + (c.voidSuit ? 5 : 0);
        const double exact =
            static_cast<double>(Choose(unseen - count, others)) / static_cast<double>(Choose(unseen, others));
        EXPECT_NEAR(ai.ProbNoneOut(count, suit), exact, 1e-12) << "count " << count << ", suit " << suit;
      }
  }
  EXPECT_EQ(PitchAI::C(2), 15);
  EXPECT_EQ(PitchAI::Q(2), 60);
}

TEST_F(PitchPlayer, BidsFromTheEstimateBySkill) {
  struct Case {
    int skill;
    const char* west;
    double estimate;
    int bid;
  };
  // West bids first, nobody has bid; draws of 25, 9 and 5 are forced to 1
  // (no bolder set, no lower bid).
  const Case cases[] = {
      {3, "AH KH QH JH AS KD", 3.98, 4},  // a suit headed by its king
      {3, "AH KH QH AS KS AD", 3.98, 5},
      {3, "AH KH QH AS KS AD", 3.97, 4},
      {2, "KH QH JH KS QS AD", 3.96, 4},  // two king-headed suits
      {2, "AH KH QH KS QS AD", 3.96, 5},
      {2, "AH KH QH QS JS AD", 3.96, 4},  // a suit headed below the king
      {2, "AH KH QH AS KS AD", 1.80, 0},
      {1, "AH KH QH AS KS AD", 1.91, 2},
      {1, "AH KH QH AS KS AD", 3.94, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "skill " << c.skill << ", " << c.west << ", " << c.estimate);
    DealFixed(0);
    Hand(1, c.west);
    random.SetDefault(1);
    ai.Setup(1, c.skill);
    EXPECT_EQ(ai.BidForEstimate(c.estimate), c.bid);
  }
}

TEST_F(PitchPlayer, ABoldDrawOrALowerBidTurnsOnTheGenerator) {
  DealFixed(0);
  ai.Setup(1, 2);
  random.Force(25, {0});
  EXPECT_EQ(ai.BidForEstimate(2.6), 3) << "an intermediate's bolder set";
  ai.Setup(1, 1);
  random.Force(9, {1});
  random.Force(5, {0});
  EXPECT_EQ(ai.BidForEstimate(2.0), 0) << "a beginner's bid of 2 falls to a pass";
}

TEST_F(PitchPlayer, TheLastBidderTakesTheLowestBidThatWins) {
  // East deals and bids last, over South's 2.
  for (int skill : {2, 3}) {
    DealFixed(3);
    Bid({2, 0, 0});
    random.SetDefault(1);
    ai.Setup(3, skill);
    EXPECT_EQ(ai.BidForEstimate(3.7), 3) << "skill " << skill;
  }
  DealFixed(3);
  Bid({2, 0, 0});
  random.SetDefault(1);
  ai.Setup(3, 1);
  EXPECT_EQ(ai.BidForEstimate(3.8), 4) << "a beginner's bid is final";
}

TEST_F(PitchPlayer, AThreateningHighBidderIsOvercalled) {
  struct Case {
    int southScore;
    double estimate;
    int forcedThree;
    int bid;
  };
  // South bid 2 with 11 to win; West, an intermediate, is worth a bid of 2.
  const Case cases[] = {{9, 2.7, 1, 3}, {0, 2.7, 1, 0}, {9, 2.6, 0, 3}, {9, 2.6, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "South at " << c.southScore << ", " << c.estimate);
    random.Clear();
    DealFixed(3);
    state.live.m_aPlayer[0].cScore = static_cast<int8_t>(c.southScore);
    Bid({2});
    random.SetDefault(1);
    random.Force(3, {static_cast<uint32_t>(c.forcedThree)});
    ai.Setup(1, 2);
    EXPECT_EQ(ai.BidForEstimate(c.estimate), c.bid);
  }
}

TEST_F(PitchPlayer, ChooseBidLogsItsEstimatesAndRemembersTheSuit) {
  DealFixed(3);
  Bid({0});
  const size_t logged = host::Headless().DebugText().size();
  const int bid = ai.ChooseBid(1, 3);
  EXPECT_TRUE(state.IsValidBid(bid));
  EXPECT_NE(host::Headless().DebugText().find("Bid Sum: ", logged), std::string::npos);
  EXPECT_NE(host::Headless().DebugText().find("jack prob: ", logged), std::string::npos);
  EXPECT_GE(ai.m_anPreferredSuit[1], CLUBS);
  EXPECT_GT(ai.CountOwnOfSuit(ai.m_anPreferredSuit[1]), 0);
  EXPECT_GT(ai.Jack(HEARTS), 0.0);
  EXPECT_EQ(ai.Jack(SPADES), 0.0);
}

TEST_F(PitchPlayer, ComputersPlayAsExpertsOnceAnotherComputerHasTheBid) {
  DealFixed(3);
  EXPECT_FALSE(ai.PlaysAsExpert(2));
  Bid({0, 2, 0, 0});
  EXPECT_TRUE(ai.PlaysAsExpert(2));
  EXPECT_TRUE(ai.PlaysAsExpert(3));
  EXPECT_FALSE(ai.PlaysAsExpert(1)) << "the bidder plays at its own skill";
  ai.Setup(2, 1);
  EXPECT_TRUE(ai.IsExpert());
  DealFixed(3);
  Bid({2, 0, 0, 0});
  EXPECT_FALSE(ai.PlaysAsExpert(2)) << "a person has the bid";
}

// West judges North (void in clubs) and East (not), and whether a card
// below the five of trump is gone (East took the three).
TEST_F(PitchPlayer, MemoryOfVoidsAndCardsGoneFollowsTheSkill) {
  Trick(3, HEARTS, 0, 2, 1, {});
  state.live.m_aPlayer[2].abVoid[CLUBS] = 1;
  Taken(3, "3H 4C 5C 6C");
  // An expert knows, without a guess.
  ai.Setup(1, 3);
  int before = random.draws;
  EXPECT_TRUE(ai.KnowsVoid(2, CLUBS));
  EXPECT_FALSE(ai.KnowsVoid(3, CLUBS));
  EXPECT_TRUE(ai.IsLowerCardGone(Card("5H")));
  EXPECT_EQ(random.draws, before);
  // A beginner flips a coin for every void, and two times in three for a card.
  ai.Setup(1, 1);
  EXPECT_TRUE(ai.IsBeginner());
  random.Force(2, {0, 1});
  EXPECT_FALSE(ai.KnowsVoid(2, CLUBS));
  EXPECT_TRUE(ai.KnowsVoid(3, CLUBS));
  random.Force(3, {1, 0});
  random.Force(2, {0});
  EXPECT_FALSE(ai.IsLowerCardGone(Card("5H")));
  EXPECT_TRUE(ai.IsLowerCardGone(Card("5H")));
  // An intermediate guesses one time in four.
  ai.Setup(1, 2);
  random.Force(4, {1, 0, 0, 1});
  random.Force(2, {1, 0});
  EXPECT_TRUE(ai.KnowsVoid(2, CLUBS));
  EXPECT_TRUE(ai.KnowsVoid(3, CLUBS));
  EXPECT_FALSE(ai.IsLowerCardGone(Card("5H")));
  EXPECT_TRUE(ai.IsLowerCardGone(Card("5H")));
  // Nothing lies below a two: no guess at any skill.
  ai.Setup(1, 1);
  before = random.draws;
  EXPECT_FALSE(ai.IsLowerCardGone(Card("2H")));
  EXPECT_EQ(random.draws, before);
}

TEST_F(PitchPlayer, ASingleValidCardIsPlayedWithoutARule) {
  Trick(2, HEARTS, 3, 2, 3, {"5C"});
  Hand(0, "7C 9S 2D");
  const int before = random.draws;
  EXPECT_EQ(ai.ChooseCard(0, 1), Card("7C"));
  EXPECT_EQ(random.draws, before);
}

TEST_F(PitchPlayer, TheBiddersFirstLeadNamesItsPreferredSuit) {
  DealFixed(3);
  Bid({0, 2, 0, 0});
  ai.m_anPreferredSuit[1] = SPADES;
  const CardCode card = ai.ChooseCard(1, 3);
  EXPECT_EQ(GetSuit(card), SPADES);
  state.PlayCard(1, card, true);
  EXPECT_EQ(state.GetTrump(), SPADES);
  EXPECT_EQ(state.live.m_nEventKind, PITCH_EVENT_TRUMP_NAMED);
}

// A restored game knows no preferred suit: the first lead finds one the hand
// holds from the estimates, and the bid stays.
TEST_F(PitchPlayer, ALostOrUnheldPreferredSuitIsFoundAgain) {
  for (int lost : {0, CLUBS}) {
    DealFixed(3);
    Bid({0, 2, 0, 0});
    ai.m_anPreferredSuit[1] = lost;
    const CardCode card = ai.ChooseCard(1, 3);
    EXPECT_NE(ai.m_anPreferredSuit[1], lost);
    EXPECT_EQ(GetSuit(card), ai.m_anPreferredSuit[1]);
    EXPECT_EQ(state.GetBid(1), 2);
  }
}

TEST_F(PitchPlayer, WithTheTrumpJackOnTheTableATrumpHolderPlaysItsHighestTrump) {
  Trick(2, HEARTS, 3, 2, 3, {"JH"});
  Hand(0, "3H 8H KH 4C 5D");
  EXPECT_EQ(ai.ChooseCard(0, 2), Card("KH"));
}

TEST_F(PitchPlayer, ADefenderWithTwoSideCardsLeadsItsHighSideCard) {
  Trick(5, HEARTS, 2, 2, 1, {});
  Hand(1, "4C KD");
  EXPECT_EQ(ai.ChooseCard(1, 2), Card("KD"));
  Hand(1, "4C QH");
  EXPECT_EQ(ai.ChooseCard(1, 2), Card("QH")) << "a top trump goes first";
}

TEST_F(PitchPlayer, RemarksByEvent) {
  struct Case {
    const char* what;
    int kind, seat;
    std::function<void()> setUp;
    bool says;
    int speaker, situation, alternative;
    double importance;
  };
  auto over = [this](std::array<int, 4> bids, std::array<const char*, 4> taken) { Over(HEARTS, bids, taken); };
  const Case cases[] = {
      {"a computer's bid", 0, 1, [&] { DealFixed(3); Bid({0, 3}); }, true, 1, 1110, -1, 1},
      {"the person's pass", 0, 0, [&] { DealFixed(3); Bid({0}); }, true, 0, 1084, -1, 1},
      {"a silent person", 0, 0, [&] { DealFixed(3); Bid({0}); hooks.speaks[0] = false; }, false, -1, -1, -1, 1},
      {"no seat", 0, -1, [&] { DealFixed(3); Bid({0}); }, false, -1, -1, -1, 1},
      {"all passed", 1, -1, [&] { DealFixed(3); Bid({0, 0, 0, 0}); }, true, 2, 1107, -1, 1},
      {"trump named", 2, 2, [&] { Trick(1, HEARTS, 2, 2, 2, {"4H"}); }, true, 2, 1067, -1, 0.5},
      {"a computer set", 3, 1, [&] { over({0, 3, 0, 0}, {"", "AH 2H 3C 4C", "JH 10C 5C 6C", ""}); }, true, 1, 1076, 1046, 1},
      {"the person set", 3, 0, [&] { over({3, 0, 0, 0}, {"AH 2H 3C 4C", "", "JH 10C 5C 6C", ""}); }, true, 2, 1156, 1047, 1},
      {"a computer made it", 4, 1, [&] { over({0, 2, 0, 0}, {"", "AH 2H 3C 4C", "JH 10C 5C 6C", ""}); }, true, 1, 1081, 1063, 1},
      {"a ten in the trick", 5, 1, [&] { Trick(3, HEARTS, 2, 2, 0, {"3C", "10C", "5C", "6C"}); }, true, 1, 1063, -1, 0.25},
      {"two tens", 5, 1, [&] { Trick(3, HEARTS, 2, 2, 0, {"3C", "10C", "10D", "6C"}); }, true, 1, 1063, -1, 0.75},
      {"a trick against the person's smudge", 5, 1, [&] { Trick(3, HEARTS, 0, PITCH_SMUDGE, 0, {"3C", "4C", "5C", "6C"}); },
       true, 1, 1047, -1, 1},
      {"the person won", 6, 0, [&] { state.NewGame(); state.live.m_aPlayer[0].cScore = 11; }, true, 2, 1167, -1, 1},
      {"a computer won", 6, 3, [&] { state.NewGame(); state.live.m_aPlayer[3].cScore = 11; }, true, 3, 1091, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hooks.speaks[0] = true;
    c.setUp();
    state.live.m_nEventKind = c.kind;
    state.live.m_nEventSeat = c.seat;
    // Every coin and chance says no; the random speaker is the second computer.
    random.SetDefault(1);
    PitchChat chat;
    ASSERT_EQ(ai.GetChat(c.kind, chat), c.says);
    if (!c.says) continue;
    EXPECT_EQ(chat.seat, c.speaker);
    EXPECT_EQ(chat.situation, c.situation);
    EXPECT_EQ(chat.alternativeSituation, c.alternative);
    EXPECT_DOUBLE_EQ(chat.importance, c.importance);
  }
  // The smudge is remarked on once a hand.
  PitchChat chat;
  EXPECT_TRUE(state.live.m_bSmudgeRemarked == 0);
  Trick(3, HEARTS, 0, PITCH_SMUDGE, 0, {"3C", "4C", "5C", "6C"});
  state.live.m_nEventSeat = 1;
  ai.GetChat(PITCH_EVENT_TRICK_TAKEN, chat);
  EXPECT_EQ(state.live.m_bSmudgeRemarked, 1);
  EXPECT_FALSE(ai.GetChat(PITCH_EVENT_TRICK_TAKEN, chat)) << "no point card and the smudge already remarked";
  // A made bid of 2 that took all four points, on a coin flip.
  over({0, 2, 0, 0}, {"", "AH 2H JH 10C", "3C 4C 5C 6C", ""});
  state.live.m_nEventSeat = 1;
  random.Force(2, {0});
  ASSERT_TRUE(ai.GetChat(PITCH_EVENT_BID_MADE, chat));
  EXPECT_EQ(chat.situation, 1104);
  EXPECT_EQ(chat.alternativeChance, 0.0);
}

TEST_F(PitchPlayer, ASeatOutsideTheTableOrADealerWhoMustBidIsHandledSoundly) {
  DealFixed(3);
  const size_t before = CountAsserts();
  ai.Setup(7, 2);
  EXPECT_EQ(ai.m_nSeat, 0);
  EXPECT_GT(CountAsserts(), before);
  EXPECT_FALSE(ai.KnowsVoid(9, CLUBS));
  EXPECT_FALSE(ai.IsThreat(-1));
  // A dealer who may not pass takes the lowest bid open to him.
  hooks.settings.dealerMustBid = 1;
  Bid({0, 0, 0});
  ai.Setup(3, 2);
  random.SetDefault(1);
  EXPECT_EQ(ai.BidForEstimate(0.5), 2);
}

}  // namespace
