// The computer player's hand measures, bids, contract, announcements, the
// skat discard and concession, on hands written out card by card.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "Card/skat/skatai.h"
#include "Card/skat/skatstate.h"
#include "host/host.h"
#include "kivlib/platform/random.h"
#include "tests/support/cardnotation.h"

namespace {
namespace skatai_test {

using cardtest::Card;
using cardtest::Cards;
using cardtest::Fill;

// Dealer 2, so seat 0 is forehand; the seat decided for holds the hand.
struct Table {
  // Members are initialized in the order they are declared: the state is built from the hooks and
  // the random source, and the AI from the state, so this order must stay.
  SkatHooks hooks;
  Random random{7};
  SkatState state{hooks, random};
  SkatAI ai{state};
  explicit Table(int stage = SKAT_GS_AUCTION_FM, int ramsch = SKATR_NONE) {
    SkatSettings::SetRamschVersion(hooks, ramsch);
    state.Init();
    state.SetDealer(2);
    state.SetGameStage(stage);
  }
  // The hand (and, for the matadors, its first ten as dealt), then the seat
  // is the one the measures look at.
  void Hand(int p, const char* cards, int skill = SKILL_EXPERT) {
    Fill(state.current.players[p].hand, SKAT_HAND_SLOTS, cards);
    Fill(state.current.players[p].dealtHand, SKAT_HAND_SIZE, "");
    // The copy takes slots 0 to 9, so with twelve cards the last two stay out of the dealt ten: of
    // JC 7C 8C 9C QC KC AC JS 10S 9D 8D AH, the 8D and AH are held but do not count as dealt.
    std::copy_n(state.current.players[p].hand, SKAT_HAND_SIZE, state.current.players[p].dealtHand);
    // Measures without a seat argument look at the seat set here last, so a test that lays several
    // hands must lay the deciding seat's hand last.
    ai.SetPlayer(p, skill);
  }
  // Each listed card's discard rating in seat 0's hand.
  std::map<std::string, int> Ratings(const char* cards) {
    // Cards parses the list while find and substr cut the same text into names, one per card. The
    // names must be parted by single spaces: a double one would yield an empty name and shift the
    // rest.
    std::map<std::string, int> out;
    std::string names = cards;
    size_t at = 0;
    for (CardCode c : Cards(cards)) {
      const size_t end = names.find(' ', at);
      const std::string name = names.substr(at, end == std::string::npos ? std::string::npos : end - at);
      at = end == std::string::npos ? names.size() : end + 1;
      // Ratings are kept by hand slot, so each card is looked up in all twelve. A listed card the
      // hand lacks gets no entry, and a map that expects it then differs.
      for (int i = 0; i < SKAT_HAND_SLOTS; ++i)
        if (state.current.players[0].hand[i] == c) out[name] = ai.GetRating(i);
    }
    return out;
  }
};

// Jacks are rated as a combination and not added up: JC alone gives 1.0 and JS alone 0.5, yet both
// together 2.5. Ace and ten in two suits give 5.0, not twice the 3.5 of one suit.
TEST(SkatAIMeasure, HandStrength) {
  struct Case {
    const char* hand;
    double strength;
  } cases[] = {
      {"JC JS JH JD 7C 8C 9D 7H 8H 9S", 5.0},  // four jacks alone
      {"JC 7C 8C 9D 7H 8H 9S 7S 8S 7D", 1.0},
      {"JS 7C 8C 9D 7H 8H 9S 7S 8S 7D", 0.5},
      {"JC JS 7C 8C 9D 7H 8H 9S 7S 8S", 2.5},
      {"JC JH 7C 8C 9D 7H 8H 9S 7S 8S", 2.0},
      {"JC JS JH 7C 8C 9D 7H 8H 9S 7S", 4.0},
      {"JS JH JD 7C 8C 9D 7H 8H 9S 7S", 3.5},
      {"AC 10C 7C 8D 9D 7H 8H 9S 7S 8S", 3.5},  // ace and 10 without king
      {"AC 10C KC 8D 9D 7H 8H 9S 7S 8S", 4.0},
      {"AC KC 9C 8D 9D 7H 8H 9S 7S 8S", 2.0},
      {"10C KC QC 8D 9D 7H 8H 9S 7S 8S", 1.5},
      {"KC QC 9C 8D 9D 7H 8H 9S 7S 8S", 0.5},
      {"AC 10C 7C AD 10D 7D 8H 9S 7S 8S", 5.0},  // a pattern counts once
  };
  for (const Case& c : cases) {
    Table t;
    t.Hand(0, c.hand);
    EXPECT_DOUBLE_EQ(t.ai.GetHandStrength(), c.strength) << c.hand;
  }
}

// The side value leaves out the trump suit. With TRUMPS only the jacks are trumps, so the first
// row's clubs A-10-K-7 count as a side suit; in the CLUBS rows they would not.
TEST(SkatAIMeasure, SideValueAndTrumpStrength) {
  struct Case {
    const char* hand;
    int trump;
    double side;
  } cases[] = {
      {"JC JS JH JD AC 10C KC 7C AD 7S", TRUMPS, 5.0},  // A-10-K of four, a lone ace
      {"JC JS 7C 8C 9C QC KC 10D KD QD", CLUBS, 3.5},   // 10-K-Q, two voids beside 7 trumps
      {"JC 7C 8C 9C QC AD QD 10H 7H KS", CLUBS, 1.5},   // ace with queen, 10 with another
      {"JC 7C 8C 9C AD 10D QD 8D 7D AH", CLUBS, 5.0},   // A-10-Q of five; void beside 4 trumps
      {"JC JS 7C 8C AD KD QD KH QH 9H", CLUBS, 3.0},    // A-K-Q, K-Q-9
      {"JC JS 7C 8C 9C AD KD 7H 8H 9H", CLUBS, 2.0},    // A-K, a void beside 5 trumps
  };
  for (const Case& c : cases) {
    Table t;
    t.Hand(0, c.hand);
    EXPECT_DOUBLE_EQ(t.ai.GetSideValue(c.trump), c.side) << c.hand;
  }
  Table t;
  t.Hand(0, "JC JS 7C 8C 9C AD 10D KD AH KH");
  // The first term is the number of trumps: two jacks and three clubs make 5. The diamonds A-10-K
  // add 3, the hearts A-K 1.5 and the spade void 0.5, for 10 in all.
  EXPECT_DOUBLE_EQ(t.ai.GetTrumpGameStrength(CLUBS), 5 + 3 + 1.5 + 0.5);
  t.Hand(0, "JC 7C 8C AD 10D AH 7H 7S 8S 9S");
  EXPECT_DOUBLE_EQ(t.ai.GetTrumpGameStrength(CLUBS), 3 + 2 + 1);
}

// The rows with one, two and three jacks all hold seven clubs, yet their bonus is 0, 1 and 2: the
// cap is one less than the jacks. Four jacks with five clubs get 2.5, below that cap of 3.
TEST(SkatAIMeasure, DistributionBonusCappedByJacks) {
  struct Case {
    const char* hand;
    double bonus;
  } cases[] = {
      {"JC JS 7C 8C 9C QC KC AC 10C 7D", 1.0},
      {"JC JS JH 7C 8C 9C QC KC AC 10C", 2.0},
      {"JC JS JH JD 7C 8C 9C QC KC 7D", 2.5},
      {"JC 7C 8C 9C QC KC AC 10C 9D 8D", 0.0},
  };
  for (const Case& c : cases) {
    Table t;
    t.Hand(0, c.hand);
    EXPECT_DOUBLE_EQ(t.ai.GetDistributionBonus(), c.bonus) << c.hand;
  }
}

TEST(SkatAIMeasure, BadRamschHand) {
  struct Case {
    const char* hand;
    int ramsch;
    bool bad;
  } cases[] = {
      {"JC JS 7C 8C 9C 7D 8D 7H 8H 7S", SKATR_NONE, false},
      {"JC JS 7C 8C 9C 7D 8D 7H 8H 7S", SKATR_RAMSCH, true},
      {"JC JH AC 8C 9C 7D 8D 7H 8H 7S", SKATR_SCHIEBERAMSCH, true},
      {"JC AC 7C 8C 9C 7D 8D 7H 8H 7S", SKATR_RAMSCH, false},
  };
  for (const Case& c : cases) {
    Table t(SKAT_GS_AUCTION_FM, c.ramsch);
    t.Hand(0, c.hand);
    EXPECT_EQ(t.ai.IsBadRamschHand(), c.bad) << c.hand;
  }
}

// The two answers are independent: six trumps headed by the spade jack are good yet not
// acceptable, and five with the ace but no black jack are the reverse for an expert. Rows that
// repeat a hand change only the skill.
TEST(SkatAIMeasure, GoodAndAcceptableTrumpSuits) {
  struct Case {
    const char* hand;
    int skill;
    bool good, acceptable;
  } cases[] = {
      {"JD 7C 8C 9C QC KC 10C 7D 8D 7H", SKILL_EXPERT, true, true},    // seven trumps
      {"JS 7C 8C 9C QC KC 7D 8D 7H 8H", SKILL_EXPERT, true, false},    // six, no ace or 10
      {"JD 7C 8C 9C QC KC 7D 8D 7H 8H", SKILL_EXPERT, false, false},
      {"JC 7C 8C 9C QC AD 10D AH 8H 7S", SKILL_EXPERT, true, false},   // five: side 3, no ace or 10
      {"JD 7C 8C 9C AC AD 10D AH 8H 7S", SKILL_EXPERT, false, true},   // five without a black jack
      {"JD 7C 8C 9C AC AD 10D AH 8H 7S", SKILL_POOR, true, true},
      {"JD 7C 8C AC 7D 8D 9D 7H 8H 9H", SKILL_EXPERT, false, false},   // four, only the diamond jack
      {"JD 7C 8C AC 7D 8D 9D 7H 8H 9H", SKILL_MIDDLE, false, true},
      {"JD 7C 8C 7D 8D 9D 7H 8H 9H 7S", SKILL_POOR, false, true},      // three are enough
      {"JC JS JH 7D 8D 9D 7H 8H 9H 7S", SKILL_EXPERT, false, true},    // three jacks alone
  };
  for (const Case& c : cases) {
    Table t;
    t.Hand(0, c.hand, c.skill);
    EXPECT_EQ(t.ai.IsGoodTrumpSuit(CLUBS), c.good) << c.hand << " skill " << c.skill;
    EXPECT_EQ(t.ai.IsAcceptableTrumpSuit(CLUBS), c.acceptable) << c.hand << " skill " << c.skill;
  }
}

// Seat 1 (not forehand): four top cards, side value 6 and a capped bonus of 1.
TEST(SkatAIMeasure, GrandTestBySkillAndInTheRamschGrandQuestion) {
  // The hand is enough for a poor player in the auction but not for the better two, while in the
  // Ramsch grand question all three accept it: the limit depends on the stage as well as the
  // skill.
  const char* hand = "JC JS AC 10C KC 7C AD 10D 7H 8H";
  struct Case {
    int stage, skill;
    bool grand;
  } cases[] = {
      {SKAT_GS_AUCTION_FM, SKILL_POOR, true},         {SKAT_GS_AUCTION_FM, SKILL_MIDDLE, false},
      {SKAT_GS_AUCTION_FM, SKILL_EXPERT, false},      {SKAT_GS_RAMSCH_GRAND_BID, SKILL_POOR, true},
      {SKAT_GS_RAMSCH_GRAND_BID, SKILL_MIDDLE, true}, {SKAT_GS_RAMSCH_GRAND_BID, SKILL_EXPERT, true},
  };
  for (const Case& c : cases) {
    Table t(c.stage, SKATR_RAMSCH);
    t.Hand(1, hand, c.skill);
    EXPECT_EQ(t.ai.ShouldPlayGrand(), c.grand) << "stage " << c.stage << " skill " << c.skill;
    if (c.stage == SKAT_GS_RAMSCH_GRAND_BID) {
      EXPECT_TRUE(t.ai.DecideRamschGrandBid(1, c.skill));
    }
  }
}

// In Null the ranks run 7 8 9 10 J Q K A and the jack belongs to its suit. Low cards cover higher
// ones: 7-8-9-10 is no risk, while 9-10-J-Q, just as long, gives 4.
TEST(SkatAIMeasure, NullRiskBySuitLength) {
  struct Case {
    const char* clubs;
    int risk;
  } cases[] = {
      {"", 0},
      {"7C", 0},
      {"9C", 1},
      {"9C 10C", 2},
      {"7C 8C", 0},
      {"7C JC", 1},
      {"9C 10C JC", 3},
      {"8C 10C JC", 2},
      {"7C 10C JC", 2},
      {"7C 9C QC", 1},
      {"7C 8C 10C", 0},
      {"9C 10C JC QC", 4},
      {"8C 10C JC QC", 3},
      {"7C 8C QC KC", 2},
      {"7C 8C 10C AC", 1},
      {"7C 8C 9C 10C", 0},
      {"8C 9C 10C JC QC", 5},
      {"7C 10C JC QC KC", 4},
      {"7C 8C QC KC AC", 3},
      {"7C 8C 9C 10C JC", 0},
      {"7C 8C 9C 10C AC", 2},
  };
  for (const Case& c : cases) {
    Table t;
    t.Hand(0, c.clubs);
    EXPECT_EQ(t.ai.GetNullSuitRisk(CLUBS), c.risk) << c.clubs;
  }
}

// Seat 1 declares an open null holding every club but the 7; seat 2 decides.
TEST(SkatAIMeasure, CanBeatOpenNull) {
  // The declarer shows every club except the 7, so all turns on where the 7 can lie. In the last
  // row seat 0 is known to be void in clubs and seat 2 does not hold it: only the skat is left,
  // and no defender can play it under the 8.
  struct Case {
    const char* mine;
    bool partnerVoidInClubs;
    bool beats;
  } cases[] = {
      {"7C AD KD QD AH KH QH AS KS QS", false, true},  // the 7 under the declarer's 8
      {"JH AD KD QD AH KH QH AS KS QS", false, true},  // the 7 may be the partner's
      {"JH AD KD QD AH KH QH AS KS QS", true, false},
  };
  for (const Case& c : cases) {
    Table t(SKAT_GS_PLAYING);
    t.Hand(1, "8C 9C 10C JC QC KC AC 7D 8D 9D");
    t.Hand(2, c.mine);
    t.state.SetDeclarer(1);
    t.state.SetContract(SKATCT_NULL);
    t.state.SetTrickNumber(1);
    if (c.partnerVoidInClubs) t.state.SetVoid(0, CLUBS, true, 1);
    EXPECT_EQ(t.ai.CanBeatOpenNull(), c.beats) << c.mine;
  }
}

TEST(SkatAIBid, NoBidsYetBidsTheLowestOnAnyValue) {
  Table t(SKAT_GS_NO_BIDS_YET);
  t.Hand(0, "JC JS AC 7C 8C 9C QC 7D 8D 7H");  // clubs: a value above 18
  EXPECT_GT(t.ai.GetBidValue(), 18);
  // The hand is worth more than 18, yet at this stage the bid opens at the lowest step. DecideBid
  // gets its own seat and skill, whereas the measure above ran with Hand's default of expert.
  EXPECT_EQ(t.ai.DecideBid(0, SKILL_POOR), 18);
  t.Hand(0, "9C 10C QC 9D 10D QD 9H 10H QH KS");  // no game, nor a null
  EXPECT_EQ(t.ai.DecideBid(0, SKILL_EXPERT), 0);
}

// Strength 3.5 with two black jacks: an expert bids it only while Ramsch
// waits and nobody has bid.
TEST(SkatAIBid, ExpertLowersOnlyBeforeTheFirstBidWithRamschOn) {
  const char* hand = "JC JS AC 7C 8C 9C QC KD QD KH";
  struct Case {
    int ramsch, bid;
    bool bids;
  } cases[] = {{SKATR_RAMSCH, 0, true}, {SKATR_RAMSCH, 18, false}, {SKATR_NONE, 0, false}};
  for (const Case& c : cases) {
    Table t(SKAT_GS_AUCTION_FM, c.ramsch);
    // GetBidValue depends on the standing bid, so it must be in place first; the first two rows
    // differ in nothing else.
    t.state.current.bid = c.bid;
    t.Hand(0, hand);
    EXPECT_EQ(t.ai.GetBidValue() > 0, c.bids) << c.ramsch << " " << c.bid;
  }
}

TEST(SkatAIBid, BidsOnlyOnTheLadderWithinItsValue) {
  Table t(SKAT_GS_AUCTION_FM);
  t.Hand(0, "JC JS AC 7C 8C 9C QC KC 7D 8D");
  const int value = t.ai.GetBidValue();
  ASSERT_GT(value, 30);
  t.state.SetCurrentPlayer(0);  // forehand answers: holds the bid said
  t.state.current.bid = 30;
  EXPECT_EQ(t.ai.DecideBid(0, SKILL_EXPERT), 30);
  t.state.current.bid = value;
  // The value is an inclusive limit: a bid equal to it is held, provided the number is on the
  // ladder, since a game value need not be a legal bid.
  EXPECT_EQ(t.ai.DecideBid(0, SKILL_EXPERT), SkatState::IsLegalBid(value) ? value : 0);
  t.state.current.bid = SKAT_HIGHEST_BID;
  EXPECT_EQ(t.ai.DecideBid(0, SKILL_EXPERT), 0);
}

// Grand is tried first; a suit that only ties an earlier one is not taken.
TEST(SkatAIBid, ATieKeepsTheEarlierCandidate) {
  struct Case {
    const char* hand;
    int plan, tiedSuit;
  } cases[] = {
      {"KC 8C KH 8H 9H JC JS JH JD 7S", SKATCT_CLUBS, HEARTS},
      {"QC 8C 10D 9D 8D QD JC JS JD AS", SKATCT_CLUBS, DIAMONDS},
      {"JC JS JH JD AC 10C 7C AS 10S 7S", SKATCT_GRAND, 0},
  };
  for (const Case& c : cases) {
    Table t(SKAT_GS_AUCTION_FM);
    t.Hand(0, c.hand);
    // GetBidValue also stores the contract it chose as the seat's plan, so it must run before
    // GetBidContract is read.
    const int value = t.ai.GetBidValue();
    EXPECT_EQ(t.state.GetBidContract(0), c.plan) << c.hand;
    // The rival suit must be acceptable and worth exactly as much, or the expected plan would
    // prove nothing about ties. A tiedSuit of 0 marks the Grand row, which has no rival to check.
    if (c.tiedSuit) {
      EXPECT_EQ(t.ai.GetSuitGameValue(c.tiedSuit), value) << c.hand;
      EXPECT_TRUE(t.ai.IsAcceptableTrumpSuit(c.tiedSuit)) << c.hand;
    }
  }
}

// Kontra is a defender's call and Re the declarer's reply, so the first part asks seat 2 against
// declarer 1 and the second asks seat 0 as declarer. In the Null rows for Re, exchanging only the
// 7C for the AC turns yes into no.
TEST(SkatAIKontra, NullDefenceAndRe) {
  struct Case {
    const char* mine;
    bool kontra;
  } cases[] = {
      {"7C 7D 7H 8S 9S 10S JS QS KS AS", true},   // low singletons
      {"AC KC QC JC AD KD QD AH KH QH", false},   // high cards, one void
  };
  for (const Case& c : cases) {
    Table t(SKAT_GS_PLAYING);
    t.state.SetDeclarer(1);
    t.state.SetContract(SKATCT_NULL);
    t.state.SetTrickNumber(1);
    t.Hand(1, "8C 9C 10C 8D 9D 10D 8H 9H 10H 7S");
    t.Hand(2, c.mine);
    EXPECT_EQ(t.ai.DecideKontra(2, SKILL_EXPERT), c.kontra) << c.mine;
  }
  struct ReCase {
    int contract;
    const char* hand;
    bool re;
  } reCases[] = {
      {SKATCT_NULL, "7C 8C 9C 7D 8D 9D 7H 8H 7S 8S", true},
      {SKATCT_NULL, "AC 8C 9C 7D 8D 9D 7H 8H 7S 8S", false},
      {SKATCT_GRAND, "JC JS JH AC AD 7C 8C 7D 8D 7H", true},    // six top cards
      {SKATCT_GRAND, "JC 8S 9S AC 7C 8C 9C 7D 8D 7H", false},   // strength below 5
      {SKATCT_CLUBS, "JC JS JH JD AC 10C KC 7C AD 7D", true},
      {SKATCT_CLUBS, "JC JS 7C 8C 9C AD 7D 8D 7H 8H", false},
  };
  for (const ReCase& c : reCases) {
    Table t(SKAT_GS_PLAYING);
    t.state.SetDeclarer(0);
    t.state.SetContract(c.contract);
    t.state.SetTrickNumber(1);
    t.Hand(0, c.hand);
    EXPECT_EQ(t.ai.DecideRe(0, SKILL_EXPERT), c.re) << c.hand;
  }
}

// A higher rating means the card goes sooner. Lone cards show the scale: 10D rates 7, KH 6 and 8S
// 4, while the trump ace stays at 0. Company changes it: a 10 beside its ace drops to 0, and the
// 10S beside its king to 2.
TEST(SkatAIDiscard, TrumpGameRatings) {
  struct Case {
    const char* hand;
    const char* rated;
    std::map<std::string, int> ratings;
  } cases[] = {
      {"JC 7C 8C 9C QC KC AC 10C 10D KH 8S JS", "10D KH 8S AC", {{"10D", 7}, {"KH", 6}, {"8S", 4}, {"AC", 0}}},
      {"JC JS 7C 8C 9C QC AD 9D AH 10H 10S KS", "9D AD AH 10H 10S KS",
       {{"9D", 3}, {"AD", 0}, {"AH", 0}, {"10H", 0}, {"10S", 2}, {"KS", 1}}},
      {"JC 7C 8C 9C 9D 8D AH 7H KH 10S KS 7S", "9D 8D 7H KH AH 10S KS 7S",
       {{"9D", 5}, {"8D", 5}, {"7H", 3}, {"KH", 1}, {"AH", 0}, {"10S", 2}, {"KS", 1}, {"7S", 0}}},
      {"JC 7C 8C QD 9D 7D 9H 8H 7H 10S KS 9S", "QD 7D 9D 7H 8H 9H 10S KS 9S",
       {{"QD", 2}, {"7D", 2}, {"9D", 0}, {"7H", 2}, {"8H", 2}, {"9H", 0}, {"10S", 2}, {"KS", 1}, {"9S", 0}}},
      {"JC 7C 8C 9C AD 10D 7D 8D AH 10H KH QH", "7D 8D AD 10D QH KH 10H",
       {{"7D", 2}, {"8D", 2}, {"AD", 0}, {"10D", 0}, {"QH", 1}, {"KH", 1}, {"10H", 0}}},
  };
  for (const Case& c : cases) {
    Table t(SKAT_GS_EXCHANGE_SKAT);
    t.Hand(0, c.hand);
    t.ai.RateDiscardsForTrumpGame(SKATCT_CLUBS);
    EXPECT_EQ(t.Ratings(c.rated), c.ratings) << c.hand;
  }
}

// For Null the low 8C, 9D and 7H stay at 0 while the higher cards of their suits rate 5 or 7. For
// Ramsch the lone AD goes first with 7 and QS and KS follow with 5; the club jack stays at 0.
TEST(SkatAIDiscard, NullAndRamschRatings) {
  Table t(SKAT_GS_EXCHANGE_SKAT);
  t.Hand(0, "8C 10C 9D 10D QD 7H JH KH 7S 8S 10S AS");
  t.ai.RateDiscardsForNull();
  const std::map<std::string, int> null = {{"10C", 7}, {"8C", 0}, {"QD", 5}, {"10D", 5}, {"9D", 0},
                                           {"KH", 5},  {"JH", 5}, {"7H", 0}, {"AS", 3}};
  EXPECT_EQ(t.Ratings("10C 8C QD 10D 9D KH JH 7H AS"), null);

  Table r(SKAT_GS_EXCHANGE_SKAT, SKATR_RAMSCH);
  r.state.SetRamschStage(RAMSCH_GS_EXCHANGE_SKAT);
  r.state.SetContract(SKATCT_RAMSCH);
  r.Hand(0, "JC JS JH JD 7C 8C 9C AD KH QS KS 7H");
  r.ai.RateDiscardsForRamsch();
  const std::map<std::string, int> ramsch = {{"AD", 7}, {"QS", 5}, {"KS", 5}, {"KH", 2}, {"7C", 0}, {"JC", 0}};
  EXPECT_EQ(r.Ratings("AD QS KS KH 7C JC"), ramsch);
}

TEST(SkatAIDiscard, PickTwoTakesARatedPairThroughItsSuit) {
  Table t(SKAT_GS_EXCHANGE_SKAT);
  t.Hand(0, "JC 7C 8C 9C QC KC AC JS 10S 9D 8D AH");
  // The ratings must be in place first, as the pick works from them. In the rating rows above a
  // lone 10 gets 7 and a 9-8 pair 5 each, hence the 10S and then one of the diamonds.
  t.ai.RateDiscardsForTrumpGame(SKATCT_CLUBS);
  // The picks are hand slots, not cards; -1 marks a pick never made, and the ASSERTs stop the test
  // before such a slot would index the hand.
  int one = -1, two = -1;
  t.ai.PickTwoDiscards(SKATCT_CLUBS, &one, &two);
  ASSERT_GE(one, 0);
  ASSERT_GE(two, 0);
  EXPECT_EQ(t.state.current.players[0].hand[one], Card("10S"));
  EXPECT_EQ(t.state.current.players[0].hand[two], Card("8D")) << "the low card of the pair below the queen";
}

// Seat 0 won the auction at 18 and holds twelve cards.
struct Exchange : Table {
  Exchange(const char* twelve, const char* skat, int plan) : Table(SKAT_GS_EXCHANGE_SKAT) {
    state.SetDeclarer(0);
    state.SetCurrentPlayer(0);
    state.current.bid = 18;
    Hand(0, twelve);
    Fill(state.current.originalSkat, SKAT_SKAT_SIZE, skat);
    Fill(state.current.receivedSkat, SKAT_SKAT_SIZE, skat);
    state.SetBidContract(0, plan);
  }
};

TEST(SkatAIDiscard, TrialTakesTheSkatBackAndResorts) {
  Exchange t("JC JS AC 7C 8C 9C QC KC 10D KH 8S 7H", "KH 7H", SKATCT_CLUBS);
  CardCode c1 = EMPTY_CARD, c2 = EMPTY_CARD;
  t.ai.DecideSkatCards(0, SKILL_EXPERT, &c1, &c2);
  // A sorted copy equal to the hand shows that the hand was left in contract order, and the size
  // of twelve that cards laid away on trial came back. The real discard at the end must still be
  // accepted.
  CardCode sorted[SKAT_HAND_SLOTS];
  std::copy_n(t.state.current.players[0].hand, SKAT_HAND_SLOTS, sorted);
  SkatState::SortCardsForContract(sorted, SKAT_HAND_SLOTS, SKATCT_CLUBS);
  EXPECT_TRUE(std::equal(sorted, sorted + SKAT_HAND_SLOTS, t.state.current.players[0].hand));
  EXPECT_EQ(t.state.GetPlayerHandSize(0), SKAT_HAND_SLOTS);
  EXPECT_EQ(c1, Card("10D"));
  EXPECT_EQ(c2, Card("KH"));
  EXPECT_TRUE(t.state.DiscardToSkat(0, c1, c2));
}

TEST(SkatAIDiscard, NoPlayableContractLaysTheSkatAwayAsDealt) {
  // The hand has no jack, ace or ten, so the planned clubs cannot be kept. The answer is then the
  // two skat cards in their dealt order, KH before KS.
  Exchange t("9C QC KC 9D QD KD 9H QH 8S 9S KH KS", "KH KS", SKATCT_CLUBS);
  CardCode c1 = EMPTY_CARD, c2 = EMPTY_CARD;
  t.ai.DecideSkatCards(0, SKILL_EXPERT, &c1, &c2);
  EXPECT_EQ(c1, Card("KH"));
  EXPECT_EQ(c2, Card("KS"));
}

TEST(SkatAIDiscard, RamschReplacesAJackByTheFirstOtherCard) {
  Table t(SKAT_GS_EXCHANGE_SKAT, SKATR_SCHIEBERAMSCH);
  t.Hand(0, "7C 8C 9C 7D JC JS 8D 9D 7H 8H 9H 7S");
  // The first card that is no jack is the 7C, but it is already the other discard; so the JC gives
  // way to the 8C, and the same card is not laid away twice.
  CardCode a = Card("JC"), b = Card("7C");
  t.ai.ReplaceJackDiscards(&a, &b);
  EXPECT_EQ(a, Card("8C"));
  EXPECT_EQ(b, Card("7C"));
}

// Seat 0 may concede: the skat lowered its matadors. Bid far above the hand.
struct Concede : Table {
  Concede(const char* hand, int skill) : Table(SKAT_GS_CHOOSE_CONTRACT) {
    state.SetDeclarer(0);
    state.SetCurrentPlayer(0);
    state.current.skatLoweredMatadors = 1;
    Hand(0, hand, skill);
  }
};

TEST(SkatAIResign, OnlyAnExpertConcedesWhenEveryCandidateFallsShort) {
  for (int skill : {SKILL_POOR, SKILL_MIDDLE, SKILL_EXPERT}) {
    // Only the club jack is missing above the JS, so the game is against 1: clubs are worth 2 x 12
    // = 24 and even Grand 2 x 24 = 48, before extras. That is far short of 120 but covers 18,
    // where no skill concedes.
    Concede t("JS JH 7C 8C 9C AC 10C 7D 8D 7H", skill);
    t.state.current.bid = 120;
    t.state.SetBidContract(0, SKATCT_CLUBS);
    EXPECT_EQ(t.ai.DecideResign(0, skill), skill == SKILL_EXPERT) << skill;
    t.state.current.bid = 18;
    EXPECT_FALSE(t.ai.DecideResign(0, skill)) << skill;
  }
}

// A null plan made to be played open is valued as an open null (46).
TEST(SkatAIResign, AnOpenNullPlanIsValuedOpen) {
  Concede t("7C 8C 9C 7D 8D 9D 7H 8H 7S 8S", SKILL_EXPERT);
  t.state.current.bid = 46;
  t.ai.GetBidValue();  // stores the plan
  EXPECT_EQ(t.state.GetBidContract(0), SKATCT_NULL);
  EXPECT_EQ(t.state.GetBidMultipliers(0), SKATM_OPEN);
  EXPECT_FALSE(t.ai.DecideResign(0, SKILL_EXPERT));
  // Without the open multiplier the plan is a plain Null, worth 23, which no longer covers the bid
  // of 46.
  t.state.SetBidMultipliers(0, 0);
  EXPECT_TRUE(t.ai.DecideResign(0, SKILL_EXPERT));
}

// At declaration the jacks count with the trump suit once: six clubs and the
// four jacks announce open; all ten trumps at least Schneider.
TEST(SkatAIAnnounce, SuitAnnouncementsReachableAtDeclaration) {
  // Eight trumps are not enough: the last row has two outside aces in place of 9C and 8C and gets
  // no announcement. The first two rows change only the stage, which must not alter the answer.
  struct Case {
    const char* hand;
    int stage;
    int announcement;
  } cases[] = {
      {"JC JS JH JD AC 10C KC QC 9C 8C", SKAT_GS_CHOOSE_CONTRACT, SKATA_OPEN},
      {"JC JS JH JD AC 10C KC QC 9C 8C", SKAT_GS_PLAYING, SKATA_OPEN},
      {"JC JS JH AC 10C KC QC 9C 8C 7C", SKAT_GS_CHOOSE_CONTRACT, SKATA_OPEN},
      {"JC JS JH JD AC 10C KC QC AD AH", SKAT_GS_CHOOSE_CONTRACT, SKATA_NONE},
  };
  for (const Case& c : cases) {
    Table t(c.stage);
    t.state.SetDeclarer(0);
    t.state.SetContract(SKATCT_CLUBS);
    t.Hand(0, c.hand);
    EXPECT_EQ(t.ai.DecideAnnouncement(0, SKILL_EXPERT), c.announcement) << c.hand << " stage " << c.stage;
  }
  Table t(SKAT_GS_CHOOSE_CONTRACT);
  t.state.SetContract(SKATCT_NULL);
  t.Hand(0, "7C 8C 9C 7D 8D 9D 7H 8H 7S 8S");
  EXPECT_EQ(t.ai.DecideAnnouncement(0, SKILL_EXPERT), SKATA_NULL_OPEN);
  EXPECT_EQ(t.state.GetBidMultipliers(0), SKATM_OPEN);
}

// No plan is stored beforehand. Each expected contract covers the bid of 18: Grand with 4 is worth
// at least 5 x 24 = 120, clubs with 2 at least 3 x 12 = 36, and Null 23.
TEST(SkatAIContract, ChoosesAndFallsBack) {
  struct Case {
    const char* hand;
    int contract;
  } cases[] = {
      {"JC JS JH JD AC 10C AS 10S AH 7D", SKATCT_GRAND},
      {"JC JS AC 10C KC 9C 8C 7D 8D 7H", SKATCT_CLUBS},
      {"7C 8C 9C 7D 8D 9D 7H 8H 7S 8S", SKATCT_NULL},
  };
  for (const Case& c : cases) {
    Table t(SKAT_GS_CHOOSE_CONTRACT);
    t.state.SetDeclarer(0);
    t.state.current.bid = 18;
    t.Hand(0, c.hand);
    EXPECT_EQ(t.ai.DecideContract(0, SKILL_EXPERT), c.contract) << c.hand;
  }
}

// A seat off the table or a contract a decision is not made for: an
// assertion, then the neutral answer.
TEST(SkatAIFault, NeutralAnswersAfterAFailedAssert) {
  Table t(SKAT_GS_CHOOSE_CONTRACT, SKATR_RAMSCH);
  t.Hand(0, "JC JS JH JD AC 10C KC QC 9C 8C");
  // Clearing the records here makes sure that the assertion found below comes from DecideBid and
  // not from the setup.
  host::Headless().ClearRecords();
  EXPECT_EQ(t.ai.DecideBid(3, SKILL_EXPERT), 0);
  EXPECT_NE(host::Headless().DebugText().find("Assert:"), std::string::npos);
  EXPECT_EQ(t.ai.DecideContract(-1, SKILL_EXPERT), SKATCT_NONE);
  // Both start as real cards, so finding them empty shows that DecideSkatCards overwrote them.
  CardCode a = Card("7C"), b = Card("8C");
  t.ai.DecideSkatCards(3, SKILL_EXPERT, &a, &b);
  EXPECT_EQ(a, EMPTY_CARD);
  EXPECT_EQ(b, EMPTY_CARD);
  t.state.SetContract(SKATCT_RAMSCH);
  EXPECT_EQ(t.ai.DecideAnnouncement(0, SKILL_EXPERT), SKATA_NONE);
  EXPECT_FALSE(t.ai.DecideHandGame(0, SKILL_EXPERT)) << "plain Ramsch has no skat to push on";
}

}  // namespace skatai_test
}  // namespace
