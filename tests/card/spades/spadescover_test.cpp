// Partner's nil covered, an opponent's nil attacked, and the discard whose
// packed ratings need 64 bits.
#include "tests/card/spades/spadesaifixture.h"

namespace {

using cardtest::Card;

class SpadesCover : public SpadesAIFixture {};

TEST_F(SpadesCover, PartnerVoidInHeartsGetsMyHighestHeartLed) {
  Bids(3, 3, 0, 3);
  Played(1, 0, "2H 3H 8C 5H");  // North shows out of hearts
  Hand(0, "3C 4C 5D 6D 7H 9H QH 2S");
  Table(0, "");
  ai.Init(0, 3);
  EXPECT_EQ(ai.LeadToCoverNil(), Card("QH"));
}

TEST_F(SpadesCover, AfterPartnerIPlayLowUnlessICanTakeHisTrick) {
  Bids(3, 3, 0, 3);
  Hand(0, "5D 9D QD 2C");
  Table(2, "KD 4D");  // his king: nothing of mine beats it
  ai.Init(0, 3);
  EXPECT_EQ(ai.FollowToCoverNil(), Card("5D"));
  Hand(0, "5D 9D 10D QD 2C");
  Table(2, "8D 4D");  // his eight: the nine wins, raised through my ten
  ai.Init(0, 3);
  EXPECT_EQ(ai.FollowToCoverNil(), Card("10D"));
}

TEST_F(SpadesCover, ASuitPartnerIsSafeInIsLedOnlyWhenNoOtherSuitRates) {
  Bids(3, 3, 0, 3);
  Table(0, "");
  // Partner can hold nothing above the 2 of clubs, but diamonds rate by my
  // strength: the diamond goes first.
  Hand(0, "3C 4C 5C 6C 7C 8C 9C 10C JC QC KC AC 9D");
  ai.Init(0, 3);
  EXPECT_NE(ai.RateCoverSafeSuit(CLUBS), SPADES_NO_RATING);
  EXPECT_EQ(ai.LeadToCoverNil(), Card("9D"));
  // Only the safe suit left to lead (spades are not broken).
  Hand(0, "3C 4C 5C 6C 7C 8C 9C 10C JC QC KC AC 2S");
  ai.Init(0, 3);
  EXPECT_EQ(ai.LeadToCoverNil(), Card("AC"));
}

TEST_F(SpadesCover, VoidWithoutSpadesBehindPartnersWinningCardWinnersGoFirstWithTricksToSpare) {
  Bids(1, 3, 0, 3);
  Played(1, 0, "AD 2D 3D 4D");  // my one trick: the bid is made
  Table(1, "5H 9H 4H");         // partner is winning, I play last
  Hand(0, "AC 2C 7D");
  ai.Init(0, 3);
  CardCode group[SPADES_HAND_SIZE] = {Card("AC")};
  ai.thoughts[0]->AddWinnerGroup(100, group, random);
  EXPECT_TRUE(ai.HaveTricksToSpare());
  EXPECT_NE(ai.ChooseDiscard(), Card("AC"));  // the ordinary discard keeps the ace
  EXPECT_EQ(ai.FollowToCoverNil(), Card("AC"));
}

// The discard ratings reach past 2^30, so rating·13 + slot needs 64 bits:
// the chooser picks what a 64-bit reference picks.
TEST_F(SpadesCover, TheDiscardRatingsAreComparedIn64Bits) {
  Bids(3, 3, 0, 3);
  Hand(0, "2C 9C KD 4H");
  Table(2, "AS 3S");
  ai.Init(0, 3);
  int64_t best = -1;
  CardCode expected = EMPTY_CARD;
  for (int slot = 0; slot < SPADES_HAND_SIZE; ++slot) {
    const CardCode card = state.live.seats[0].hand[slot];
    if (card == EMPTY_CARD) continue;
    const int64_t rating = ai.RateDiscard(card);
    EXPECT_GT(rating, int64_t{1} << 28);
    if (rating * 13 + slot > best) {
      best = rating * 13 + slot;
      expected = card;
    }
  }
  EXPECT_GT(best, int64_t{1} << 31);
  EXPECT_EQ(ai.ChooseDiscard(), expected);
  EXPECT_EQ(expected, Card("KD"));  // the fewest cards above it are out
}

TEST_F(SpadesCover, BehindTheLeftNilBidderIPlayMyHighestCardUnderHis) {
  Bids(3, 0, 3, 3);
  Table(1, "9H 4H 5H");
  Hand(0, "3H 7H JH KH 2C");
  ai.Init(0, 3);
  EXPECT_EQ(ai.FollowAgainstNil(), Card("7H"));
  Hand(0, "JH KH 2C");
  ai.Init(0, 3);
  EXPECT_EQ(ai.FollowAgainstNil(), Card("KH"));
}

TEST_F(SpadesCover, TheRightNilBidderLeadingAThreeIsRuffedAndAFiveIsNot) {
  Bids(3, 3, 3, 0);
  Hand(0, "2C 9C 4S");
  Table(3, "3H");
  ai.Init(0, 3);
  EXPECT_EQ(ai.FollowAgainstNil(), Card("4S"));
  Table(3, "5H");
  ai.Init(0, 3);
  EXPECT_EQ(ai.FollowAgainstNil(), Card("9C"));
}

TEST_F(SpadesCover, AgainstTwoNilsNoSpadeIsLedBeforeSpadesBreak) {
  Bids(3, 0, 3, 0);
  Hand(0, "2C 5D AS KS");
  Table(0, "");
  ai.Init(0, 3);
  EXPECT_NE(GetSuit(ai.LeadAgainstNil()), SPADES);
}

}  // namespace
