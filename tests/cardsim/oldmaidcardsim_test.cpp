// Old Maid in the simulator: a game told move by move (the deal, every pair
// and draw, the loser), and many games that each end sound with the troll
// alone in its loser's hand (the adapter asserts that, and that the hands
// and the pairs put aside are the deck after every step), pinned to their
// state hash.
#include <gtest/gtest.h>

#include <string>

#include "cardsim/tinygame.h"
#include "tools/cardsim/cardsimgames.h"

namespace {

tinygame::SimRun Simulate(const char* games) {
  return tinygame::Simulate({"--game", "10", "--seed", "1", "--games", games}, CardSimGames());
}

TEST(OldMaidCardSim, OneGameIsToldFromTheDealToTheLoser) {
  const tinygame::SimRun run = Simulate("1");
  ASSERT_EQ(run.code, 0) << run.output;
  for (const char* line : {"game 1, dealer seat 0\n", "  seat 1: ", "  turn 1: seat 1 pairs ", " takes Troll1 from seat ",
                           "is left with the troll and loses\n", "Old Maid: 1 games from seed 1\n", " lost 1\n",
                           "  average turns "})
    EXPECT_NE(run.output.find(line), std::string::npos) << line << "\n" << run.output;
}

TEST(OldMaidCardSim, ManyGamesEndSoundAndKeepTheirHash) {
  const tinygame::SimRun run = Simulate("300");
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("Old Maid: 300 games from seed 1\n"), std::string::npos) << run.output;
  for (int seat = 0; seat < 4; ++seat)
    EXPECT_NE(run.output.find("  seat " + std::to_string(seat) + " lost "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("state hash 6134422b6ee8f94e"), std::string::npos) << run.output;
}

}  // namespace
