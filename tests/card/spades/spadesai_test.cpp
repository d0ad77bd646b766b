// The computer player's view of the table: what it counts as unplayed, void,
// live and beaten, the history it reads, and the small choosers.
#include <algorithm>

#include "tests/card/spades/spadesaifixture.h"

namespace {

using cardtest::Card;

class SpadesAIQueries : public SpadesAIFixture {};

TEST_F(SpadesAIQueries, AnExpertSeesAVoidInTrickOneOnlyWhenIHoldTheRestOfTheSuit) {
  // West leads the ace of clubs; South (me) plays last.
  Bids(3, 3, 3, 3);
  Table(1, "AC");
  Hand(0, "3C 4C 5C 6C 7C 8C 9C 10C JC QC KC 2H 3H");
  ai.Init(0, 3);
  EXPECT_FALSE(ai.IsPlayerVoid(3, CLUBS));  // the 2 of clubs is out
  Hand(0, "2C 3C 4C 5C 6C 7C 8C 9C 10C JC QC KC 2H");
  ai.Init(0, 3);
  EXPECT_TRUE(ai.IsPlayerVoid(3, CLUBS));
  EXPECT_TRUE(ai.IsPlayerVoid(2, CLUBS));
}

TEST_F(SpadesAIQueries, MyCardsAreUnplayedAndTableCardsAreNot) {
  Bids(3, 3, 3, 3);
  Played(1, 1, "2D AD 3D 4D");
  Table(1, "KD");
  Hand(0, "QD 5D 2H");
  ai.Init(0, 3);
  EXPECT_TRUE(ai.IsCardUnplayed(Card("QD")));
  EXPECT_FALSE(ai.IsCardUnplayed(Card("KD")));
  EXPECT_FALSE(ai.IsCardUnplayed(Card("AD")));
  EXPECT_EQ(ai.CountUnplayedOfSuit(DIAMONDS), 8);  // 13 less four played and the king on the table
  EXPECT_EQ(ai.GetNthHighestUnplayedCard(1, DIAMONDS), Card("QD"));
  EXPECT_EQ(ai.GetNthLowestUnplayedCard(1, DIAMONDS), Card("5D"));
}

TEST_F(SpadesAIQueries, LiveRankOfMyTopCardIsOneOnceTheHigherCardsFellButTableCardsStillCount) {
  Bids(3, 3, 3, 3);
  Played(1, 1, "2H AH 3H 4H");
  Hand(0, "KH 5H 2C");
  ai.Init(0, 3);
  EXPECT_EQ(ai.GetLiveRank(Card("KH")), 1);
  Hand(0, "QH 5H 2C");
  Table(1, "KH");
  ai.Init(0, 3);
  EXPECT_EQ(ai.GetLiveRank(Card("QH")), 2);
  EXPECT_EQ(ai.GetLiveRankFromTop(Card("QH"), false), 1);  // the king on the table is no longer unplayed
}

TEST_F(SpadesAIQueries, ChoosingTheNthUnplayedCardBeyondTheSuitFallsBackToMyLowest) {
  Bids(3, 3, 3, 3);
  Played(1, 1, "2D 3D 4D 6D");
  Played(2, 1, "7D 8D 10D JD");
  Played(3, 1, "QD KD AD 2C");
  Hand(0, "5D 9D 2H");
  ai.Init(0, 3);
  EXPECT_EQ(ai.ChooseCardOfSuit(3, 1, DIAMONDS), Card("9D"));
  EXPECT_EQ(ai.ChooseCardOfSuit(3, 3, DIAMONDS), Card("5D"));  // only two are left
  EXPECT_EQ(TakeAsserts(), 1);
}

TEST_F(SpadesAIQueries, PlayedBeforeAndTheBossCard) {
  Bids(3, 3, 3, 3);
  Played(1, 1, "2C AC 3C KC");
  Played(2, 3, "4C 5C 6C QC");
  Hand(0, "2H");
  ai.Init(0, 3);
  EXPECT_FALSE(ai.WasPlayedBefore(Card("AC"), Card("AC")));
  EXPECT_TRUE(ai.WasPlayedBefore(Card("AC"), Card("KC")));   // West played before East
  EXPECT_FALSE(ai.WasPlayedBefore(Card("KC"), Card("AC")));
  EXPECT_TRUE(ai.WasPlayedBefore(Card("KC"), Card("QC")));   // an earlier trick
  EXPECT_TRUE(ai.WasNthHighestWhenPlayed(1, Card("AC")));
  EXPECT_TRUE(ai.WasNthHighestWhenPlayed(1, Card("KC")));  // the ace fell before it
  EXPECT_TRUE(ai.WasNthHighestWhenPlayed(1, Card("QC")));
  EXPECT_FALSE(ai.WasNthHighestWhenPlayed(1, Card("3C")));
}

TEST_F(SpadesAIQueries, NilCeilingOfAVoidNilBidderIsZeroAndOfAnyOtherSeatFourteen) {
  Bids(3, 0, 3, 3);
  Played(1, 0, "2D 4C 3D 4D");  // West shows out of diamonds
  Hand(0, "5D 2H");
  ai.Init(0, 3);
  EXPECT_EQ(ai.GetNilCeiling(1, 0, DIAMONDS), 0);
  EXPECT_EQ(ai.GetNilCeiling(3, 0, DIAMONDS), ACEHIGH);  // East bid three
  EXPECT_EQ(TakeAsserts(), 1);
}

TEST_F(SpadesAIQueries, BidValues) {
  EXPECT_EQ(SpadesAI::GetBidValue(-1, true), 30);
  EXPECT_EQ(SpadesAI::GetBidValue(0, true), 200);
  EXPECT_EQ(SpadesAI::GetBidValue(4, false), 40);
  EXPECT_EQ(SpadesAI::GetBidValue(0, false), 100);
}

TEST_F(SpadesAIQueries, FindUniqueMaximumGivesMinusOneOnATie) {
  int64_t tied[] = {0, 5, 9, 9};
  EXPECT_EQ(SpadesAI::FindUniqueMaximum(tied, 1, 3, SPADES_NO_RATING, false), -1);
  int64_t one[] = {0, 5, 9, 7};
  EXPECT_EQ(SpadesAI::FindUniqueMaximum(one, 1, 3, SPADES_NO_RATING, true), 2);
  EXPECT_EQ(one[1], SPADES_NO_RATING);
  int64_t none[] = {0, SPADES_NO_RATING, SPADES_NO_RATING, SPADES_NO_RATING};
  EXPECT_EQ(SpadesAI::FindUniqueMaximum(none, 1, 3, SPADES_NO_RATING, false), -1);
}

TEST_F(SpadesAIQueries, BehindByPricesBagsFarFromWinning) {
  Bids(3, 3, 3, 3);
  Hand(0, "2H");
  Scores(100, 0, 100, 0);
  ai.Init(0, 3);
  EXPECT_TRUE(ai.IsBehindBy(0));
  Scores(100, 4, 100, 0);  // four bags more cost us 30 points
  ai.Init(0, 3);
  EXPECT_TRUE(ai.IsBehindBy(30));
  EXPECT_FALSE(ai.IsBehindBy(31));
}

// The expert reads no other seat's cards: moving the unplayed cards between
// the other three hands changes neither its bid nor its answers.
TEST(SpadesAIPrivacy, OtherHandsNeverChangeAnExpertsBidOrAnswers) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SpadesRandomTable table(seed);
    SpadesState& state = table.State();
    state.NewGame();
    table.Deal();
    const int seat = state.GetNextBidder();
    SpadesStateData original = state.live;
    SpadesStateData shuffled = state.live;
    // Rotate the other hands' cards among them, keeping each hand's size.
    CardCode pool[3 * SPADES_HAND_SIZE];
    int n = 0;
    for (int s = 0; s < SPADES_NUM_PLAYERS; ++s)
      if (s != seat)
        for (CardCode card : shuffled.seats[s].hand) pool[n++] = card;
    std::rotate(pool, pool + 5 + static_cast<int>(seed % 7), pool + n);
    n = 0;
    for (int s = 0; s < SPADES_NUM_PLAYERS; ++s)
      if (s != seat) {
        for (CardCode& card : shuffled.seats[s].hand) card = pool[n++];
        SortCardsBySuit(shuffled.seats[s].hand, SPADES_HAND_SIZE);
      }
    auto answers = [&](const SpadesStateData& record) {
      state.live = record;
      SpadesAI ai(state, table.Hooks(), table.Generator());
      std::vector<int> out;
      out.push_back(ai.GetBid(seat, 3));
      for (int suit = CLUBS; suit <= SPADES; ++suit) {
        out.push_back(ai.CountUnplayedOfSuit(suit));
        out.push_back(ai.IsPlayerVoid(SpadesState::GetNextSeat(seat), suit));
        out.push_back(ai.CountNilLowCards(suit, false));
      }
      for (int suit = CLUBS; suit <= HEARTS; ++suit) {
        out.push_back(static_cast<int>(ai.RateNilDangerSuit(suit) % 1000003));
        out.push_back(static_cast<int>(ai.RateNilSafeSuit(suit) % 1000003));
      }
      return out;
    };
    EXPECT_EQ(answers(original), answers(shuffled)) << "seed " << seed;
  }
}

}  // namespace
