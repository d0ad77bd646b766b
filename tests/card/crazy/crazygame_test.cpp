// The Crazy Eights turn controller on the headless table: rewards, the
// computer's pause, the look-away prompt between people, the end of a game a
// computer wins, the statistics, and whole games in every rule set.
#include <set>

#include "tests/card/crazy/crazytesting.h"
#include "tools/crazy/crazysim.h"

using namespace crazytest;

namespace {

// Seats below people are persons and the rest are computers: with 3 players and 2 people, seat 2
// is the computer. Type 0 is plain Crazy Eights, type 1 the very crazy rules.
CrazySimOptions Options(int players, int people, int gameType = 0) {
  CrazySimOptions o;
  o.players = players;
  o.people = people;
  o.gameType = gameType;
  return o;
}

// Puts the given hands on the table of a started game (the rest of the pack
// below the upcard), the given seat to move.
void Lay(CrazyState& state, const std::vector<std::string>& hands, const std::string& upcard, const std::string& draw,
         int current) {
  CrazyStateBlock& b = state.block;
  state.NewHand();
  b.currentSeat = current;
  // Indexed directly by suit 1 to 4 and rank 1 to 13, so row 0 and column 0 stay unused.
  bool used[5][14] = {};
  for (size_t s = 0; s < hands.size(); ++s)
    for (CardCode c : Cards(hands[s])) {
      AddCard(b.seats[s].hand, 52, c);
      used[GetSuit(c)][GetRank(c)] = true;
    }
  for (CardCode c : Cards(draw)) used[GetSuit(c)][GetRank(c)] = true;
  used[GetSuit(Card(upcard))][GetRank(Card(upcard))] = true;
  for (CardCode c : Cards(draw)) state.PushDrawPile(c);
  // Whatever the caller did not name goes to the discards, so the table holds each of the 52 cards
  // once as long as the given lists do not overlap.
  for (int suit = 1; suit <= 4; ++suit)
    for (int rank = 1; rank <= 13; ++rank)
      if (!used[suit][rank]) state.PushDiscard(MakeCard(rank, suit));
  // Pushed last so that it lies on top of the filler cards.
  state.PushDiscard(Card(upcard));
}

int Count(const std::vector<std::pair<int, int32_t>>& rewards, int seat, int trigger) {
  int n = 0;
  for (const auto& [s, t] : rewards) n += s == seat && t == trigger;
  return n;
}

TEST(CrazyGameTest, SixPlaysInARowEarnThirtyNineEachTime) {
  CrazySim sim(Options(2, 1));
  ASSERT_TRUE(sim.Start());
  CrazyState& state = sim.State();
  // All clubs but the eight, so each card follows the one before by suit, and the first matches
  // the ace of spades by rank. The ace of diamonds is never played, which keeps the hand from
  // ending.
  Lay(state, {"AC 2C 3C 4C 5C 6C 7C 9C 10C JC QC KC AD", "AH"}, "AS", "KD KH", 0);
  for (const char* card : {"AC", "2C", "3C", "4C", "5C", "6C", "7C", "9C", "10C", "JC", "QC", "KC"}) {
    // Hands the turn straight back to South, since a play passes it on.
    state.block.currentSeat = 0;
    sim.Game().TakeTurn(0, Card(card));
    ASSERT_TRUE(sim.Failure().empty()) << sim.Failure();
  }
  // Twelve plays pay at the sixth and the twelfth.
  EXPECT_EQ(Count(sim.rewards, 0, CRAZY_REWARD_SIX_IN_A_ROW), 2);
  EXPECT_EQ(Count(sim.rewards, 0, CRAZY_REWARD_THREE_TWOS), 0);  // plain Crazy Eights
  // A draw starts the count again.
  state.block.currentSeat = 0;
  sim.Game().TakeTurn(0, EMPTY_CARD);
  EXPECT_EQ(state.block.seats[0].playStreak, 0);
}

TEST(CrazyGameTest, ThreeAndFourTwosInARowPayOnlyInVeryCrazyEights) {
  CrazySim sim(Options(4, 4, 1));
  ASSERT_TRUE(sim.Start());
  CrazyState& state = sim.State();
  // The first two follows clubs, the others match by rank. The fives keep every hand from running
  // out, so no reward for a finished hand can mix in.
  Lay(state, {"2C 5C", "2D 5D", "2H 5H", "2S 5S"}, "9C", "KC KD KH KS QD QH", 0);
  for (const char* two : {"2C", "2D", "2H", "2S"}) sim.Game().TakeTurn(state.block.currentSeat, Card(two));
  EXPECT_EQ(Count(sim.rewards, 2, CRAZY_REWARD_THREE_TWOS), 1);
  EXPECT_EQ(Count(sim.rewards, 3, CRAZY_REWARD_FOUR_TWOS), 1);
  EXPECT_EQ(sim.rewards.size(), 2u);
}

TEST(CrazyGameTest, HandEndRewardsGoToEveryPersonWhoNeverDrew) {
  CrazySim sim(Options(3, 2));
  ASSERT_TRUE(sim.Start());
  CrazyState& state = sim.State();
  Lay(state, {"3C", "4D 5D", "6H 7H"}, "9C", "KD KH", 0);
  // Set by hand, because really drawing up to eleven cards would lose the reward for never
  // drawing.
  state.block.seats[0].mostCardsHeld = 11;
  sim.Game().TakeTurn(0, Card("3C"));
  // The last card ends the hand at once, but the rewards and statistics checked below are awaited
  // through the cued steps, until handEndHandled is set.
  ASSERT_TRUE(state.IsHandOver());
  while (sim.IsCued() && state.block.handEndHandled == 0) ASSERT_TRUE(sim.Step()) << sim.Failure();
  EXPECT_EQ(Count(sim.rewards, 0, CRAZY_REWARD_NO_DRAW), 1);
  EXPECT_EQ(Count(sim.rewards, 1, CRAZY_REWARD_NO_DRAW), 1);  // a loser who never drew
  EXPECT_EQ(Count(sim.rewards, 2, CRAZY_REWARD_NO_DRAW), 0);  // the computer
  EXPECT_EQ(Count(sim.rewards, 0, CRAZY_REWARD_WON_FROM_TEN), 1);
  EXPECT_EQ(Count(sim.rewards, 0, CRAZY_REWARD_GAME_WON), 1);  // target 0: the game is won
  EXPECT_EQ(sim.winAnimations, std::vector<int>{0});
  EXPECT_EQ(sim.players[0].gamesPlayed, 1);
  EXPECT_EQ(sim.players[0].gamesWon, 1);
  EXPECT_EQ(sim.players[1].gamesPlayed, 1);
  EXPECT_EQ(sim.players[1].gamesWon, 0);
  EXPECT_EQ(sim.players[2].gamesPlayed, 0);
}

TEST(CrazyGameTest, AComputerPausesToThinkButPaysPenaltiesAtOnce) {
  CrazySim sim(Options(2, 1, 1));
  sim.gameSpeed = 10;
  ASSERT_TRUE(sim.Start());
  CrazyState& state = sim.State();
  Lay(state, {"3D 4D", "5C 6C"}, "9C", "KD KH QC QD QH", 1);
  // The first step only arms the delay and cues the next one; the second step plays a club.
  sim.Game().NextStep();
  EXPECT_EQ(state.block.computerDelayArmed, 1);
  EXPECT_EQ(sim.lastCueTicks, 5);
  EXPECT_EQ(state.CountHand(1), 2);  // nothing moved yet
  sim.Game().NextStep();
  EXPECT_EQ(state.CountHand(1), 1);

  Lay(state, {"3D 4D", "5C 6C"}, "9C", "KD KH QC QD QH", 1);
  // One step pays one card of the penalty: the hand grows from 2 to 3, the penalty falls from 2 to
  // 1, and no delay is armed.
  state.block.penalty = 2;
  sim.Game().NextStep();
  EXPECT_EQ(state.block.computerDelayArmed, 0);
  EXPECT_EQ(state.CountHand(1), 3);
  EXPECT_EQ(state.GetPenalty(), 1);
}

TEST(CrazyGameTest, TheLookAwayBoxComesOncePerTurnNamingThePerson) {
  CrazySim sim(Options(2, 2));
  ASSERT_TRUE(sim.Start());
  CrazyState& state = sim.State();
  Lay(state, {"3C 4D", "5C 6H"}, "9C", "KD KH", 0);
  state.block.lookAwayNeeded = 1;
  sim.Game().NextStep();
  sim.Game().NextStep();  // cued again in the same turn
  EXPECT_EQ(sim.lookAways, std::vector<std::string>{"SOUTH"});
  EXPECT_FALSE(sim.Display().AreHandsHidden());
  // South's play ends the turn, and the prompt for West then comes without the test setting
  // lookAwayNeeded again.
  sim.Display().ClickCard(Card("3C"));
  sim.Game().NextStep();
  EXPECT_EQ(sim.lookAways, (std::vector<std::string>{"SOUTH", "WEST"}));
}

TEST(CrazyGameTest, AComputersWinGoesStraightToTheStandings) {
  CrazySim sim(Options(2, 1));
  ASSERT_TRUE(sim.Start());
  CrazyState& state = sim.State();
  Lay(state, {"3D 4D", "5C"}, "9C", "KD KH", 1);
  sim.Game().TakeTurn(1, Card("5C"));
  ASSERT_TRUE(state.IsGameOver());
  // Read before stepping, so that the loop can tell when the next game has begun; five steps are
  // the limit.
  int started = state.block.gamesStarted;
  for (int i = 0; i < 5 && state.block.gamesStarted == started; ++i) ASSERT_TRUE(sim.Step()) << sim.Failure();
  EXPECT_EQ(state.block.gamesStarted, started + 1);
  EXPECT_TRUE(sim.winAnimations.empty());
  EXPECT_EQ(sim.players[0].gamesPlayed, 1);
  EXPECT_EQ(sim.players[0].gamesWon, 0);
}

// Whole games in every rule set, each step checked by the driver.
TEST(CrazyGameTest, GamesEndInEveryRuleSet) {
  int hands = 0;
  for (int players = 2; players <= 4; ++players)
    for (int type : {0, 1})
      for (bool reshuffle : {false, true})
        for (int target : {0, 400}) {
          // Unscored games seat one person; games to 400 are played by computers alone.
          CrazySimOptions o = Options(players, target == 0 ? 1 : 0, type);
          // Different for every combination and the same on each run: 3 players, type 1,
          // reshuffling, target 400 give 300 + 10 + 2 + 1 = 313.
          o.seed = static_cast<uint32_t>(players * 100 + type * 10 + reshuffle * 2 + (target != 0));
          o.reshuffle = reshuffle;
          o.targetScore = target;
          // Tied to reshuffling instead of getting a loop of its own, so the two options are only
          // tried both on or both off.
          o.automaticDraw = reshuffle;
          // Two, three and four players get skill 3, 1 and 2, which covers every level.
          o.skill = 1 + players % 3;
          o.games = target == 0 ? 8 : 1;
          CrazySim sim(o);
          ASSERT_TRUE(sim.Run()) << players << " players, type " << type << ", reshuffle " << reshuffle << ", target "
                                 << target << ": " << sim.Failure();
          hands += sim.Hands();
        }
  // The 12 unscored combinations play 8 games of one hand, 96 in all, so the 12 games to 400 must
  // supply at least 105 more.
  EXPECT_GT(hands, 200);
}

}  // namespace
