/*
 * Checks what a game answers the shell when it overrides little or nothing, then the texts the
 * shell looks up for a game with one reward trigger. The plain answers are asked of a bare fake
 * game and need no shell. The text lookups need a shell with the game's strings loaded first,
 * because a trigger record carries string ids and not the texts themselves.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/rewardtrigger.h"
#include "tests/shell/shelltesting.h"

namespace {

using shelltest::FakeGame;

// A single separator goes in, three digits from the right, so 1234567 reads 1234,567 and gets no
// second comma, and -5000 gets none.
TEST(RoomInterface, FormatScoreWritesOneSeparator) {
  FakeGame game;
  struct Case {
    int32_t score;
    const char* text;
  } cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {12005, "12,005"}, {1234567, "1234,567"}, {-5000, "-5000"}};
  for (const Case& c : cases) {
    char out[32];
    EXPECT_TRUE(game.FormatScore(c.score, out, sizeof out));
    EXPECT_STREQ(out, c.text) << c.score;
  }
  char small[4];
  game.FormatScore(1234567, small, sizeof small);
  EXPECT_STREQ(small, "123");  // cut to the buffer, always terminated
}

TEST(RoomInterface, BetterScoreIncludesATie) {
  FakeGame game;
  EXPECT_TRUE(game.IsBetterScore(5, 5));
  EXPECT_TRUE(game.IsBetterScore(6, 5));
  EXPECT_FALSE(game.IsBetterScore(4, 5));
}

TEST(RoomInterface, DefaultAnswers) {
  FakeGame game;
  // The qualified call skips virtual dispatch, so the base class's own answer is tested even where
  // the fake game overrides it.
  EXPECT_EQ(game.RoomInterface::GetGameId(), -1);
  EXPECT_TRUE(game.RoomInterface::OnLoginDone(0, 0));
  kivPoint size;
  game.GetWindowSize(size);
  EXPECT_EQ(size.x, 800);
  EXPECT_EQ(size.y, 600);
  EXPECT_TRUE(game.IsListed());
  EXPECT_FALSE(game.IsListedWithItem());  // no Games-menu entry
  EXPECT_EQ(game.GetLegend(), nullptr);
  EXPECT_FALSE(game.HasOwnGettingStarted());
  EXPECT_FALSE(game.IsMachineGame());
  EXPECT_TRUE(game.UsesCardTutorialPanel());
  EXPECT_EQ(game.GetHelpTopic(), -1);
  EXPECT_FALSE(game.HasHighScores());
  EXPECT_EQ(game.GetNumHighScoreTables(), 0);
  EXPECT_EQ(game.GetHighScoreTable(), -1);
  EXPECT_EQ(game.GetSeatScore(2), -1);
  EXPECT_TRUE(game.ShowsHighScoreValues());
  EXPECT_EQ(game.GetHighScoresTagX(), 500);
  EXPECT_EQ(game.GetHighScoresTagY(), 582);
  EXPECT_EQ(game.GetHighScoresTagWidth(), 143);
  EXPECT_EQ(game.GetNumRewardTriggers(), 0);
  EXPECT_TRUE(game.AllowsRewards());
  EXPECT_TRUE(game.HasKidsFlagB(0));
  EXPECT_TRUE(game.HasKidsFlagE());
  EXPECT_FALSE(game.HasKidsFlagA(0));
}

// A game with one reward trigger.
class RewardGame : public FakeGame {
 public:
  bool GetRewardTrigger(int triggerId, RewardTrigger& out) override {
    // Refusing every id but 5 leaves out untouched, and the name and description lookups for 6
    // then come back as null.
    if (triggerId != 5) return false;
    out = {5, "SID_T_REWARD_NAME", "SID_T_REWARD_TEXT", 200};
    return true;
  }
};

class RoomInterfaceTexts : public shelltest::ShellWorld {
 protected:
  void TestShellWithGame() {
    MakeShell();
    ASSERT_TRUE(m_poStrings->LoadStrings(shelltest::kGameId));
  }
};

TEST_F(RoomInterfaceTexts, NamesComeFromTheStringTables) {
  TestShellWithGame();
  RewardGame game;
  EXPECT_STREQ(game.GetRewardName(5), "Clean Sweep");
  EXPECT_STREQ(game.GetRewardDescription(5), "Win without a trick");
  EXPECT_EQ(game.GetRewardName(6), nullptr);  // not this game's trigger
  EXPECT_EQ(game.GetRewardDescription(6), nullptr);
  // The title and the reward's source are also plain names: the source of a trigger is the name of
  // the game that owns it.
  EXPECT_STREQ(game.GetHighScoresTitle(), "Test Hearts");
  EXPECT_STREQ(game.GetRewardSource(5), game.GetName());
}

}  // namespace
