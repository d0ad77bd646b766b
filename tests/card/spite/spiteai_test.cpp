// The Spite and Malice computer player: the choices its edge cases call
// for, the table left as it was, the opponent's plays, and the chat table.
#include <gtest/gtest.h>

#include "tests/card/spite/spitetesting.h"

namespace {
namespace spiteai_test {

using spitetest::Bytes;
using spitetest::Table;

// The computer is seat 1: hand slots 1-5, holding piles 6-9, payoff 10.
constexpr int HAND1 = 1, HOLD1 = 6, PAYOFF1 = 10, PAYOFF0 = 20, HOLD0 = 16;
constexpr int C1 = 21, C2 = 22, C3 = 23, C4 = 24;

struct Choice {
  int from = -1, to = -1;
  bool found = false;
};

Choice Choose(Table& t, int seat = 1) {
  Choice c;
  t.state.block.currentSeat = seat;
  c.found = t.ai.ChooseMove(seat, c.from, c.to);
  // Far within the node budget: the budget cannot change these choices.
  EXPECT_LT(t.ai.GetNodes(), SPITE_NODE_BUDGET / 10);
  return c;
}

// Stacks with nothing that fits unless a test says so.
void BlockStacks(Table& t) {
  for (int stack = 1; stack <= 4; ++stack) t.PutStack(stack, 10);
}

// The payoff card can go at once onto C1, and a line of two hand cards onto
// C2 ends with it too: the longer line's first card is played.
TEST(SpiteAI, TheLongerPayoffLinesFirstMoveIsPlayed) {
  Table t;
  BlockStacks(t);
  t.Put(PAYOFF1, "9C 5C");
  t.Put(PAYOFF0, "9D 9D");
  t.PutStack(1, 4);
  t.PutStack(2, 2);
  t.Put(HAND1, "3H");
  t.Put(HAND1 + 1, "4H");
  const Choice c = Choose(t);
  ASSERT_TRUE(c.found);
  EXPECT_EQ(c.from, HAND1);
  EXPECT_EQ(c.to, C2);
  EXPECT_GE(t.ai.GetNodes(), 4);
}

// A payoff card that makes a stack show the value of the opponent's last
// payoff card ends a line worth nothing while the computer has two or more
// left: the line through its hand is not played. With its own last card,
// or against two, the line counts.
TEST(SpiteAI, ALineShowingTheOpponentsLastValueScoresNothing) {
  struct Case {
    const char* mine;
    const char* theirs;
    int from, to;
  } cases[] = {
      {"9C 5C", "5S", PAYOFF1, C2},  // no line: the scored choice plays the payoff card
      {"5C", "5S", HAND1, C1},       // its last card: the longer line
      {"9C 5C", "9S 5S", HAND1, C1},  // the opponent has two: the longer line
  };
  for (const Case& k : cases) {
    Table t;
    BlockStacks(t);
    t.Put(PAYOFF1, k.mine);
    t.Put(PAYOFF0, k.theirs);
    t.PutStack(1, 3);
    t.PutStack(2, 4);
    t.Put(HAND1, "4H");
    const Choice c = Choose(t);
    EXPECT_EQ(c.from, k.from) << k.mine << " against " << k.theirs;
    EXPECT_EQ(c.to, k.to) << k.mine << " against " << k.theirs;
  }
}

// A hand card that makes a stack show the opponent's payoff value scores
// 100, above every other play.
TEST(SpiteAI, ShowingTheOpponentsValueScoresAHundred) {
  Table t;
  BlockStacks(t);
  t.Put(PAYOFF1, "QC");
  t.Put(PAYOFF0, "7S");
  t.PutStack(1, 2);
  t.PutStack(2, 6);
  t.Put(HAND1, "3H");  // listed first
  t.Put(HAND1 + 1, "7H");
  const Choice c = Choose(t);
  EXPECT_EQ(c.from, HAND1 + 1);
  EXPECT_EQ(c.to, C2);
  bool scored = false;
  for (int i = 0; i < t.ai.GetMoveCount(); ++i)
    if (t.ai.GetMove(i).from == HAND1 + 1) {
      EXPECT_EQ(t.ai.GetMove(i).score, 100);
      scored = true;
    }
  EXPECT_TRUE(scored);
}

// The only play to the centre (a holding pile's 2 onto an ace) scores 3:
// a discard is chosen only when it scores higher.
TEST(SpiteAI, ADiscardIsChosenOnlyWhenItBeatsAPlayBelowFive) {
  struct Case {
    const char* hand;
    int from, to;
  } cases[] = {
      {"5H", HOLD1, C1},       // every discard scores 0
      {"9H", HAND1, HOLD1 + 2},  // 9H onto an empty pile between two others scores 9
  };
  for (const Case& k : cases) {
    Table t;
    BlockStacks(t);
    t.Put(PAYOFF1, "10C");
    t.Put(PAYOFF0, "8D");
    t.PutStack(1, 1);
    t.Put(HOLD1, "2S");
    t.Put(HAND1, k.hand);
    const Choice c = Choose(t);
    EXPECT_EQ(c.from, k.from) << k.hand;
    EXPECT_EQ(c.to, k.to) << k.hand;
  }
}

// With nothing to play, a king in hand is discarded as the ace would be:
// its slot's value is 1.
TEST(SpiteAI, AKingInHandIsScoredAsAnAceWhenDiscarded) {
  auto scores = [](const char* card) {
    Table t;
    for (int stack = 1; stack <= 4; ++stack) t.PutStack(stack, 12);
    t.Put(PAYOFF1, "3C");
    t.Put(PAYOFF0, "8D");
    t.Put(HOLD1, "2S");
    t.Put(HOLD1 + 1, "aS");
    t.Put(HAND1, card);
    t.Put(HAND1 + 1, "aD");
    Choose(t);
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < t.ai.GetMoveCount(); ++i) {
      const SpiteMove& m = t.ai.GetMove(i);
      if (m.from == HAND1) out.push_back({m.fromValue, m.score});
    }
    return out;
  };
  const auto king = scores("KH");
  ASSERT_EQ(king.size(), 4u);
  EXPECT_EQ(king.front().first, 1);
  EXPECT_EQ(king, scores("aH"));
}

// Every stack at 3, runs of equal cards in hand and on the holding piles,
// the payoff card a 7: over a million nodes without a limit. The search
// stops at its budget (give or take the siblings left on the line) with a
// legal move.
TEST(SpiteAI, TheWidestSearchStopsAtItsNodeBudget) {
  Table t;
  for (int stack = 1; stack <= 4; ++stack) t.PutStack(stack, 3);
  const char* hand[] = {"4H", "4D", "5H", "5D", "6H"};
  for (int slot = 0; slot < 5; ++slot) t.Put(HAND1 + slot, hand[slot]);
  for (int hold = 0; hold < 4; ++hold) t.Put(HOLD1 + hold, "9S 8S 7S 6S 5S 4S");
  t.Put(PAYOFF1, "7D");
  t.Put(PAYOFF0, "10D");
  t.state.block.currentSeat = 1;
  int from = -1, to = -1;
  ASSERT_TRUE(t.ai.ChooseMove(1, from, to));
  EXPECT_TRUE(t.state.IsLegalMove(1, from, to));
  EXPECT_GE(t.ai.GetNodes(), SPITE_NODE_BUDGET);
  EXPECT_LE(t.ai.GetNodes(), SPITE_NODE_BUDGET + SPITE_SEARCH_DEPTH * SPITE_SEARCH_WIDTH);
}

// Thinking leaves the table byte for byte as it was, in every position of
// a few games.
TEST(SpiteAI, ChoosingLeavesTheTableUnchanged) {
  spitetest::Hooks hooks;
  Random random(23);
  SpiteState state(hooks, random);
  SpiteAI ai(state);
  state.Init();
  state.NewMatch();
  state.Deal();
  int choices = 0;
  for (int step = 0; step < 400 && !state.IsGameOver(); ++step) {
    const int seat = state.block.currentSeat;
    if (state.PassIfLocked()) continue;
    const std::string before = Bytes(state.block);
    int from = -1, to = -1;
    ASSERT_TRUE(ai.ChooseMove(seat, from, to));
    ASSERT_EQ(Bytes(state.block), before);
    ASSERT_TRUE(state.IsLegalMove(seat, from, to));
    ++choices;
    bool turnEnded = false;
    state.MoveCard(from, to, turnEnded, false);
    if (turnEnded || state.CountHandCards(seat) == 0) state.RefillHand(seat);
    if (turnEnded) state.block.currentSeat = SpiteOtherSeat(seat);
    state.TidyCenter();
  }
  EXPECT_GT(choices, 100);
}

TEST(SpiteAI, ListsEveryLegalMoveInItsOrder) {
  Table t;
  BlockStacks(t);
  t.PutStack(1, 4);
  t.Put(PAYOFF1, "5C");
  t.Put(HAND1 + 2, "5H");
  t.Put(HOLD1 + 3, "5S");
  EXPECT_EQ(t.ai.ListAllMoves(1), 3 + 4);
  const int classes[] = {SPITE_MOVE_PAYOFF_TO_CENTER, SPITE_MOVE_HAND_TO_CENTER, SPITE_MOVE_HOLD_TO_CENTER};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(t.ai.GetMove(i).moveClass, classes[i]);
    EXPECT_EQ(t.ai.GetMove(i).to, C1);
    EXPECT_EQ(t.ai.GetMove(i).toValue, 4);
    EXPECT_EQ(t.ai.GetMove(i).fromValue, 5);
  }
  for (int i = 3; i < 7; ++i) EXPECT_EQ(t.ai.GetMove(i).moveClass, SPITE_MOVE_DISCARD);
}

// Before its first choice the computer counts the plays of the seat that is
// not moving; afterwards those of its last opponent.
TEST(SpiteAI, CountsTheOpponentsPlays) {
  Table t;
  BlockStacks(t);
  t.PutStack(1, 4);
  t.PutStack(3, 0);
  t.Put(PAYOFF1, "5C");
  t.Put(HOLD1, "aS");
  t.Put(PAYOFF0, "9C");
  t.Put(HOLD0, "aD");
  t.Put(HOLD0 + 1, "5D");
  t.state.block.currentSeat = 0;
  EXPECT_EQ(t.ai.CountOpponentPlays(), 2) << "seat 1: its payoff 5 and its ace";
  t.state.block.currentSeat = 1;
  EXPECT_EQ(t.ai.CountOpponentPlays(), 2) << "seat 0: its ace and its 5";
  t.Put(HOLD0 + 1, "");
  t.Put(HAND1, "9H");
  Choose(t, 1);
  t.state.block.currentSeat = 0;
  EXPECT_EQ(t.ai.CountOpponentPlays(), 1) << "the last choice's opponent, seat 0";
}

TEST(SpiteAI, ChatEventsBecomeTheComputersRemarks) {
  struct Case {
    int event, seat;
    int situation, alternative;
    double importance;
  } cases[] = {
      {SPITE_CHAT_MATCH_OVER, 0, 1167, -1, 1.0},  {SPITE_CHAT_MATCH_OVER, 1, 1091, -1, 1.0},
      {SPITE_CHAT_GOOD_PLAY, 0, -1, 1047, 0.5},   {SPITE_CHAT_GOOD_PLAY, 1, -1, 1046, 0.5},
      {SPITE_CHAT_PAYOFF, 0, -1, 1064, 0.5},      {SPITE_CHAT_PAYOFF, 1, -1, 1063, 0.5},
      {SPITE_CHAT_HAND_EMPTIED, 0, -1, 1061, 0.5}, {SPITE_CHAT_HAND_EMPTIED, -1, -1, 1060, 0.5},
  };
  Table t;
  for (const Case& c : cases) {
    CardRemark remark;
    ASSERT_TRUE(t.ai.MakeChatRequest(c.event, c.seat, remark)) << c.event;
    EXPECT_EQ(remark.seat, 1);
    EXPECT_EQ(remark.situation, c.situation) << c.event << " " << c.seat;
    EXPECT_EQ(remark.alternativeSituation, c.alternative) << c.event << " " << c.seat;
    EXPECT_DOUBLE_EQ(remark.alternativeChance, 0.5);
    EXPECT_DOUBLE_EQ(remark.importance, c.importance);
  }
  CardRemark none;
  EXPECT_FALSE(t.ai.MakeChatRequest(SPITE_CHAT_GAME_OVER, 0, none));
  EXPECT_FALSE(t.ai.MakeChatRequest(7, 0, none));
  EXPECT_EQ(none.situation, -1);
}

}  // namespace spiteai_test
}  // namespace
