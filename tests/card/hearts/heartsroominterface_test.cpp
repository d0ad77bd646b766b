// The descriptor's share of the game: reward amounts under the options, the
// block's defaults and statistics reset, and the games-won line.
#include <gtest/gtest.h>

#include "Card/hearts/room/heartsgame.h"
#include "Card/hearts/room/heartsroominterface.h"
#include "tests/card/hearts/heartstesting.h"

namespace {

using heartstest::HeartsTest;

// Checks reward amounts, the option block and the games-won text. The reward test needs a game
// state because the amount depends on its options; the other two work on plain bytes and numbers.
// Expected values are literals, so a changed scale, default or format fails here.
class HeartsDescriptorTest : public HeartsTest {};

TEST_F(HeartsDescriptorTest, RewardAmountsScaleByLevelThenEachOption) {
  struct Case {
    int trigger, skill, passing;
    bool firstTrick, jack;
    int32_t amount;
  } cases[] = {
      {HEARTS_TRIGGER_ZERO_TOTAL, 3, HEARTS_PASSING_NEVER, false, true, 656},
      {HEARTS_TRIGGER_QUEEN_DUMPED, 1, HEARTS_PASSING_NEVER, true, false, 787},
      {HEARTS_TRIGGER_WIN, 2, HEARTS_PASSING_ALTERNATE, false, false, 300},
      {HEARTS_TRIGGER_MOON, 2, HEARTS_PASSING_LEFT, false, true, 312},
      {98, 2, HEARTS_PASSING_LEFT, false, false, 0},
  };
  for (const Case& c : cases) {
    // The state outlives each row, so all four options are set every time; leaving one out would
    // let a row's option alter the next row's amount.
    m_oState.SetSkillLevel(c.skill);
    m_oState.SetPassingMode(c.passing);
    m_oState.SetPointsOnFirstTrick(c.firstTrick);
    m_oState.SetJackDiamondsIsBonus(c.jack);
    EXPECT_EQ(GetHeartsRewardValue(m_oState, c.trigger), c.amount) << c.trigger;
  }
  EXPECT_EQ(GetHeartsRewardTriggerRow(0).id, HEARTS_TRIGGER_WIN);
  EXPECT_EQ(GetHeartsRewardTriggerRow(HEARTS_NUM_REWARD_TRIGGERS - 1).id, HEARTS_TRIGGER_CLEAN_HAND);
}

TEST(HeartsDescriptor, DefaultsLeaveReservedBytesAndResetSetsTheLowestWinTo100) {
  uint8_t block[HEARTS_SETTINGS_SIZE];
  // The 0xAB fill shows which bytes get written: 3 and 11 must still hold it after the defaults.
  std::fill(std::begin(block), std::end(block), uint8_t{0xAB});
  SetHeartsDefaultOptions(block);
  const uint8_t options[16] = {1, 0, 1, 0xAB, 1, 0, 0, 0, 0, 1, 0, 0xAB, 2, 0, 0, 0};
  EXPECT_TRUE(std::equal(options, options + 16, block));
  EXPECT_EQ(block[16], 0xAB) << "statistics are not options";
  ResetHeartsStatistics(block);
  const uint8_t stats[16] = {0, 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_TRUE(std::equal(stats, stats + 16, block + 16));
}

TEST(HeartsDescriptor, GamesWonShowsAPercentageOnlyOnceGamesArePlayed) {
  EXPECT_EQ(HeartsGamesWonText(3, 7), "3 (42.86%)");
  // With no games played there is no ratio to take, so the percentage is left off.
  EXPECT_EQ(HeartsGamesWonText(0, 0), "0");
  EXPECT_EQ(HeartsGamesWonText(2, 2), "2 (100.00%)");
}

}  // namespace
