// The computer player's strength: an expert side against a side that plays
// its first legal card, over seeded partnership-auction games: 500 on every
// run (a few seconds), 5,000 in the pinochle_ai_strength row of the long
// label.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "tools/pinochle/pinochlesim.h"

namespace {

// The share of `games` games the expert side wins.
double ExpertSideShare(int games) {
  PinochleFlowSim sim(PGT_TEAMAUCTION, 2026u, nullptr, 3);
  PinochleAI& ai = *sim.Game().ai;
  // North and South play by the rules of the expert; West and East play
  // their first legal card (both sides bid alike).
  ai.firstLegalCard[1] = ai.firstLegalCard[3] = true;
  int won = 0, played = 0;
  while (played < games) {
    EXPECT_TRUE(sim.PlayHand()) << "game " << played + 1;
    if (::testing::Test::HasFailure()) return 0;
    if (sim.GamesFinished() == played) continue;
    ++played;
    const std::vector<int>& totals = sim.lastHand.totals;
    won += totals[0] > totals[1];
  }
  const double share = static_cast<double>(won) / games;
  std::printf("expert side won %d of %d games (%.1f%%)\n", won, games, 100 * share);
  return share;
}

}  // namespace

// Measured: 346 of 500 (0.692); with first legal card on both sides North
// and South won 261 (0.52) on earlier deals. The floor sits just under the
// measure.
TEST(PinochleAIStrength, AnExpertSideBeatsFirstLegalCardPlay) { EXPECT_GE(ExpertSideShare(500), 0.68); }

// Measured: 3,536 of 5,000 (0.707); the floor sits just under it.
TEST(PinochleAIStrength, DISABLED_AnExpertSideBeatsFirstLegalCardPlayLong) { EXPECT_GE(ExpertSideShare(5000), 0.70); }
