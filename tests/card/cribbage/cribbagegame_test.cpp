// The turn flow played whole, headless: the computer player at seat 1 against
// a scripted person (or two scripted people) who use the person's entry
// points. The driver checks the record after every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "tools/cribbage/cribbagesim.h"

namespace {

struct FlowCase {
  bool muggins, quick, match, twoPeople;
  int skill;
};

class CribbageFlowTest : public ::testing::TestWithParam<FlowCase> {};

TEST_P(CribbageFlowTest, GamesPlayThroughWithEveryCardAccountedFor) {
  const FlowCase& c = GetParam();
  CribbageSimOptions o;
  o.seed = 17;
  o.games = 25;
  o.muggins = c.muggins;
  o.quickCount = c.quick;
  o.sevenGameMatch = c.match;
  o.twoPeople = c.twoPeople;
  o.skill = c.skill;
  CribbageSim sim(o);
  EXPECT_TRUE(sim.Run()) << sim.Failure();
  EXPECT_EQ(sim.GamesPlayed(), 25);
  EXPECT_GT(sim.Deals(), 150);
}

INSTANTIATE_TEST_SUITE_P(Options, CribbageFlowTest, ::testing::Values(
    FlowCase{false, false, false, false, 2}, FlowCase{true, false, true, false, 3},
    FlowCase{false, true, false, false, 1}, FlowCase{true, true, true, false, 2},
    FlowCase{true, false, false, true, 2}, FlowCase{true, true, false, true, 2}));

TEST(CribbageFlow, OneSeedPlaysTheSameGamesTwice) {
  CribbageSimOptions o;
  o.seed = 4;
  o.games = 3;
  o.verbose = true;
  CribbageSim a(o);
  ASSERT_TRUE(a.Run());
  CribbageSim b(o);  // the engine has one generator: b seeds it afresh
  ASSERT_TRUE(b.Run());
  EXPECT_EQ(a.Output(), b.Output());
  EXPECT_EQ(a.StateHash(), b.StateHash());
  EXPECT_NE(a.Output().find("North plays"), std::string::npos);
}

// Two people under muggins: each claims his own hand, the dealer too, and
// the dealer's hand is scored through his claim.
TEST(CribbageFlow, TwoPeopleUnderMugginsEachClaimTheirOwnHand) {
  CribbageSimOptions o;
  o.seed = 8;
  o.games = 4;
  o.muggins = true;
  o.twoPeople = true;
  CribbageSim sim(o);
  ASSERT_TRUE(sim.Run()) << sim.Failure();
  int dealerHands = 0, poneHands = 0, cribs = 0;
  for (const CribbageSimClaim& c : sim.claims) {
    if (c.isCrib) ++cribs;
    else if (c.seat == c.dealer) ++dealerHands;
    else ++poneHands;
  }
  EXPECT_GT(dealerHands, 10);
  EXPECT_GE(poneHands, dealerHands);
  EXPECT_LE(poneHands - dealerHands, 4);  // a game may end between the two
  EXPECT_GT(cribs, 10);
}

// With quick count, two people have three counts and room for two claims:
// the third (the crib) is scored as it stands, without an assertion.
TEST(CribbageFlow, QuickCountsOfTwoPeopleTakeTwoClaimsADeal) {
  CribbageSimOptions o;
  o.seed = 12;
  o.games = 4;
  o.muggins = true;
  o.quickCount = true;
  o.twoPeople = true;
  CribbageSim sim(o);
  ASSERT_TRUE(sim.Run()) << sim.Failure();
  for (const CribbageSimClaim& c : sim.claims) EXPECT_FALSE(c.isCrib);
  EXPECT_GT(sim.claims.size(), 20u);
}

// Without muggins the person's counts still earn the count rewards.
TEST(CribbageFlow, CountsWithoutMugginsEarnCountRewards) {
  CribbageSimOptions o;
  o.seed = 21;
  o.games = 20;
  CribbageSim sim(o);
  ASSERT_TRUE(sim.Run()) << sim.Failure();
  int countRewards = 0;
  for (auto [seat, trigger] : sim.rewards) {
    EXPECT_EQ(seat, 0);  // only a person is rewarded
    if (trigger >= CRIBBAGE_REWARD_FIFTEENS && trigger <= CRIBBAGE_REWARD_COUNT29 &&
        trigger != CRIBBAGE_REWARD_PLAY_RUN4 && trigger != CRIBBAGE_REWARD_PLAY_RUN5)
      ++countRewards;
  }
  EXPECT_GT(countRewards, 0);
}

// The statistics nobody else keeps: seat 0's best true hand and crib (each
// count passes through a claim under muggins, which tells the true count),
// and its skunks given less taken.
TEST(CribbageFlow, SeatZerosBestCountsAndNetSkunksAreKept) {
  CribbageSimOptions o;
  o.seed = 21;
  o.games = 20;
  o.muggins = true;
  CribbageSim sim(o);
  ASSERT_TRUE(sim.Run()) << sim.Failure();
  int hand = 0;
  int crib = 0;
  for (const CribbageSimClaim& c : sim.claims) {
    if (c.seat != 0) continue;
    (c.isCrib ? crib : hand) = std::max(c.isCrib ? crib : hand, c.actual);
  }
  const CribbageSettings& s = sim.GetSettings();
  EXPECT_EQ(s.highestHand, hand);
  EXPECT_EQ(s.highestCrib, crib);
  EXPECT_GT(hand, 0);
  EXPECT_LE(std::abs(s.netSkunks) + std::abs(s.netDoubleSkunks), 20);
}

}  // namespace
