// A nil of the computer's own: the opening lead, the exit card, the duck
// and the play with nothing but spades.
#include "tests/card/spades/spadesaifixture.h"

namespace {

using cardtest::Card;

class SpadesNil : public SpadesAIFixture {
 protected:
  SpadesNil() { Bids(0, 3, 3, 3); }
};

constexpr int64_t P(int bits) { return int64_t{1} << bits; }

TEST_F(SpadesNil, ASingletonFiveOfClubsOpensBeforeANineFourDoubleton) {
  Hand(0, "5C 9D 4D 2H 3H 4H 5H 6H 2S 3S 4S 5S 6S");
  Table(0, "");
  ai.Init(0, 3);
  EXPECT_EQ(ai.RateNilOpeningSuit(CLUBS), 10 * P(20) + 1);
  EXPECT_EQ(ai.RateNilOpeningSuit(DIAMONDS), 6 * P(16) + 11 * P(12) + 2);
  EXPECT_EQ(ai.RateNilOpeningSuit(HEARTS), SPADES_NO_RATING);
  EXPECT_EQ(ai.LeadForMyNil(), Card("5C"));
}

TEST_F(SpadesNil, ASingletonNineBesideAShortSuitLosesToALowDoubleton) {
  Hand(0, "9C 8D 3D 2H 3H 4H 5H 6H 2S 3S 4S 5S 6S");
  Table(0, "");
  ai.Init(0, 3);
  EXPECT_EQ(ai.RateNilOpeningSuit(CLUBS), 6 * P(16) + 15 * P(12) + 1);
  EXPECT_EQ(ai.LeadForMyNil(), Card("3D"));
}

// Diamonds: the others hold only the 3 and the 10; I hold the 2 and the 9.
class SpadesNilExit : public SpadesNil {
 protected:
  SpadesNilExit() {
    Played(1, 1, "6D AD 4D 5D");
    Played(2, 1, "QD KD 7D 8D");
    Played(3, 2, "6C JD 4C 5C");
    Hand(0, "2D 9D 2H 3H 4H 5H 6H 2S 3S 4S");
  }
};

TEST_F(SpadesNilExit, TheNineIsTheExitCardAndIsPlayedUnderTheTen) {
  Table(1, "10D");
  ai.Init(0, 3);
  EXPECT_TRUE(ai.IsSuitNilSafe(DIAMONDS));
  EXPECT_EQ(ai.GetNilExitCard(DIAMONDS), Card("9D"));
  EXPECT_EQ(ai.FollowForMyNil(), Card("9D"));
}

TEST_F(SpadesNil, PlayingLastWithOnlyWinnersPlaysTheHighest) {
  Hand(0, "9H KH 2C 3C 4C 5C 6C 2D 3D 4D 5D 2S 3S");
  Table(1, "2H 3H 4H");
  ai.Init(0, 3);
  EXPECT_EQ(ai.FollowForMyNil(), Card("KH"));
}

TEST_F(SpadesNil, WithOnlySpadesTheHighestLosingSpadeElseTheLowest) {
  Played(1, 1, "2D AD 3D 4D");
  Played(2, 1, "5D KD 6D 7D");
  Played(3, 1, "8D QD 9D 10D");
  Played(4, 1, "2C AC 3C 4C");
  Played(5, 1, "5C KC 6C 7C");
  Played(6, 1, "8C QC 9C 10C");
  Played(7, 1, "JC JD 2H 3H");
  Hand(0, "3S 7S JS 4H 5H 6H");
  Table(1, "AH 9S 7H");
  ai.Init(0, 3);
  EXPECT_EQ(ai.FollowForMyNil(), Card("4H"));  // hearts are followed
  Hand(0, "3S 7S JS");
  ai.Init(0, 3);
  EXPECT_EQ(ai.FollowForMyNil(), Card("7S"));
  Table(1, "AH 8H 7H");
  state.live.seats[0].cardPlayed = EMPTY_CARD;
  ai.Init(0, 3);
  EXPECT_EQ(ai.FollowForMyNil(), Card("3S"));
}

TEST_F(SpadesNil, LowCardCountsFollowTheThresholds) {
  Hand(0, "2C 3C 9C 2H");
  ai.Init(0, 3);
  // At or below the 3rd lowest unplayed club (the 4) two of mine, at or
  // below the 5th (the 6) still two, below the 7th (the 8) not three: 2.
  // Skipping the first level, the 10th (the jack) covers three: 3.
  EXPECT_EQ(ai.CountNilLowCards(CLUBS, false), 2);
  EXPECT_EQ(ai.CountNilLowCards(CLUBS, true), 3);
  Hand(0, "9C 10C 2H");
  ai.Init(0, 3);
  EXPECT_EQ(ai.CountNilLowCards(CLUBS, false), 0);
}

}  // namespace
