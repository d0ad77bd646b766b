// The computer player's bids and discards on fixed deals (only South is a
// person, so South's skill is the option's), its holding table and its
// image in the records.
#include "Card/euchre/echrai.h"
#include "tests/card/euchre/euchretesting.h"

namespace {

EuchreSimOptions Skill(int skill) {
  EuchreSimOptions options;
  options.skill = skill;
  return options;
}

// South's bid as the computer player would make it.
uint8_t SouthBid(EuchreSim& sim, bool& alone) {
  Euchre_Game& game = sim.Game();
  EXPECT_EQ(game.GetCurrentPlayer()->GetIndex(), 0);
  return game.GetAI()->ChooseBid(game.GetUpcard(), &alone);
}

// South deals, nobody else holds a heart of worth, and South picks the
// turned heart up: the discard the computer player would make.
std::string SouthDiscards(const EuchreDeal& deal, int skill) {
  auto sim = MakeTable(deal, 1, Skill(skill));
  Euchre_Game& game = sim->Game();
  EXPECT_EQ(game.GetCurrentPlayer()->GetIndex(), 0);
  game.BidMove(EUCHRE_ORDER_UP, false);
  EXPECT_TRUE(sim->Settle()) << sim->Failure();
  EuchreHand* hand = game.GetPlayer(0)->GetHand();
  EXPECT_EQ(hand->Size(), 6);
  return EuchreCardText(hand->At(game.GetAI()->ChooseDiscard()));
}

}  // namespace

TEST(EuchreAI, TheHoldingTable) {
  EXPECT_EQ(EuchreAI::HoldingValue(120), 46);
  EXPECT_EQ(EuchreAI::HoldingValue(126), 50);
  EXPECT_EQ(EuchreAI::HoldingValue(28), 14);
  EXPECT_EQ(EuchreAI::HoldingValue(27), 0);
  EXPECT_EQ(EuchreAI::HoldingValue(96), 20);
  EXPECT_EQ(EuchreAI::NextSuitOf(OLD_SPADES), OLD_CLUBS);
  EXPECT_EQ(EuchreAI::NextSuitOf(OLD_HEARTS), OLD_DIAMONDS);
  EXPECT_EQ(EuchreAI::NextSuitOf(4), -1);
}

// East deals; South bids first with both bowers, the ace and the king of
// the turned heart (46).
TEST(EuchreAI, ABeginnerOrdersUpWithBothBowersButDoesNotGoAlone) {
  const EuchreDeal deal = {"JH JD AH KH 9C", "9S 10S QS KS AS", "10C QC KC AC JC", "9D 10D QD KD AD",
                           "9H 10H QH JS", 3};
  auto sim = MakeTable(deal, 1, Skill(1));
  bool alone = true;
  EXPECT_EQ(SouthBid(*sim, alone), EUCHRE_ORDER_UP);
  EXPECT_FALSE(alone);
  EXPECT_EQ(sim->Game().GetAI()->GetBidThreshold(), 28);
  EXPECT_EQ(sim->Game().GetAI()->GetAloneThreshold(), 60);
  // 46, no side value, the nine turned by the opponent at South's right: -2.
  EXPECT_EQ(sim->Game().GetPlayer(0)->GetHand()->GetEvaluation(), 44);
}

TEST(EuchreAI, AnIntermediateGoesAloneExceptTwoPointsFromTheTarget) {
  const EuchreDeal deal = {"JH JD AH KH AS", "9S 10S QS KS 9C", "10C QC KC AC JC", "9D 10D QD KD AD",
                           "9H 10H QH JS", 3};
  auto sim = MakeTable(deal, 1, Skill(2));
  bool alone = false;
  EXPECT_EQ(SouthBid(*sim, alone), EUCHRE_ORDER_UP);
  EXPECT_TRUE(alone);  // 46 + 7 reaches 50
  sim->Game().GetPlayer(0)->SetScore(3);
  sim->Game().GetPlayer(2)->SetScore(3);
  EXPECT_EQ(SouthBid(*sim, alone), EUCHRE_ORDER_UP);
  EXPECT_FALSE(alone);
}

TEST(EuchreAI, TheDealersBonus) {
  // South deals with both red jacks and the club ace; the others pass.
  const EuchreDeal deal = {"JH JD 9S 10S AC", "AH QS KS AS 9C", "10C JC QC KC 9D", "10D QD KD AD JS",
                           "9H 10H QH KH", 0};
  auto sim = MakeTable(deal, 1, Skill(2));
  bool alone = false;
  EXPECT_EQ(SouthBid(*sim, alone), EUCHRE_ORDER_UP);
  EXPECT_EQ(sim->Game().GetAI()->GetDealerBonus(), 5);
  // Without a side ace or two side kings it is 2.
  const EuchreDeal plain = {"JH JD 9S 10S QC", "AH QS KS AS 9C", "10C JC AC KC 9D", "10D QD KD AD JS",
                            "9H 10H QH KH", 0};
  auto other = MakeTable(plain, 1, Skill(2));
  EXPECT_EQ(SouthBid(*other, alone), EUCHRE_ORDER_UP);
  EXPECT_EQ(other->Game().GetAI()->GetDealerBonus(), 2);
}

TEST(EuchreAI, AStuckDealerWithNothingNamesSpades) {
  // Every heart but the turned jack is South's; nobody bids.
  const EuchreDeal deal = {"9H 10H QH KH AH", "9S 10D 9C QD 10C", "10S QS 9D QC KD", "JS KS AC JD AD",
                           "JH KC AS JC", 0};
  EuchreSimOptions options = Skill(1);
  options.stickTheDealer = true;
  auto sim = MakeTable(deal, 1, options);
  Euchre_Game& game = sim->Game();
  game.HumanPass();
  ASSERT_TRUE(sim->Settle()) << sim->Failure();
  ASSERT_EQ(game.GetBiddingRound(), 2);
  bool alone = true;
  EXPECT_EQ(SouthBid(*sim, alone), OLD_SPADES);
  EXPECT_FALSE(alone);
}

TEST(EuchreAI, TheDealersDiscard) {
  struct Case {
    EuchreDeal deal;
    int skill;
    const char* discard;
  };
  const Case cases[] = {
      // Six trumps: the lowest trump.
      {{"JH JD AH KH QH", "JS QS KS AS 9C", "10C JC QC KC AC", "9D 10D QD KD AD", "10H 9H 9S 10S", 0}, 2, "10H"},
      // Four trumps: the lower of the other two.
      {{"JH JD AH 9S KC", "10S JS QS KS AS", "9C 10C JC QC AC", "9D 10D QD KD AD", "QH 9H 10H KH", 0}, 2, "9S"},
      // One trump and a singleton king: the expert throws the king, the
      // intermediate player keeps it.
      {{"KS AC QC 9D 10D", "10H 9S 10S 9C 10C", "QH JS QS JC KC", "KH AS QD KD AD", "9H JH JD AH", 0}, 3, "KS"},
      {{"KS AC QC 9D 10D", "10H 9S 10S 9C 10C", "QH JS QS JC KC", "KH AS QD KD AD", "9H JH JD AH", 0}, 2, "9D"},
  };
  for (const Case& c : cases) EXPECT_EQ(SouthDiscards(c.deal, c.skill), c.discard) << c.deal.south;
}

// Computer-only games: every bid and card legal (the sequencer checks every
// step), no assertion, and the image survives a record's round trip.
TEST(EuchreAI, WholeComputerGamesAtEverySkill) {
  for (int skill = 1; skill <= 3; ++skill) {
    EuchreSimOptions options = Skill(skill);
    options.seed = static_cast<uint32_t>(10 + skill);
    options.games = 5;
    options.stickTheDealer = skill == 2;
    EuchreSim sim(options);
    EXPECT_TRUE(sim.Run()) << sim.Failure();
    EXPECT_EQ(sim.GamesPlayed(), 5);
  }
}

// An expert partnership (East-West) against North-South playing their first
// legal card and passing every bid: 500 seeded games to 10 points, about two
// seconds of a core in a Debug build. Measured: the experts win all 500.
TEST(EuchreAIStrength, ExpertsAgainstFirstLegalPlay) {
  EuchreSimOptions options;
  options.seed = 2026;
  options.skill = 3;
  options.games = 500;
  options.winningScore = 2;
  options.peopleSeats = 0x5;  // South and North
  EuchreSim sim(options);
  ASSERT_TRUE(sim.Run()) << sim.Failure();
  ASSERT_EQ(sim.GamesPlayed(), 500);
  const double share = sim.GamesWon(1) / 500.0;
  std::printf("experts won %d of 500 games (%.1f%%)\n", sim.GamesWon(1), share * 100.0);
  EXPECT_GE(share, 0.95);
}

// South holds five clubs and the sixth was turned down: once trump is
// named, South's picture of the hand has both opponents void in clubs.
TEST(EuchreAI, AFullyAccountedSuitMarksBothOpponentsVoid) {
  const EuchreDeal deal = {"9C 10C QC KC AC", "10S JS QS KS AS", "10H JH QH KH AH", "10D JD QD KD AD",
                           "JC 9S 9H 9D", 3};
  auto sim = MakeTable(deal, 4);
  Euchre_Game& game = sim->Game();
  for (int pass = 0; pass < 4; ++pass) {
    game.HumanPass();
    ASSERT_TRUE(sim->Settle()) << sim->Failure();
  }
  ASSERT_EQ(game.GetBiddingRound(), 2);
  ASSERT_EQ(game.GetCurrentPlayer()->GetIndex(), 0);
  game.BidMove(OLD_HEARTS, false);
  ASSERT_TRUE(sim->Settle()) << sim->Failure();
  ASSERT_TRUE(game.IsWaitingForHumanCard());
  ASSERT_EQ(game.GetCurrentPlayer()->GetIndex(), 0);
  game.GetAI()->ChoosePlay();
  EXPECT_TRUE(game.GetPlayer(1)->IsVoid(OLD_CLUBS));
  EXPECT_TRUE(game.GetPlayer(3)->IsVoid(OLD_CLUBS));
  EXPECT_FALSE(game.GetPlayer(2)->IsVoid(OLD_CLUBS));
  EXPECT_FALSE(game.GetPlayer(1)->IsVoid(OLD_SPADES));
}
