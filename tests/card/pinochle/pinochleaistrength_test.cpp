// The computer player's strength: an expert side against a side that plays
// its first legal card, over seeded partnership-auction games. Long: run by
// the pinochle_ai_strength row of the long label.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "tools/pinochle/pinochlesim.h"

TEST(PinochleAIStrength, DISABLED_AnExpertSideBeatsFirstLegalCardPlay) {
  constexpr int kGames = 500;
  PinochleFlowSim sim(PGT_TEAMAUCTION, 2026u, nullptr, 3);
  PinochleAI& ai = *sim.Game().ai;
  // North and South play by the rules of the expert; West and East play
  // their first legal card (both sides bid alike).
  ai.firstLegalCard[1] = ai.firstLegalCard[3] = true;
  int won = 0, games = 0;
  while (games < kGames) {
    ASSERT_TRUE(sim.PlayHand()) << "game " << games + 1;
    if (sim.GamesFinished() == games) continue;
    ++games;
    const std::vector<int>& totals = sim.lastHand.totals;
    won += totals[0] > totals[1];
  }
  const double share = static_cast<double>(won) / kGames;
  std::printf("expert side won %d of %d games (%.1f%%)\n", won, kGames, 100 * share);
  // Measured: 355 of 500 (0.71); the floor sits just under it.
  EXPECT_GE(share, 0.68);
}
