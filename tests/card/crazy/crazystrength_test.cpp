// The computer player's strength: an expert against the beginner's level
// (which plays a random legal card and names a random suit), two seats over
// seeded games to 100 points, where which cards are kept and when an eight
// is spent tell. A couple of hundred games on every run, 2,000 in the
// crazy_ai_strength row of the long label.
#include <gtest/gtest.h>

#include <cstdio>

#include "tools/crazy/crazysim.h"

namespace {

// The share of `games` games South wins at `southSkill` against North at
// the beginner's level.
double SouthShare(int southSkill, int games) {
  CrazySimOptions options;
  options.seed = 2026;
  options.players = 2;
  options.targetScore = 100;
  options.skill = 1;
  CrazySim sim(options);
  EXPECT_TRUE(sim.Start()) << sim.Failure();
  while (!::testing::Test::HasFailure() && sim.GamesPlayed() < games) {
    // The skill is the table's: each seat's own is put in before its turn.
    sim.GetSettings().skill = sim.State().block.currentSeat == 0 ? southSkill : 1;
    EXPECT_TRUE(sim.Step()) << sim.Failure();
  }
  if (::testing::Test::HasFailure()) return 0;
  const double share = static_cast<double>(sim.GamesWon(0)) / games;
  std::printf("South at skill %d won %d of %d games (%.1f%%)\n", southSkill, sim.GamesWon(0), games, 100 * share);
  return share;
}

}  // namespace

// Measured: 132 of 200 (0.660). Over 2,000 games South wins 0.685 as an
// expert, 0.584 at the middle level and 0.483 playing at random itself: the
// floor sits well above the even share and well below the expert's.
TEST(CrazyAIStrength, AnExpertBeatsRandomPlay) { EXPECT_GE(SouthShare(3, 200), 0.60); }

// Measured: 1,370 of 2,000 (0.685).
TEST(CrazyAIStrength, DISABLED_AnExpertBeatsRandomPlayLong) { EXPECT_GE(SouthShare(3, 2000), 0.64); }

// South at each level in turn, for the figures above.
TEST(CrazyAIStrength, DISABLED_Measure) {
  for (int skill : {1, 2, 3}) SouthShare(skill, 2000);
}
