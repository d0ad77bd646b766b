// The Gin Rummy descriptor: the reward amounts by skill, game type and match,
// a damaged skill level, the trigger rows, the menus and the settings block.
#include <gtest/gtest.h>

#include <cstring>

#include "Card/gin/ginstate.h"
#include "Card/gin/room/ginroominterface.h"
#include "shell/roommenus.h"

namespace {

TEST(GinDescriptor, RewardAmountsFollowSkillGameTypeAndMatch) {
  struct Case {
    int trigger, skill, type, kind, games, points, amount;
  };
  const Case cases[] = {
      // Expert, Oklahoma, 1000 points: 300 x 125% x 100% x 200%.
      {72, 3, GIN_TYPE_OKLAHOMA, GIN_MATCH_POINTS, 5, 1000, 750},
      // A knock with the first discard in Oklahoma: 350 x 125%.
      {80, 2, GIN_TYPE_OKLAHOMA, GIN_MATCH_POINTS, 5, 500, 437},
      // Three games and 500 points leave the amount alone.
      {72, 2, GIN_TYPE_STANDARD, GIN_MATCH_GAMES, 3, 500, 300},
      {72, 2, GIN_TYPE_STANDARD, GIN_MATCH_POINTS, 5, 500, 300},
      {73, 1, GIN_TYPE_STANDARD, GIN_MATCH_GAMES, 1, 500, 26},
      {73, 2, GIN_TYPE_STANDARD, GIN_MATCH_GAMES, 5, 500, 525},
      {72, 2, GIN_TYPE_STANDARD, GIN_MATCH_POINTS, 5, 300, 225},
      // A skill level outside 1 to 3 counts as the nearest.
      {72, 9, GIN_TYPE_STANDARD, GIN_MATCH_POINTS, 5, 500, 375},
      {72, 0, GIN_TYPE_STANDARD, GIN_MATCH_POINTS, 5, 500, 225},
      {99, 2, GIN_TYPE_STANDARD, GIN_MATCH_POINTS, 5, 500, 0},
  };
  for (const Case& c : cases) {
    GinRewardOptions options;
    options.skill = c.skill;
    options.gameType = c.type;
    options.matchKind = c.kind;
    options.matchGames = c.games;
    options.matchPoints = c.points;
    EXPECT_EQ(GetGinRewardValue(options, c.trigger), c.amount) << c.trigger << " " << c.skill << " " << c.points;
  }
  // With the default options every trigger pays its base.
  GinRoomInterface gin;
  RewardTrigger row;
  for (int id = 72; id <= 87; ++id) {
    ASSERT_TRUE(gin.GetRewardTrigger(id, row)) << id;
    EXPECT_EQ(GetGinRewardValue(GinRewardOptions(), id), row.rank) << id;
  }
}

TEST(GinDescriptor, TheBlockIsReadWithItsSkillInRange) {
  uint8_t block[GIN_SETTINGS_SIZE];
  GinState::SetDefaultSettings(block);
  GinRewardOptions options = ReadGinRewardOptions(block);
  EXPECT_EQ(options.skill, 2);
  EXPECT_EQ(options.gameType, GIN_TYPE_STANDARD);
  EXPECT_EQ(options.matchKind, GIN_MATCH_POINTS);
  EXPECT_EQ(options.matchPoints, 500);
  block[0] = 0xFF;
  block[3] = 0x7F;
  EXPECT_EQ(ReadGinRewardOptions(block).skill, 3);
  block[3] = 0xFF;
  EXPECT_EQ(ReadGinRewardOptions(block).skill, 1);
}

TEST(GinDescriptor, RowsMenusAndSizes) {
  GinRoomInterface gin;
  EXPECT_EQ(gin.GetNumRewardTriggers(), 16);
  RewardTrigger row;
  ASSERT_TRUE(gin.GetRewardTrigger(73, row));
  EXPECT_STREQ(row.nameSid, "SID_GIN_REWARDS_TRIGGERNAME2");
  EXPECT_STREQ(row.descriptionSid, "SID_GIN_REWARDS_TRIGGERDESC2");
  EXPECT_EQ(row.percentages[0], 0);
  EXPECT_FALSE(gin.GetRewardTrigger(88, row));
  EXPECT_EQ(gin.GetGameId(), 3106000);
  EXPECT_STREQ(gin.GetShortName(), "gin");
  EXPECT_EQ(gin.GetSizeOfGameSettings(), 44);
  EXPECT_EQ(gin.GetTutorialsMenuItem()[0].commandId, 3106001);
  EXPECT_EQ(gin.GetGamesMenuItem()[0].commandId, 3106000);
  EXPECT_FALSE(gin.HandleMenuCommand(3106001, MENU_GAMES_IN_GAME));
  EXPECT_FALSE(gin.HandleMenuCommand(3106000, MENU_TUTORIALS));
  EXPECT_EQ(GinMatchesWonText(3, 7), "3 (42.86%)");
  EXPECT_EQ(GinMatchesWonText(0, 0), "0");
}

}  // namespace
