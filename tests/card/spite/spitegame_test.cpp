// The Spite and Malice turn flow on the base table: whole matches between
// computers keep every card, the person's drops and right presses, a seat
// without a move passing, scoring before dealing, the statistics per game
// and per match, the match's end, the rewards, and the saved snapshot.
#include <gtest/gtest.h>

#include "tests/card/spite/spitegametesting.h"
#include "tests/card/spite/spitetesting.h"

namespace {
namespace spitegame_test {

using spitetest::Bytes;
using spitetest::SpiteFlowTest;

// Drives the turn flow one cued step at a time and checks the state block and what FlowHooks
// recorded. Deal plays up to the person's first turn; most tests then rebuild the table with Put
// or Lock, set the cue by hand where the flow is waiting, and step. Drops and right presses go
// through the table and take effect at once, without a step. Piles are addressed by number: the
// stock is 0, seat 1 holds 1 to 10, seat 0 holds 11 to 20, and the centre stacks start at 21.
constexpr int HAND0 = 11, HOLD0 = 16, PAYOFF0 = 20, HAND1 = 1, HOLD1 = 6, PAYOFF1 = 10;
constexpr int C1 = 21, C2 = 22, STOCK = 0;

// Ten cards fill a holding pile; with the jack on top it takes no discard and offers no card to an
// empty centre stack.
constexpr const char* FULL_HOLD = "2H 3H 4H 5H 6H 7H 8H 9H 10H JH";

// Tables built here may hold too few cards or more than two of a kind, so the block's IsValid does
// not hold for them until the next deal.
class SpiteGameTest : public SpiteFlowTest {
 protected:
  // Every pile emptied, then a stock so that the game goes on.
  void ClearTable(const char* stock = "2S 3S 4S 5S") {
    for (int pile = 0; pile < SPITE_NUM_PILES; ++pile) Put(pile, "");
    // An empty string leaves the stock empty as well, which the drawn game needs.
    Put(STOCK, stock);
  }
  // Neither hand card of the seat plays nor can be discarded.
  void Lock(int seat) {
    // Call this after ClearTable: the 5s, jacks and 9 are stuck only while no centre stack is
    // ready for them. It overwrites the seat's payoff pile, so a test wanting another payoff puts
    // it afterwards.
    const int hand = seat == 0 ? HAND0 : HAND1, hold = seat == 0 ? HOLD0 : HOLD1;
    for (int i = 0; i < 5; ++i) Put(hand + i, "5D");
    for (int i = 0; i < 4; ++i) Put(hold + i, FULL_HOLD);
    Put(seat == 0 ? PAYOFF0 : PAYOFF1, "9S");
  }
};

TEST_F(SpiteGameTest, ComputersPlayWholeMatchesKeepingEveryCard) {
  // With no person seated the flow never has to wait, so a step without a cue means a stall.
  hooks.human[0] = false;
  game.StartMatch();
  int steps = 0;
  // The count is 1 during the first match, so reaching 4 means three matches were finished. The
  // step limit turns an endless match into a failure instead of a hang.
  while (state.block.matchCount < 4 && steps < 200000) {
    ASSERT_TRUE(Step()) << "the flow stalled at step " << steps;
    ++steps;
    ASSERT_TRUE(state.block.IsValid()) << "step " << steps;
    const int cards = CardsOnTable();
    // Zero is allowed for the steps when a new match or game has begun but its cards are not dealt
    // yet.
    ASSERT_TRUE(cards == SPITE_DECK_SIZE || cards == 0) << cards << " cards at step " << steps;
  }
  EXPECT_EQ(state.block.matchCount, 4);
  EXPECT_EQ(hooks.settings.gamesPlayed, 0) << "nobody's profile counts computers";
  EXPECT_TRUE(hooks.wins.empty());
}

TEST_F(SpiteGameTest, ThePersonDiscardsAndTheComputerMovesInTurn) {
  Deal();
  ASSERT_EQ(state.block.currentSeat, 0);
  EXPECT_FALSE(hooks.cued) << "the flow waits for the person";
  EXPECT_EQ(state.CountHandCards(0), 5);
  EXPECT_TRUE(table.CanPlay(HAND0));
  EXPECT_FALSE(table.CanPlay(HAND1)) << "the computer's cards";
  EXPECT_FALSE(table.CanPlay(STOCK));
  // Comparing the serialized block catches a change in any stored field, not just in the two piles
  // involved.
  const std::string before = Bytes(state.block);
  EXPECT_FALSE(table.DropCard(HAND0, PAYOFF1)) << "onto the opponent's payoff";
  EXPECT_FALSE(table.DropCard(HAND0, -1)) << "onto no pile";
  EXPECT_EQ(Bytes(state.block), before) << "an illegal drop changes nothing";
  ASSERT_TRUE(table.DropCard(HAND0, HOLD0));
  EXPECT_EQ(state.block.currentSeat, 1) << "a discard ends the turn";
  EXPECT_EQ(state.CountHandCards(0), 5) << "the hand refilled";
  EXPECT_FALSE(table.CanPlay(HAND0 + 1)) << "not the person's turn";
  StepUntilWaiting();
  EXPECT_EQ(state.block.currentSeat, 0) << "the computer discarded in its turn";
  // The computer may discard on any of its four holding piles, so only their sum is checked.
  EXPECT_GT(state.CountPileCards(HOLD1) + state.CountPileCards(HOLD1 + 1) + state.CountPileCards(HOLD1 + 2) +
                state.CountPileCards(HOLD1 + 3),
            0);
}

TEST_F(SpiteGameTest, ARightPressPlaysOnTheFirstLegalStackNeverAKingAndNoIllegalTarget) {
  Deal();
  ClearTable();
  Put(HAND0, "5D");
  Put(HAND0 + 1, "aC");
  Put(HAND0 + 2, "KS");
  Put(HOLD0, "3H");
  Put(PAYOFF0, "9S");
  Put(PAYOFF1, "9S");
  state.block.currentSeat = 0;
  // The second argument is the pile the pressed card overlaps, -1 for none.
  EXPECT_FALSE(table.ClickCard(HAND0 + 2, -1)) << "a king is never played on a guess";
  EXPECT_FALSE(table.ClickCard(HAND0, -1)) << "no stack takes a 5";
  EXPECT_FALSE(table.ClickCard(HOLD0, C2)) << "a 3 on an empty stack is refused, not moved";
  EXPECT_EQ(state.CountPileCards(HOLD0), 1);
  // C2 is named as the overlapped pile, yet the ace lands on C1, because for a hand card the
  // search starts from the first stack.
  ASSERT_TRUE(table.ClickCard(HAND0 + 1, C2)) << "a hand card's overlap does not count";
  EXPECT_EQ(state.CountPileCards(C1), 1) << "the first stack that takes it";
  EXPECT_EQ(state.CountPileCards(C2), 0);
  EXPECT_EQ(state.block.currentSeat, 0) << "a play to the centre keeps the turn";
}

TEST_F(SpiteGameTest, ASeatWithoutAMovePassesAndThePersonIsTold) {
  Deal();
  ClearTable();
  Lock(0);
  // The ace can start an empty stack, so seat 1 has a move; without one the game would end instead
  // of passing.
  Put(HAND1, "aC");
  Put(PAYOFF1, "9S");
  state.block.currentSeat = 0;
  // The flow was waiting for the person, and Step does nothing without a cue.
  hooks.cued = true;
  Step();
  EXPECT_EQ(state.block.currentSeat, 1);
  ASSERT_EQ(hooks.messages.size(), 1u);
  EXPECT_EQ(hooks.messages[0].first, "SID_SPITE_NO_MOVE_FORMAT");
  EXPECT_EQ(hooks.messages[0].second, 0);
  EXPECT_TRUE(hooks.cued) << "the flow goes on with the other seat";
  EXPECT_FALSE(state.block.gameScored);
}

TEST_F(SpiteGameTest, WhenNeitherSeatCanMoveTheGameEndsAndIsScored) {
  Deal();
  ClearTable();
  Lock(0);
  Lock(1);
  Put(PAYOFF0, "9S");
  // Cards are listed bottom first, so the 8S is on top and is as stuck as the 9S. Seat 0 has one
  // card left against two, which gives the total of 1 checked below.
  Put(PAYOFF1, "9S 8S");
  hooks.cued = true;
  Step();
  EXPECT_TRUE(state.block.gameScored);
  EXPECT_TRUE(hooks.messages.empty());
  EXPECT_EQ(state.block.seats[0].gameTotal, 1) << "one payoff card fewer";
  EXPECT_EQ(hooks.settings.gamesWon, 1);
}

TEST_F(SpiteGameTest, AFinishedGameIsScoredNotDealtOverAndTheMatchEndsWithTheWinAnimation) {
  Deal();
  // An empty payoff pile is what finishes the game in seat 0's favour.
  Put(PAYOFF0, "");
  const int stock = state.CountPileCards(STOCK);
  hooks.cued = true;
  Step();
  EXPECT_EQ(state.CountPileCards(STOCK), stock) << "nothing dealt on top of the finished game";
  EXPECT_TRUE(state.block.gameScored);
  EXPECT_EQ(hooks.settings.gamesPlayed, 1);
  EXPECT_EQ(hooks.settings.gamesWon, 1);
  EXPECT_EQ(hooks.settings.matchesPlayed, 0) << "counted at the match's end";
  EXPECT_EQ(hooks.rewards, (std::vector<std::pair<int, int>>{{0, SPITE_REWARD_GAME_WON}}));
  // With the default settings one game decides the match, so the remark, match end, standings and
  // next match follow in this order, one step each. Speak and PlayWinAnimation cue the next step
  // themselves, so nothing is waited for.
  Step();  // the match winner's remark
  EXPECT_EQ(hooks.lines, 1);
  Step();  // the match's end
  EXPECT_EQ(hooks.wins, std::vector<int>{0});
  EXPECT_EQ(hooks.settings.matchesPlayed, 1);
  EXPECT_EQ(hooks.settings.matchesWon, 1);
  EXPECT_EQ(hooks.settings.gamesPlayed, 1) << "the game is not counted again";
  Step();  // the standings
  EXPECT_TRUE(state.block.standingsShown);
  Step();  // the next match
  EXPECT_EQ(state.block.matchCount, 2);
  StepUntilWaiting();
  EXPECT_EQ(CardsOnTable(), SPITE_DECK_SIZE) << "dealt anew";
  EXPECT_EQ(hooks.wins.size(), 1u);
}

TEST_F(SpiteGameTest, ADrawnGameCountsAsPlayedScoresNothingAndTheMatchGoesOn) {
  Deal();
  // Lock leaves one payoff card at each seat, so the difference is zero and nobody wins.
  ClearTable("");
  Lock(0);
  Lock(1);
  hooks.cued = true;
  Step();
  ASSERT_TRUE(state.block.gameScored);
  EXPECT_EQ(state.GetGameWinner(), -1);
  EXPECT_EQ(hooks.settings.gamesPlayed, 1);
  EXPECT_EQ(hooks.settings.gamesWon, 0);
  EXPECT_TRUE(hooks.rewards.empty());
  EXPECT_EQ(state.block.seats[0].matchScore + state.block.seats[1].matchScore, 0);
  StepUntilWaiting();
  EXPECT_EQ(state.block.matchCount, 1);
  EXPECT_EQ(state.block.gameInMatch, 2);
  EXPECT_EQ(hooks.settings.matchesPlayed, 0);
}

// From five plays on, the trigger is 260 plus the number of plays, held at 269 from nine: 7 gives
// 267, 12 gives 269.
struct DiscardCase {
  int plays;
  int reward;  // 0: none
};

TEST_F(SpiteGameTest, PayoffPlaysInATurnAreRewardedAtTheDiscardThatEndsIt) {
  const DiscardCase cases[] = {{4, 0}, {5, 265}, {6, 266}, {7, 267}, {8, 268}, {9, 269}, {12, 269}};
  for (const DiscardCase& c : cases) {
    // The discard hands the turn to the computer, so each case needs a fresh deal to have the
    // person on turn again. Rewards are cleared after it, so that only this discard's reward is
    // compared.
    Deal();
    hooks.rewards.clear();
    state.block.seats[0].payoffPlaysThisTurn = c.plays;
    ASSERT_TRUE(table.DropCard(HAND0, HOLD0)) << c.plays;
    if (c.reward)
      EXPECT_EQ(hooks.rewards, (std::vector<std::pair<int, int>>{{0, c.reward}})) << c.plays;
    else
      EXPECT_TRUE(hooks.rewards.empty()) << c.plays;
    EXPECT_EQ(state.block.seats[0].payoffPlaysThisTurn, 0) << "counted afresh next turn";
  }
}

TEST_F(SpiteGameTest, PayoffAndHandRewardsAndNoneBetweenTwoPeople) {
  Deal();
  ClearTable();
  // The 5S on top goes on the 4C and uncovers the 4D, one lower than the card played.
  Put(PAYOFF0, "7H 4D 5S");
  Put(PAYOFF1, "9S");
  Put(C1, "aC 2C 3C 4C");
  // The other hand slots are empty, so playing this ace empties the hand.
  Put(HAND0, "aD");
  state.block.currentSeat = 0;
  ASSERT_TRUE(table.DropCard(PAYOFF0, C1)) << "5S on 4, uncovering 4D";
  ASSERT_TRUE(table.DropCard(HAND0, C2)) << "the hand emptied";
  EXPECT_EQ(hooks.rewards, (std::vector<std::pair<int, int>>{{0, SPITE_REWARD_NEXT_LOWER}, {0, SPITE_REWARD_HAND_EMPTIED}}));
  EXPECT_EQ(state.block.seats[0].payoffPlaysThisTurn, 1);
  // The 4D is still on top of the payoff pile, so naming a 3 as the card played makes the
  // uncovered card one higher.
  game.CheckReward(SPITE_CHECK_PAYOFF_PLAYED, cardtest::Card("3S"));
  EXPECT_EQ(hooks.rewards.back(), (std::pair<int, int>{0, SPITE_REWARD_NEXT_HIGHER}));
  hooks.rewards.clear();
  hooks.human[1] = true;
  game.CheckReward(SPITE_CHECK_HAND_EMPTIED, EMPTY_CARD);
  // Seat 1 is the computer again, so the second call is silenced by the rewards switch alone.
  hooks.human[1] = false;
  hooks.rewardsOn = false;
  game.CheckReward(SPITE_CHECK_HAND_EMPTIED, EMPTY_CARD);
  EXPECT_TRUE(hooks.rewards.empty());
}

TEST_F(SpiteGameTest, ASnapshotRestoresTheSameGameAndADamagedOneChangesNothing) {
  Deal();
  const SpiteStateBlock saved = game.GetSnapshot();
  ASSERT_TRUE(table.DropCard(HAND0, HOLD0));
  StepUntilWaiting();
  // Without a real difference here the restore below would prove nothing.
  ASSERT_NE(Bytes(state.block), Bytes(saved));
  // Cleared so that the cue checked below can only come from RestoreState.
  hooks.cued = false;
  ASSERT_TRUE(game.RestoreState(saved));
  EXPECT_EQ(Bytes(state.block), Bytes(saved));
  EXPECT_TRUE(hooks.cued) << "the next step resumes the game";
  Step();
  EXPECT_EQ(Bytes(game.GetSnapshot()), Bytes(saved));
  SpiteStateBlock damaged = saved;
  // One card gains a copy and another loses one, provided the two differ; the fixed random seed
  // keeps the deal the same on every run.
  damaged.seats[0].payoff[3] = damaged.seats[0].payoff[2];
  const std::string now = Bytes(state.block);
  EXPECT_FALSE(game.RestoreState(damaged));
  EXPECT_EQ(Bytes(state.block), now);
}

}  // namespace spitegame_test
}  // namespace
