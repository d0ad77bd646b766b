// The pack, the sorted hand, its layout, the player's score and voids, and
// which cards may follow.
#include "tests/card/euchre/euchretesting.h"

TEST(EuchreDeck, HoldsTheAceOfHeartsFirstAndTheNineOfSpadesLastBeforeShuffling) {
  Euchre_Deck deck;
  ASSERT_EQ(deck.Size(), 24);
  EXPECT_EQ(deck.At(0)->GetPackedCode(), PackCard(ACEHIGH, OLD_HEARTS));
  EXPECT_EQ(deck.At(23)->GetPackedCode(), PackCard(9, OLD_SPADES));
  EXPECT_EQ(deck.At(5)->GetPackedCode(), PackCard(9, OLD_HEARTS));
}

class EuchreHandTest : public ::testing::Test {
 protected:
  // South orders up the turned nine of hearts: hearts are trump.
  void SetUp() override {
    m_pSim = MakeTable(kTopHearts);
    Game().BidMove(EUCHRE_ORDER_UP, false);
    ASSERT_TRUE(m_pSim->Settle()) << m_pSim->Failure();
    ASSERT_EQ(Game().GetTrump(), OLD_HEARTS);
  }
  Euchre_Game& Game() { return m_pSim->Game(); }
  void Add(EuchreHand& hand, const char* cards) {
    std::string list(cards);
    for (size_t at = 0; at < list.size();) {
      size_t end = list.find(' ', at);
      if (end == std::string::npos) end = list.size();
      hand.AddCard(FindCard(Game(), list.substr(at, end - at).c_str()), false, true);
      at = end + 1;
    }
  }
  std::unique_ptr<EuchreSim> m_pSim;
};

TEST_F(EuchreHandTest, SortsTheLeftBowerWithTrumpBelowTheRightBower) {
  EuchreHand hand(&Game());
  hand.Init(0);
  Add(hand, "JD 9H AS 10C JH");
  hand.Resort();
  EXPECT_EQ(HandText(hand), "10C AS 9H JD JH");
  m_pSim->m_oSettings.cardSorting = 2;
  hand.Resort();
  EXPECT_EQ(HandText(hand), "JH JD 9H AS 10C");
}

TEST_F(EuchreHandTest, KeepsArrivalOrderWithSortingOff) {
  m_pSim->m_oSettings.cardSorting = 0;
  EuchreHand hand(&Game());
  hand.Init(0);
  Add(hand, "JD 9H AS 10C JH");
  hand.Resort();
  EXPECT_EQ(HandText(hand), "JD 9H AS 10C JH");
}

TEST_F(EuchreHandTest, CountsTheLeftBowerAsTrumpOnly) {
  EuchreHand hand(&Game());
  hand.Init(0);
  Add(hand, "JD 9H AS 10C JH");
  EXPECT_EQ(hand.CountSuit(OLD_DIAMONDS), 0);
  EXPECT_EQ(hand.CountSuit(OLD_HEARTS), 3);
  EXPECT_EQ(hand.CountSuit(OLD_CLUBS), 1);
  EXPECT_EQ(FindCard(Game(), "JD")->GetTrickRank(true), 15);
  EXPECT_EQ(FindCard(Game(), "JH")->GetTrickRank(true), 16);
  EXPECT_EQ(FindCard(Game(), "JD")->GetTrickRank(false), JACK);
}

TEST_F(EuchreHandTest, FollowingSuitCountsTheLeftBowerAsTrump) {
  struct Case {
    int led;
    const char* hand;
    const char* card;
    bool legal;
  } cases[] = {
      {OLD_DIAMONDS, "JD 9D AS", "JD", false},  // the left bower is no diamond
      {OLD_DIAMONDS, "JD 9D AS", "9D", true},
      {OLD_DIAMONDS, "JD AS 9C", "AS", true},   // void in diamonds: anything goes
      {OLD_DIAMONDS, "JD AS 9C", "JD", true},
      {OLD_HEARTS, "JD 9S", "9S", false},       // the left bower follows trump
      {OLD_HEARTS, "JD 9S", "JD", true},
      {OLD_SPADES, "JS 9C", "JS", true},        // the jack of spades is only a spade
  };
  EuchreTrick* trick = Game().GetTrick();
  for (const Case& c : cases) {
    EuchreHand hand(&Game());
    hand.Init(0);
    Add(hand, c.hand);
    trick->ledSuit = c.led;
    m_pSim->messages.clear();
    EXPECT_EQ(trick->IsLegalPlay(FindCard(Game(), c.card), &hand), c.legal) << c.hand << " " << c.card;
    EXPECT_EQ(m_pSim->messages, c.legal ? std::vector<std::string>{}
                                        : std::vector<std::string>{"SID_EUCHRE_MUSTFOLLOWSUIT"});
  }
}

TEST(EuchreTrickTest, MarksVoidsByWhatAPlayerShowsOut) {
  // South (a person) leads the ace of clubs under hearts trump; West's
  // partner is a computer, so West plays at the skill option.
  struct Case {
    int skill;
    const char* westCard;
    bool voidClubs, voidHearts;
  } cases[] = {
      {2, "9H", true, false},  // trumps in: void in clubs only
      {2, "9S", true, true},   // discards while an opponent wins: would have trumped
      {1, "9S", true, false},  // a beginner is not read so closely
  };
  for (const Case& c : cases) {
    EuchreSimOptions options;
    options.skill = c.skill;
    auto sim = MakeTable(kTopHearts, 1, options);
    Euchre_Game& game = sim->Game();
    game.BidMove(EUCHRE_ORDER_UP, false);
    ASSERT_TRUE(sim->RunUntilState(9)) << sim->Failure();
    EuchreTrick* trick = game.GetTrick();
    game.SetCurrentPlayer(0);
    trick->AddCard(FindCard(game, "AC"), 0);
    game.SetCurrentPlayer(1);
    trick->AddCard(FindCard(game, c.westCard), 1);
    EuchrePlayer* west = game.GetPlayer(1);
    EXPECT_EQ(west->IsVoid(OLD_CLUBS), c.voidClubs) << c.skill << c.westCard;
    EXPECT_EQ(west->IsVoid(OLD_HEARTS), c.voidHearts) << c.skill << c.westCard;
    EXPECT_FALSE(west->IsVoid(OLD_SPADES));
    EXPECT_FALSE(west->IsVoid(OLD_DIAMONDS));
    EXPECT_EQ(trick->winnerSeat, c.westCard[1] == 'H' ? 1 : 0);
  }
}

TEST(EuchreLayout, CentresEveryHandButTheTopOne) {
  EXPECT_EQ(Euchre_Game::GetCardPosition(EUCHRE_BOTTOM, 0, 6, true, false).x, 310);
  EXPECT_EQ(Euchre_Game::GetCardPosition(EUCHRE_BOTTOM, 0, 5, true, false).x, 320);
  EXPECT_EQ(Euchre_Game::GetCardPosition(EUCHRE_BOTTOM, 4, 5, true, false).x, 400);
  // The top hand is face down and reversed: its last card lies at the start
  // whatever its size.
  EXPECT_EQ(Euchre_Game::GetCardPosition(EUCHRE_TOP, 4, 5, false, true).x, 332);
  EXPECT_EQ(Euchre_Game::GetCardPosition(EUCHRE_TOP, 2, 3, false, true).x, 332);
  // The left hand is centred: a shorter hand starts further down.
  EXPECT_EQ(Euchre_Game::GetCardPosition(EUCHRE_LEFT, 0, 5, false, true).y, 187 + 12);
  EXPECT_EQ(Euchre_Game::GetCardPosition(EUCHRE_LEFT, 0, 3, false, true).y, 187 + 12 + 15);
  EXPECT_EQ(Euchre_Game::GetCardPriority(0, 5, false), 4);
}

TEST(EuchreLayout, LaysTheDealersSixCardsOutFromX310) {
  // South deals, and after three passes takes up the turned card.
  EuchreDeal deal = kTopHearts;
  deal.dealer = 0;
  auto sim = MakeTable(deal, 1);
  EuchreHand* hand = sim->Game().GetPlayer(0)->GetHand();
  EXPECT_EQ(hand->At(0)->GetX(), 320);
  EXPECT_TRUE(hand->At(0)->IsFaceUp());
  EXPECT_FALSE(sim->Game().GetPlayer(1)->GetHand()->At(0)->IsFaceUp());
  sim->Game().BidMove(EUCHRE_ORDER_UP, false);
  ASSERT_TRUE(sim->Settle()) << sim->Failure();
  ASSERT_EQ(hand->Size(), 6);
  EXPECT_TRUE(sim->Game().IsWaitingForHumanCard());
  EXPECT_EQ(hand->At(0)->GetX(), 310);
}

TEST_F(EuchreHandTest, CapsTheScoreAtThePointsNeeded) {
  EuchrePlayer* south = Game().GetPlayer(0);
  south->SetScore(12);
  m_pSim->m_oSettings.winningScore = 2;
  EXPECT_EQ(south->GetScore(), 10);
  m_pSim->m_oSettings.winningScore = 0;
  EXPECT_EQ(south->GetScore(), 5);
  south->AddPoints(2);
  EXPECT_EQ(Game().GetPlayer(2)->GetRawScore(), 14);
  EXPECT_EQ(Game().GetPlayer(2)->GetLastPoints(), 2);
}

TEST_F(EuchreHandTest, ShowingOutMarksThatSuitAlone) {
  EuchrePlayer* west = Game().GetPlayer(1);
  west->MarkVoid(OLD_CLUBS);
  west->MarkVoid(7);
  EXPECT_TRUE(west->IsVoid(OLD_CLUBS));
  EXPECT_FALSE(west->IsVoid(OLD_SPADES));
  EXPECT_FALSE(west->IsVoid(OLD_HEARTS));
  EXPECT_TRUE(west->IsVoid(9));
}
