// The computer's bid: the winners it counts, the spade extra and its caps,
// the adjustment to the table, and when it bids nil or double nil.
#include "tests/card/spades/spadesaifixture.h"

namespace {

using cardtest::Card;

class SpadesBidding : public SpadesAIFixture {
 protected:
  // Counts the winners of a hand dealt to South, nobody else having bid.
  int Count(const char* cards) {
    Hand(0, cards);
    ai.Init(0, 3);
    SpadesBidThoughts& record = *ai.thoughts[0];
    record.Clear();
    return ai.CountWinners(record, ai.dealtHand, SPADES_HAND_SIZE, 0);
  }
  int Value(const char* card) const { return ai.thoughts[0]->GetValueOfCard(Card(card)); }
  // The value of the group that holds the card, and how many cards it holds.
  int GroupSize(const char* card) const {
    const SpadesBidThoughts& record = *ai.thoughts[0];
    for (int g = 0; g < SpadesBidThoughts::GROUPS; ++g)
      if (HasCardCode(record.winnerGroups[g], SPADES_HAND_SIZE, Card(card))) return CountCards(record.winnerGroups[g]);
    return 0;
  }
};

struct WinnerCase {
  const char* hand;
  const char* card;
  int value;
};

TEST_F(SpadesBidding, SideSuitHonoursCountByLength) {
  const WinnerCase cases[] = {
      {"AC KC 9C 8C 7C 6C 5C 4C 2D 3D 4D 2H 3H", "AC", 100},  // A-K of eight: the ace
      {"AC KC 9C 8C 7C 6C 5C 4C 2D 3D 4D 2H 3H", "KC", 0},    // ... the king nothing
      {"KH QH 3H 2H 2C 3C 4C 5C 2D 3D 4D 5D 6D", "KH", 50},   // K-Q of four
      {"KH QH 3H 2H 2C 3C 4C 5C 2D 3D 4D 5D 6D", "QH", 35},
      {"AD QD 5D 4D 3D 2C 3C 4C 5C 2H 3H 4H 5H", "AD", 100},  // A-Q of five
      {"AD QD 5D 4D 3D 2C 3C 4C 5C 2H 3H 4H 5H", "QD", 15},
      {"KC 2D 3D 4D 5D 2H 3H 4H 5H 6H 7H 8H 9H", "KC", 10},   // a bare king
  };
  for (const WinnerCase& c : cases) {
    Count(c.hand);
    EXPECT_EQ(Value(c.card), c.value) << c.hand << " " << c.card;
  }
}

// A queen under the ace and the king of its suit counts nothing and joins
// no other card's group.
TEST_F(SpadesBidding, AQueenUnderTheAceAndKingCountsNothingOfItsOwn) {
  Count("AH KH QH 2C 3C 4C 5C 2D 3D 4D 5D 6D 7D");
  EXPECT_EQ(Value("QH"), 0);
  EXPECT_EQ(Value("AH"), 100);
  EXPECT_EQ(Value("KH"), 100);
  EXPECT_EQ(GroupSize("AH"), 1);
  EXPECT_EQ(GroupSize("KH"), 1);
}

TEST_F(SpadesBidding, JackTenAndAnotherSpadeFormOneTrickAndTheNineAddsAThird) {
  Count("JS 10S 4S 2C 3C 4C 5C 2D 3D 4D 2H 3H 4H");
  EXPECT_EQ(Value("JS"), 100);
  EXPECT_EQ(GroupSize("JS"), 2);
  EXPECT_EQ(Value("10S"), 100);
  Count("JS 10S 9S 2C 3C 4C 5C 2D 3D 4D 2H 3H 4H");
  EXPECT_EQ(Value("JS"), 100);
  EXPECT_EQ(Value("9S"), 33);
}

TEST_F(SpadesBidding, NoSpadesMeansNoExtraAndABidOfAtLeastOne) {
  // Middling cards: nothing to count, and no nil either.
  EXPECT_EQ(Count("JC 10C 9C 8C 7C JD 10D 9D 8D JH 10H 9H 8H"), 0);
  EXPECT_EQ(ai.thoughts[0]->spadeExtra, 0);
  EXPECT_EQ(ai.GetBid(0, 3), 1);
  Count("AC 3C 4C 5C 6C 2D 3D 4D 5D 2H 3H 4H 5H");
  EXPECT_EQ(ai.thoughts[0]->spadeExtra, 0);
}

TEST_F(SpadesBidding, SixTopSpadesWithAVoidAreCappedAtSixTricks) {
  Count("AS KS QS JS 10S 9S 2C 3C 4C 5C 2D 3D 4D");
  EXPECT_EQ(ai.thoughts[0]->GetSpadeValue(), 600);
}

TEST_F(SpadesBidding, PartnersNilCutsTheCountDown) {
  Bids(-1, 3, 0, 4);
  Hand(0, "2H");
  ai.Init(0, 3);
  EXPECT_EQ(ai.AdjustBid(390, *ai.thoughts[0], ai.dealtHand, SPADES_HAND_SIZE, 7), 3);
}

TEST_F(SpadesBidding, BiddingLastRoundsUpOnlyWhenTheTableBidLittle) {
  Hand(0, "2H");
  Bids(-1, 2, 2, 2);
  ai.Init(0, 3);
  EXPECT_EQ(ai.GetBidPosition(), 4);
  EXPECT_EQ(ai.AdjustBid(330, *ai.thoughts[0], ai.dealtHand, SPADES_HAND_SIZE, 6), 4);
  Bids(-1, 3, 3, 3);
  ai.Init(0, 3);
  EXPECT_EQ(ai.AdjustBid(330, *ai.thoughts[0], ai.dealtHand, SPADES_HAND_SIZE, 9), 3);
}

TEST_F(SpadesBidding, BidPositionCountsFromTheFirstSeatThatBid) {
  Hand(0, "2H");
  Bids(-1, -1, -1, -1);
  ai.Init(0, 3);
  EXPECT_EQ(ai.GetBidPosition(), 1);
  Bids(-1, -1, -1, 4);
  ai.Init(0, 3);
  EXPECT_EQ(ai.GetBidPosition(), 2);
}

TEST_F(SpadesBidding, TheAceOfSpadesNeverBidsNil) {
  Hand(0, "AS 2C 3C 4C 2D 3D 4D 5D 2H 3H 4H 5H 6H");
  Bids(-1, 4, 4, 4);
  Scores(0, 0, 300, 0);
  ai.Init(0, 3);
  EXPECT_EQ(ai.GetSpadeNilClass(), 6);
  EXPECT_FALSE(ai.ShouldBidNil(ai.dealtHand, SPADES_HAND_SIZE, 12));
  // The same hand with a low spade instead would bid nil.
  Hand(0, "2S 2C 3C 4C 2D 3D 4D 5D 2H 3H 4H 5H 6H");
  ai.Init(0, 3);
  EXPECT_EQ(ai.GetSpadeNilClass(), 0);
  EXPECT_TRUE(ai.ShouldBidNil(ai.dealtHand, SPADES_HAND_SIZE, 12));
}

TEST_F(SpadesBidding, NoDoubleNilWithThePartnerUnbidOrNilOrTenBidWithoutAnOpponentsNil) {
  Hand(0, "2S 2C 3C 4C 2D 3D 4D 5D 2H 3H 4H 5H 6H");
  Scores(0, 0, 300, 0);
  for (int partnerBid : {-1, 0}) {
    Bids(-1, 6, partnerBid, 6);
    ai.Init(0, 3);
    EXPECT_FALSE(ai.ShouldBidDoubleNil(ai.dealtHand, SPADES_HAND_SIZE, 12)) << partnerBid;
  }
  Bids(-1, 3, 4, 3);
  ai.Init(0, 3);
  EXPECT_FALSE(ai.ShouldBidDoubleNil(ai.dealtHand, SPADES_HAND_SIZE, 10));
}

// Each row of the double-nil table: the margin the opponents must lead by.
struct DoubleNilRow {
  int opponent1Bid, partnerBid, opponent2Bid;  // b is their sum
  int margin;  // 0: never
};

TEST_F(SpadesBidding, DoubleNilNeedsTheTablesMargin) {
  const DoubleNilRow rows[] = {
      {9, 3, 0, 30},    {10, 2, 0, 150},  {8, 3, 0, 75},   {9, 2, 0, 150},  {7, 3, 0, 125},  {8, 2, 0, 175},
      {0, 4, 8, 30},    {0, 3, 9, 50},    {0, 4, 7, 75},   {0, 3, 8, 100},  {0, 2, 9, 150},  {5, 4, 5, 0},
      {5, 3, 5, 125},   {6, 2, 5, 200},   {5, 3, 4, 75},   {5, 2, 5, 150},  {4, 3, 4, 200},  {5, 2, 4, 0},
  };
  Hand(0, "2S 2C 3C 4C 2D 3D 4D 5D 2H 3H 4H 5H 6H");
  for (const DoubleNilRow& row : rows) {
    const int b = row.opponent1Bid + row.partnerBid + row.opponent2Bid;
    Bids(-1, row.opponent1Bid, row.partnerBid, row.opponent2Bid);
    const int lead = row.margin ? row.margin : 300;
    Scores(300 - lead, 0, 300, 0);
    ai.Init(0, 3);
    EXPECT_EQ(ai.ShouldBidDoubleNil(ai.dealtHand, SPADES_HAND_SIZE, b), row.margin != 0)
        << "b " << b << ", partner " << row.partnerBid << ", opponents " << row.opponent1Bid << "/"
        << row.opponent2Bid;
    if (!row.margin) continue;
    Scores(300 - lead + 1, 0, 300, 0);
    ai.Init(0, 3);
    EXPECT_FALSE(ai.ShouldBidDoubleNil(ai.dealtHand, SPADES_HAND_SIZE, b)) << "b " << b << ", one point short";
  }
}

TEST_F(SpadesBidding, RoundBidRoundsUpFromThreeQuarters) {
  EXPECT_EQ(SpadesAI::RoundBid(374), 3);
  EXPECT_EQ(SpadesAI::RoundBid(375), 4);
  EXPECT_EQ(SpadesAI::RoundBid(20), 1);
}

}  // namespace
