// The War turn controller on the table that acts at once: the computer's
// wait, the person's card by click and by the space bar, the steps at the
// end of a game, the snapshot a save keeps, and the development hands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivlib/platform/recordstream.h"
#include "tests/card/war/wartesting.h"

namespace {

using wartest::Table;

constexpr int H = WarHooks::SEAT_HUMAN;

// The table at once, counting the game-over boxes; with reenter, the room
// steps while the box waits, as the program's modal box lets it.
class CountingTable : public WarTable {
 public:
  using WarTable::WarTable;
  void ShowGameOver() override {
    ++boxes;
    if (reenter) m_rGame.Step();
  }
  int boxes = 0;
  bool reenter = false;
};

struct Flow : Table {
  Flow() { game.SetTable(&table); }
  // One step, then more while a step is cued, up to the limit.
  void StepWhileCued(int limit = 100) {
    for (int steps = 0; steps < limit; ++steps) {
      hooks.cues.clear();
      game.Step();
      if (hooks.cues.empty()) return;
    }
  }
  CountingTable table{game};
};

TEST(WarFlow, TheComputerWaitsItsMomentThenPlays) {
  struct Case {
    int speed, wait;
  } cases[] = {{0, 0}, {1, 10}, {2, 15}, {5, 15}};
  for (const Case& c : cases) {
    Flow t;
    t.hooks.speed = c.speed;
    t.Deal("5H 7C", "9D 2S");
    t.game.Step();
    ASSERT_EQ(t.hooks.cues, std::vector<int>{c.wait}) << c.speed;
    EXPECT_EQ(t.state.CountCards(WAR_NORTH, WAR_PILE_TABLE), 0) << "North only waits";
    t.hooks.cues.clear();
    t.game.Step();
    EXPECT_EQ(t.state.CountCards(WAR_NORTH, WAR_PILE_TABLE), 1);
    EXPECT_FALSE(t.state.live.computerReady);
    // The card shown, the person's turn: the controller waits for the click.
    EXPECT_EQ(t.hooks.cues, std::vector<int>{0});
    t.hooks.cues.clear();
    t.game.Step();
    EXPECT_TRUE(t.hooks.cues.empty());
  }
}

TEST(WarFlow, TheSpaceBarPlaysThePersonsCardAsAClickDoes) {
  for (bool bySpace : {false, true}) {
    Flow t;
    t.Deal("5H 7C", "9D 2S");
    t.StepWhileCued();
    ASSERT_EQ(t.state.GetPlayerToPlay(), WAR_SOUTH);
    // North's pile takes no click, and nothing but the command plays.
    EXPECT_FALSE(t.game.CanClick(WAR_NORTH));
    t.game.OnMenuCommand(WAR_COMMAND_PLAY_CARD + 1);
    EXPECT_EQ(t.state.CountCards(WAR_SOUTH, WAR_PILE_TABLE), 0);
    if (bySpace)
      t.game.OnMenuCommand(WAR_COMMAND_PLAY_CARD);
    else
      EXPECT_TRUE(t.game.ClickHand(WAR_SOUTH));
    EXPECT_EQ(t.state.CountCards(WAR_NORTH, WAR_PILE_HAND), 3) << "North took 5H and 9D";
    EXPECT_EQ(t.state.CountCards(WAR_SOUTH, WAR_PILE_HAND), 1);
  }
}

TEST(WarFlow, ASaveDuringTheCardKeepsThePositionBeforeIt) {
  Flow t;
  t.Deal("5H 7C", "9D 2S");
  t.StepWhileCued();
  const WarStateData before = t.state.live;
  ASSERT_TRUE(t.game.ClickHand(WAR_SOUTH));
  RecordStream saved, expected;
  t.state.snapshot.Sync(saved);
  WarStateData copy = before;
  copy.Sync(expected);
  EXPECT_EQ(saved.Bytes(), expected.Bytes());
  // The controller's next step takes the position after the battle (and
  // then readies the computer).
  t.StepWhileCued(1);
  EXPECT_EQ(t.state.snapshot.battleCount, t.state.live.battleCount);
  EXPECT_EQ(t.state.snapshot.seats[WAR_NORTH].hand[2], MakeCard(9, DIAMONDS));
  EXPECT_FALSE(t.state.snapshot.computerReady);
  EXPECT_TRUE(t.state.live.computerReady);
}

TEST(WarFlow, TheGameEndsWithTheLineTheRewardTheCelebrationTheBoxAndANewDeal) {
  struct Case {
    const char *south, *north;
    int result;
    bool celebrated;
  } cases[] = {
      {"KH", "9D", WAR_SOUTH_WON, true},
      {"4H", "9D", WAR_NORTH_WON, false},
  };
  for (const Case& c : cases) {
    Flow t;
    t.Deal(c.south, c.north);
    t.StepWhileCued();
    ASSERT_TRUE(t.game.ClickHand(WAR_SOUTH));
    ASSERT_EQ(t.state.live.result, c.result);
    EXPECT_EQ(t.hooks.saved, std::vector<int>{WAR_SOUTH}) << "the click that ends the game counts it";
    EXPECT_FALSE(t.game.CanClick(WAR_SOUTH));
    // The chat step: the line and the game's reward.
    t.hooks.cues.clear();
    t.game.Step();
    ASSERT_EQ(t.hooks.lines.size(), 1u);
    EXPECT_EQ(t.hooks.lines[0].alternativeSituation, c.result == WAR_SOUTH_WON ? 1167 : 1091);
    EXPECT_EQ(t.hooks.rewards.empty(), !c.celebrated);
    EXPECT_EQ(t.hooks.cues.size(), 1u);
    // The celebration, only for the person's win.
    t.hooks.cues.clear();
    t.game.Step();
    EXPECT_EQ(t.hooks.celebrated.size(), c.celebrated ? 1u : 0u);
    if (c.celebrated) {
      EXPECT_EQ(t.table.boxes, 0);
      t.hooks.cues.clear();
      t.game.Step();
    }
    // The box, then a new deal.
    EXPECT_EQ(t.table.boxes, 1);
    EXPECT_EQ(t.state.live.result, WAR_IN_PLAY);
    EXPECT_EQ(t.state.CountCards(WAR_SOUTH, WAR_PILE_HAND), 26);
    EXPECT_FALSE(t.state.live.gameOverChatDone || t.state.live.winAnimationDone);
  }
}

TEST(WarFlow, AStepWhileTheGameOverBoxWaitsDoesNotEndTheGameAgain) {
  Flow t;
  t.table.reenter = true;
  t.Deal("KH", "4D");
  t.StepWhileCued();
  ASSERT_TRUE(t.game.ClickHand(WAR_SOUTH));
  t.StepWhileCued();
  EXPECT_EQ(t.table.boxes, 1);
  EXPECT_EQ(t.hooks.lines.size(), 1u);
  EXPECT_EQ(t.state.live.result, WAR_IN_PLAY);
  EXPECT_EQ(t.state.CountCards(WAR_NORTH, WAR_PILE_TABLE), 1) << "the new deal under way";
}

// Both seats people: a click on the pile after the game has ended reaches
// no empty hand.
TEST(WarFlow, NoPileTakesAClickOnceTheGameIsOver) {
  Flow t;
  t.hooks.seatKinds[WAR_NORTH] = H;
  t.Deal("KH", "9D");
  ASSERT_TRUE(t.game.ClickHand(WAR_NORTH));
  ASSERT_TRUE(t.game.ClickHand(WAR_SOUTH));
  ASSERT_TRUE(t.state.IsGameOver());
  const size_t mark = wartest::LogMark();
  for (int seat : {WAR_SOUTH, WAR_NORTH}) {
    EXPECT_FALSE(t.game.CanClick(seat));
    EXPECT_FALSE(t.game.ClickHand(seat));
  }
  t.game.OnMenuCommand(WAR_COMMAND_PLAY_CARD);
  EXPECT_FALSE(wartest::AssertedSince(mark));
  EXPECT_EQ(t.state.CountCards(WAR_SOUTH, WAR_PILE_HAND), 2);
}

TEST(WarFlow, TheTableSaysTheTieAndTheWarsEndAndRewardsIt) {
  Flow t;
  t.hooks.seatKinds[WAR_SOUTH] = H;
  // A tie of sevens, three cards each face down, then the king takes it.
  t.Deal("7H 2C 3C 4C KH 5C", "7D 2D 3D 4D 9D 5D");
  t.StepWhileCued();
  ASSERT_TRUE(t.game.ClickHand(WAR_SOUTH));
  EXPECT_EQ(t.table.GetOnTable(WAR_SOUTH), 4);
  ASSERT_EQ(t.hooks.lines.size(), 1u);
  EXPECT_EQ(t.hooks.lines[0].situation, 4150) << "the first tie";
  t.StepWhileCued();
  ASSERT_TRUE(t.game.ClickHand(WAR_SOUTH));
  ASSERT_EQ(t.hooks.lines.size(), 2u);
  EXPECT_EQ(t.hooks.lines[1].situation, 4151) << "South ended the war";
  EXPECT_EQ(t.table.GetOnTable(WAR_SOUTH), 0);
  EXPECT_EQ(t.state.live.seats[WAR_SOUTH].warsWon, 1);
  EXPECT_EQ(t.state.live.warCount, 0) << "reckoned";
}

TEST(WarFlow, TheDevelopmentHandsReplaceTheDealtOnesAndAreLogged) {
  Flow t;
  t.hooks.ini = {{"WarSouthHand", "5H 7C AS"}, {"WarNorthHand", "9D"}};
  const size_t mark = wartest::LogMark();
  t.game.StartGame();
  EXPECT_EQ(t.state.CountCards(WAR_SOUTH, WAR_PILE_HAND), 3);
  EXPECT_EQ(t.state.GetPlayerCard(WAR_SOUTH, WAR_PILE_HAND, 2), MakeCard(ACEHIGH, SPADES));
  EXPECT_EQ(t.state.CountCards(WAR_NORTH, WAR_PILE_HAND), 1);
  const std::string log = host::Headless().DebugText().substr(mark);
  EXPECT_NE(log.find("SUMMARY: HANDS:\nWarSouthHand=5H 7C AS \nWarNorthHand=9D \n"), std::string::npos) << log;
}

}  // namespace
