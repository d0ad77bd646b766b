// The bidding: passes into the second round and a thrown-in hand, ordering
// up, going alone, naming trump, and the pause before a computer's bid.
#include "tests/card/euchre/euchretesting.h"

namespace {

// Every person at the table passes until someone else must bid.
void PassRound(EuchreSim& sim, int passes) {
  for (int i = 0; i < passes; ++i) {
    ASSERT_NE(sim.bidDialog, 0);
    sim.Game().HumanPass();
    ASSERT_TRUE(sim.Settle()) << sim.Failure();
  }
}

}  // namespace

TEST(EuchreBidding, FourPassesTurnTheCardDownAndStartRoundTwo) {
  auto sim = MakeTable(kTopHearts);
  Euchre_Game& game = sim->Game();
  ASSERT_EQ(sim->bidDialog, 1);
  EXPECT_EQ(game.GetCurrentPlayer()->GetIndex(), 0);
  PassRound(*sim, 4);
  EXPECT_EQ(game.GetBiddingRound(), 2);
  EXPECT_FALSE(game.GetUpcard()->IsShown());
  EXPECT_EQ(sim->bidDialog, 2);
  EXPECT_EQ(game.GetCurrentPlayer()->GetIndex(), 0);  // the dealer's left again
  EXPECT_STREQ(game.GetPlayer(3)->GetStatusText(), "SID_GENERIC_PASS");
}

TEST(EuchreBidding, EightPassesThrowTheHandInAndPassTheDeal) {
  auto sim = MakeTable(kTopHearts);
  Euchre_Game& game = sim->Game();
  sim->debugKeys.clear();  // the next deal is the shuffle's
  PassRound(*sim, 7);
  game.HumanPass();
  ASSERT_TRUE(sim->RunUntilState(19)) << sim->Failure();
  ASSERT_TRUE(sim->RunUntilState(20)) << sim->Failure();
  ASSERT_TRUE(sim->RunUntilState(0)) << sim->Failure();
  EXPECT_EQ(sim->standingsShown, 1);
  ASSERT_TRUE(sim->Settle()) << sim->Failure();
  EXPECT_EQ(game.GetDealer()->GetIndex(), 0);  // East's deal passes to South
  EXPECT_EQ(game.GetBiddingRound(), 1);
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(game.GetPlayer(seat)->GetScore(), 0);
  EXPECT_TRUE(game.IsUntouched() == false);  // the people's passes touched the game
}

TEST(EuchreBidding, TheDealerPicksItUpAndSaysSo) {
  // Only South is a person; East deals and orders up with both bowers.
  auto sim = MakeTable(kDealerBowers, 1);
  Euchre_Game& game = sim->Game();
  game.HumanPass();
  ASSERT_TRUE(sim->RunUntilState(7)) << sim->Failure();
  ASSERT_EQ(game.GetDeclarer(), game.GetPlayer(3));
  EXPECT_STREQ(game.GetPlayer(3)->GetStatusText(), "SID_EUCHRE_IPICKITUP");
  ASSERT_TRUE(sim->Settle()) << sim->Failure();
  ASSERT_FALSE(sim->remarks.empty());
  bool dealerRemark = false;
  for (const CardRemark& r : sim->remarks) dealerRemark = dealerRemark || (r.seat == 3 && r.situation == 4051);
  EXPECT_TRUE(dealerRemark);
  EXPECT_EQ(game.GetPlayer(3)->GetHand()->Size(), 5);  // picked up and discarded
  EXPECT_TRUE(game.GetPlayer(3)->IsDiscarded());
  EXPECT_EQ(game.GetTrump(), OLD_HEARTS);
}

TEST(EuchreBidding, AnotherPlayersOrderUpIsAPickItUp) {
  auto sim = MakeTable(kDealerBowers, 1);
  Euchre_Game& game = sim->Game();
  game.BidMove(EUCHRE_ORDER_UP, false);
  ASSERT_TRUE(sim->RunUntilState(7)) << sim->Failure();
  EXPECT_STREQ(game.GetPlayer(0)->GetStatusText(), "SID_EUCHRE_PICKITUP");
  // The person speaks too: an opponent of the dealer ordered up (no line of
  // its own, the alternative half the time).
  ASSERT_FALSE(sim->remarks.empty());
  EXPECT_EQ(sim->remarks[0].seat, 0);
  EXPECT_EQ(sim->remarks[0].situation, -1);
  EXPECT_EQ(sim->remarks[0].alternativeSituation, 4052);
}

TEST(EuchreBidding, AloneBesideTheDealerLeavesTheCardAndStartsPlay) {
  struct Case {
    bool leftAlwaysLeads;
    int leader;
  } cases[] = {{false, 1}, {true, 3}};
  for (const Case& c : cases) {
    EuchreDeal deal = kTopHearts;
    deal.dealer = 2;  // North deals: East bids first, then South
    EuchreSimOptions options;
    options.leftAlwaysLeads = c.leftAlwaysLeads;
    auto sim = MakeTable(deal, 4, options);
    Euchre_Game& game = sim->Game();
    game.HumanPass();
    ASSERT_TRUE(sim->Settle()) << sim->Failure();
    game.BidMove(EUCHRE_ORDER_UP, true);
    ASSERT_TRUE(sim->Settle()) << sim->Failure();
    EXPECT_TRUE(game.IsAlone());
    EXPECT_EQ(game.GetTrick()->GetCardsPerTrick(), 3);
    EXPECT_STREQ(game.GetPlayer(0)->GetStatusText(), "SID_EUCHRE_TRICKSWON_FORMAT");
    EXPECT_EQ(game.GetPlayer(2)->GetHand()->Size(), 5);  // no pick-up
    EXPECT_FALSE(game.GetUpcard()->IsShown());
    EXPECT_FALSE(game.GetPlayer(2)->GetHand()->At(0)->IsShown());
    EXPECT_TRUE(game.IsWaitingForHumanCard());
    EXPECT_EQ(game.GetCurrentPlayer()->GetIndex(), c.leader) << c.leftAlwaysLeads;
  }
}

TEST(EuchreBidding, HeartsNamedInRoundTwoMakeTheJackOfDiamondsTheLeftBower) {
  auto sim = MakeTable(kTopHearts);
  Euchre_Game& game = sim->Game();
  PassRound(*sim, 4);
  game.BidMove(OLD_HEARTS, false);
  ASSERT_TRUE(sim->Settle()) << sim->Failure();
  EXPECT_EQ(game.GetTrump(), OLD_HEARTS);
  EXPECT_EQ(game.GetRightBower(), FindCard(game, "JH"));
  EXPECT_EQ(game.GetLeftBower(), FindCard(game, "JD"));
  EXPECT_STREQ(game.GetPlayer(0)->GetStatusText(), "SID_EUCHRE_TRICKSWON_FORMAT");
  // A named suit goes straight to play, led from the dealer's left.
  EXPECT_EQ(game.GetPlayer(3)->GetHand()->Size(), 5);
  EXPECT_EQ(game.GetCurrentPlayer()->GetIndex(), 0);
}

TEST(EuchreBidding, AComputersBidWaitsTheThinkingPauseAPersonsDoesNot) {
  auto sim = MakeTable(kTopHearts, 1);
  sim->thinkTicks = 7;
  Euchre_Game& game = sim->Game();
  game.HumanPass();
  EXPECT_EQ(sim->lastCueTicks, 0);
  ASSERT_TRUE(sim->RunUntilState(4)) << sim->Failure();
  ASSERT_TRUE(sim->Step()) << sim->Failure();  // West bids
  EXPECT_EQ(game.GetCurrentPlayer()->GetIndex(), 1);
  EXPECT_EQ(sim->lastCueTicks, 7);
  ASSERT_TRUE(sim->RunUntilState(4)) << sim->Failure();
  ASSERT_TRUE(sim->Settle()) << sim->Failure();  // North, East, then South in round two
  game.BidMove(OLD_SPADES, false);
  EXPECT_EQ(sim->lastCueTicks, 0);
}

TEST(EuchreBidding, FourPeopleHearNoRemarks) {
  auto sim = MakeTable(kTopHearts);
  sim->Game().BidMove(EUCHRE_ORDER_UP, false);
  ASSERT_TRUE(sim->Settle()) << sim->Failure();
  EXPECT_TRUE(sim->remarks.empty());
  // The dealer, a person, discards through the tray.
  EuchreHand* hand = sim->Game().GetPlayer(3)->GetHand();
  ASSERT_EQ(hand->Size(), 6);
  hand->At(0)->SetMarked(true);
  sim->Game().DiscardByIndex(0);
  ASSERT_TRUE(sim->Settle()) << sim->Failure();
  EXPECT_EQ(hand->Size(), 5);
  EXPECT_TRUE(sim->remarks.empty());
  EXPECT_EQ(sim->Game().GetCurrentPlayer()->GetIndex(), 0);
}
