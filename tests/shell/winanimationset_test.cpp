// The card games' win animations stay their fourteen, whatever set another
// program gives: the table and the stage's places.
#include <gtest/gtest.h>

#include "shell/winanimation.h"

namespace {

// The table is written out a second time here, so a change to any row has to be made in both
// places on purpose. A row is view, x, y, ticks per cel and sound.
TEST(WinAnimationSetTest, TheCardGamesKeepTheirFourteen) {
  const WinAnimationSet& set = WinAnimationSet::CardGames();
  // The count must hold before the loop indexes the set's rows, so a mismatch stops the test here.
  ASSERT_EQ(set.count, WIN_ANIMATION_VARIANTS);
  const WinAnimationVariant rows[WIN_ANIMATION_VARIANTS] = {
      {2400015, 200, 163, 15, 8001}, {2400010, 224, 100, 8, 8004}, {2400013, 261, 87, 8, 8004},
      {2400004, 80, 60, 4, 8007},    {2400098, 0, 0, 8, 8012},     {2400032, 80, 60, 8, 8005},
      {2400042, 80, 60, 15, 0},      {2400094, 80, 60, 8, 8023},   {2400048, 80, 60, 8, 8022},
      {2400100, 80, 60, 8, 0},       {2400054, 80, 60, 8, 0},      {2400058, 80, 60, 8, 0},
      {2400060, 80, 60, 8, 0},       {2400069, 80, 60, 8, 8041}};
  for (int n = 0; n < WIN_ANIMATION_VARIANTS; ++n) {
    const WinAnimationVariant& row = set.variants[n];
    EXPECT_EQ(row.view, rows[n].view) << n;
    EXPECT_EQ(row.x, rows[n].x) << n;
    EXPECT_EQ(row.y, rows[n].y) << n;
    EXPECT_EQ(row.ticksPerCel, rows[n].ticksPerCel) << n;
    EXPECT_EQ(row.sound, rows[n].sound) << n;
  }
  EXPECT_EQ(set.dx, 0);
  EXPECT_EQ(set.dy, 0);
  EXPECT_EQ(set.nameFont, 70);
  // These three are the views of rows 4, 7 and 9.
  EXPECT_EQ(set.onceView, 2400098);
  EXPECT_EQ(set.stageView, 2400094);
  EXPECT_EQ(set.bloomView, 2400100);
  EXPECT_TRUE(set.drapes);
}

// The addresses are compared, so the fallback is the card games' own set and not a copy. The null
// stays in force after the test.
TEST(WinAnimationSetTest, WithoutAProgramsSetTheCardGamesAreInForce) {
  WinAnimationSet::SetProduct(nullptr);
  EXPECT_EQ(&WinAnimationSet::Product(), &WinAnimationSet::CardGames());
  EXPECT_EQ(GetWinAnimationVariant(2).view, 2400013);
}

}  // namespace
