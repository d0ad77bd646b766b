// What War reckons at the end of a battle and a game: the statistics, the
// reward triggers (282 to 287 only for a battle that ends a war), and the
// computer's lines with the generator's draws forced.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Card/war/room/warshellhooks.h"
#include "tests/card/war/wartesting.h"

namespace {
namespace wargame_test {

using wartest::RecordingHooks;
using wartest::Table;
using Rewards = std::vector<std::pair<int, int>>;

constexpr int H = WarHooks::SEAT_HUMAN;
constexpr int C = WarHooks::SEAT_COMPUTER;

// A row gives the kinds of the two seats and the result, and RecordStatistics must count for a
// human seat and leave a computer's counters at zero. The saved list holds seat numbers: {0, 1} is
// South and then North when both are human, {} is two computers with nothing to save.
TEST(WarStatistics, EachHumanSeatCountsItsGameAndIsSaved) {
  struct Case {
    int south, north, result;
    int played[2], won[2], tied[2];
    std::vector<int> saved;
  } cases[] = {
      {H, C, WAR_SOUTH_WON, {1, 0}, {1, 0}, {0, 0}, {0}},
      {H, C, WAR_NORTH_WON, {1, 0}, {0, 0}, {0, 0}, {0}},
      {H, C, WAR_TIE, {1, 0}, {0, 0}, {1, 0}, {0}},
      {H, H, WAR_NORTH_WON, {1, 1}, {0, 1}, {0, 0}, {0, 1}},
      {C, C, WAR_SOUTH_WON, {0, 0}, {0, 0}, {0, 0}, {}},
  };
  // A new table for each row, because the counters add up and the list of saved seats grows; the
  // expected ones are right only from a zero start.
  for (const Case& c : cases) {
    Table t;
    t.hooks.seatKinds[0] = c.south;
    t.hooks.seatKinds[1] = c.north;
    t.state.live.result = c.result;
    t.game.RecordStatistics();
    for (int seat = 0; seat < 2; ++seat) {
      EXPECT_EQ(t.hooks.seatSettings[seat].gamesPlayed, c.played[seat]) << c.result << " seat " << seat;
      EXPECT_EQ(t.hooks.seatSettings[seat].gamesWon, c.won[seat]) << c.result << " seat " << seat;
      EXPECT_EQ(t.hooks.seatSettings[seat].gamesTied, c.tied[seat]) << c.result << " seat " << seat;
    }
    // The whole list is compared, so a seat saved twice or in another order fails as well as one
    // left out.
    EXPECT_EQ(t.hooks.saved, c.saved);
  }
}

// An expected pair is the seat and the trigger. A margin of 1 gives 282 and a margin of 9 gives
// 283, while 2 and 8 give nothing; two wars give 284, three 285, four or more 286 (the rows try 4
// and 9), and a captured ace 287. The rewards add up: margin 1, nine wars and an ace earn 282, 286
// and 287, in that order.
TEST(WarRewards, ABattleRewardsTheHumanWinnerByMarginWarsAndAce) {
  struct Case {
    int margin, wars;
    bool ace;
    int winner;
    Rewards expected;
  } cases[] = {
      {1, 1, false, WAR_SOUTH, {{0, 282}}},
      {2, 1, false, WAR_SOUTH, {}},
      {9, 1, false, WAR_SOUTH, {{0, 283}}},
      {8, 1, false, WAR_SOUTH, {}},
      {3, 2, false, WAR_SOUTH, {{0, 284}}},
      {3, 3, false, WAR_SOUTH, {{0, 285}}},
      {3, 4, false, WAR_SOUTH, {{0, 286}}},
      {1, 9, true, WAR_SOUTH, {{0, 282}, {0, 286}, {0, 287}}},
      {1, 3, true, WAR_NORTH, {}},  // the computer earns nothing
  };
  for (const Case& c : cases) {
    Table t;
    // The three values are put straight into the live state, where GiveRewards finds them; no card
    // is played here.
    t.state.live.lastMargin = c.margin;
    t.state.live.warCount = c.wars;
    t.state.live.aceCaptured = c.ace;
    t.game.GiveRewards(WarGame::REWARDS_BATTLE, c.winner);
    EXPECT_EQ(t.hooks.rewards, c.expected) << c.margin << " " << c.wars << " " << c.ace;
    // The reckoning uses the three values up, even when the computer won and earned nothing, so
    // the next war starts from zero. None of them is set below zero, so one sum does for the
    // three.
    EXPECT_EQ(t.state.live.lastMargin + t.state.live.warCount + t.state.live.aceCaptured, 0);
  }
}

TEST(WarRewards, TheGameGoesToAHumanWinnerAndNothingWhileRewardsAreOff) {
  Table t;
  // North is a computer by default and would earn nothing, so it is made human first.
  t.hooks.seatKinds[1] = H;
  t.state.live.result = WAR_NORTH_WON;
  // The winner of a battle is passed as -1 because the end of the game goes by live.result: North
  // won, so seat 1 gets 281.
  t.game.GiveRewards(WarGame::REWARDS_GAME_OVER, -1);
  EXPECT_EQ(t.hooks.rewards, (Rewards{{1, 281}}));

  Table off;
  off.hooks.rewardsOn = false;
  off.state.live.result = WAR_SOUTH_WON;
  // Two wars won by South would earn 284 if rewards were on.
  off.state.live.warCount = 2;
  off.game.GiveRewards(WarGame::REWARDS_GAME_OVER, -1);
  off.game.GiveRewards(WarGame::REWARDS_BATTLE, WAR_SOUTH);
  EXPECT_TRUE(off.hooks.rewards.empty());
  // With rewards off the count is left as it was, whereas a battle reckoned with rewards on sets
  // it back to 0.
  EXPECT_EQ(off.state.live.warCount, 2);
}

// Played through the rules: a battle won by one rank earns nothing, the
// same margin ending a war earns 282.
TEST(WarRewards, OnlyABattleThatEndsAWarIsReckoned) {
  // The hands are stacked for three battles: 8 beats 7, the fives tie and 2, 3, 4 go face down on
  // each side, then 9 beats 8. The 6C and 10D at the end keep both hands from running out, which
  // would end the game.
  Table t;
  t.Deal("8C 5C 2C 3C 4C 9C 6C", "7D 5D 2D 3D 4D 8D 10D");
  Table::Played p = t.Battle();
  ASSERT_EQ(p.winner, WAR_SOUTH);
  t.game.BattleShown(p.winner);
  EXPECT_TRUE(t.hooks.rewards.empty()) << "an ordinary battle";
  // The margin of 1 still stands, which shows that the battle was not reckoned: GiveRewards would
  // have cleared it.
  EXPECT_EQ(t.state.live.lastMargin, 1);
  p = t.Battle();
  ASSERT_EQ(p.winner, -1);
  t.game.BattleShown(p.winner);
  EXPECT_TRUE(t.hooks.rewards.empty()) << "a tie";
  // The margin is 1 again, as in the first battle, but now a war lies on the table, so 282 is
  // earned. One war alone adds no reward of its own.
  p = t.Battle();
  ASSERT_EQ(p.winner, WAR_SOUTH);
  t.game.BattleShown(p.winner);
  EXPECT_EQ(t.hooks.rewards, (Rewards{{0, 282}}));
}

// Draws are forced: the first numbers listed are the generator's next.
TEST(WarChat, TheLineForEachMoment) {
  // The rows use kind 1 for the end of a game, 2 for a tie and 3 for a decided battle; -1 stands
  // for no winner or no situation. The two "North ahead" rows differ only in their second draw,
  // where 1 gives 1069 and 0 gives 1151. A tie in a war draws once: 1 gives 4149, and 0 falls back
  // to 4150, the line of a first tie.
  struct Case {
    const char* what;
    int kind;
    bool warOnTable;
    int winner;
    bool warDecided, closeCall;
    int southCards, northCards, result, northKind;
    std::vector<uint32_t> draws;
    bool said;
    int situation, alternative;
    double chance, importance;
  } cases[] = {
      {"human North", 3, false, 1, true, false, 20, 30, 0, H, {}, false, -1, -1, 0.5, 1.0},
      {"game tied", 1, false, -1, false, false, 0, 0, WAR_TIE, C, {}, true, -1, 1126, 0.5, 1.0},
      {"human won", 1, false, -1, false, false, 52, 0, WAR_SOUTH_WON, C, {}, true, -1, 1167, 0.5, 1.0},
      {"computer won", 1, false, -1, false, false, 0, 52, WAR_NORTH_WON, C, {}, true, -1, 1091, 0.5, 1.0},
      {"first tie", 2, false, -1, false, false, 20, 30, 0, C, {}, true, 4150, -1, 0.5, 1.0},
      {"tie in a war", 2, true, -1, false, false, 20, 30, 0, C, {1}, true, 4149, -1, 0.5, 1.0},
      {"tie in a war, 0", 2, true, -1, false, false, 20, 30, 0, C, {0}, true, 4150, -1, 0.5, 1.0},
      {"North ends a war", 3, true, 1, true, false, 20, 30, 0, C, {}, true, 4148, 1063, 0.1, 1.0},
      {"South ends a war", 3, true, 0, true, false, 20, 30, 0, C, {}, true, 4151, 1046, 0.1, 1.0},
      {"plain battle", 3, false, 0, false, false, 20, 30, 0, C, {}, false, -1, -1, 0.5, 1.0},
      {"close, no draw", 3, false, 1, false, true, 10, 40, 0, C, {5, 5}, true, -1, 1063, 0.5, 0.5},
      {"close, South", 3, false, 0, false, true, 40, 10, 0, C, {0, 0}, true, -1, 1046, 0.5, 0.5},
      {"close, North ahead", 3, false, 1, false, true, 10, 40, 0, C, {0, 1, 5}, true, 1069, 1069, 0.5, 0.5},
      {"close, North ahead 0", 3, false, 1, false, true, 10, 40, 0, C, {0, 0, 5}, true, 1151, 1069, 0.5, 0.5},
      {"close, South ahead", 3, false, 1, false, true, 40, 10, 0, C, {0, 0, 1}, true, 1150, 1070, 0.5, 0.5},
      {"close, South ahead 0", 3, false, 1, false, true, 40, 10, 0, C, {3, 0, 0}, true, 1070, 1070, 0.5, 0.5},
  };
  for (const Case& c : cases) {
    Table t;
    t.hooks.seatKinds[WAR_NORTH] = c.northKind;
    t.state.live.result = c.result;
    // Rank i % 13 and suit 1 + i / 13 make up to 52 different cards without a gap, so the pile
    // counts as southCards long. North's hand repeats the same cards, which no real deal could do;
    // the rows are about who holds more.
    for (int i = 0; i < c.southCards; ++i) t.state.live.seats[WAR_SOUTH].hand[i] = MakeCard(TWO + i % 13, 1 + i / 13);
    for (int i = 0; i < c.northCards; ++i) t.state.live.seats[WAR_NORTH].hand[i] = MakeCard(TWO + i % 13, 1 + i / 13);
    t.random.draws.assign(c.draws.begin(), c.draws.end());
    CardRemark r;
    EXPECT_EQ(t.ai.ChooseChatLine(c.kind, r, c.warOnTable, c.winner, c.warDecided, c.closeCall), c.said) << c.what;
    // When nothing is said the remark is not looked at, so the last four numbers of such a row
    // have no effect.
    if (!c.said) continue;
    EXPECT_EQ(r.seat, WAR_NORTH) << c.what;
    EXPECT_EQ(r.situation, c.situation) << c.what;
    EXPECT_EQ(r.alternativeSituation, c.alternative) << c.what;
    EXPECT_DOUBLE_EQ(r.alternativeChance, c.chance) << c.what;
    EXPECT_DOUBLE_EQ(r.importance, c.importance) << c.what;
    // The forced numbers must be used up, so a row also fixes how many draws a choice takes: two
    // for "close, no draw", three when North is ahead.
    EXPECT_TRUE(t.random.draws.empty()) << c.what << ": draws left over";
  }
}

}  // namespace wargame_test
}  // namespace

// The program's answers with nobody signed in: the defaults, and nothing
// saved or awarded anywhere.
TEST(ShellWarHooksTest, WithoutAUserTheGamePlaysWithTheDefaults) {
  ShellWarHooks hooks;
  // Three wars are written straight into the hooks' own block, yet GetSettings must answer the
  // default six while nobody is signed in.
  hooks.settings.warsToWin = 3;
  EXPECT_EQ(hooks.GetSettings().warsToWin, 6);
  EXPECT_EQ(hooks.GetPlayerSettings(WAR_SOUTH), nullptr);
  EXPECT_FALSE(hooks.IsPlayerHuman(WAR_SOUTH));
  Random random(2);
  WarState state(hooks, random);
  WarAI ai(state, random);
  WarGame game(hooks, state, ai);
  state.Init();
  // The change has nowhere to go without a user, so the next read gives six again.
  state.SetWarsToWin(9);
  EXPECT_EQ(state.GetWarsToWin(), 6);
  state.live.result = WAR_SOUTH_WON;
  // These last calls have no expectation of their own: they must come back although
  // GetPlayerSettings has no block to give.
  game.RecordStatistics();
  game.GiveRewards(WarGame::REWARDS_GAME_OVER, -1);
  hooks.SavePlayer(WAR_NORTH);
}
