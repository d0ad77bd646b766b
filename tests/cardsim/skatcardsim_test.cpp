// Skat in the simulator: a seed plays the same games again, every Ramsch
// version comes round, and a single game reads as a record of each hand.
#include <gtest/gtest.h>

#include <string>

#include "cardsim/tinygame.h"
#include "tools/cardsim/cardsimgames.h"

namespace {

tinygame::SimRun RunSkat(const char* seed, const char* games) {
  return tinygame::Simulate({"--game", "15", "--seed", seed, "--games", games}, CardSimGames());
}

TEST(SkatCardSim, ASeedPlaysTheSameGamesAgainInEveryRamschVersion) {
  const tinygame::SimRun a = RunSkat("5", "30");
  const tinygame::SimRun b = RunSkat("5", "30");
  EXPECT_EQ(a.code, 0) << a.output;
  EXPECT_EQ(b.code, 0);
  EXPECT_EQ(a.output, b.output);
  EXPECT_NE(a.output.find("state hash "), std::string::npos);
  // Ramsch and Schieberamsch were played (hands all passed became Ramsch).
  EXPECT_EQ(a.output.find(" 0 Ramsch ("), std::string::npos) << a.output;
}

TEST(SkatCardSim, OneGameTellsEachHand) {
  const tinygame::SimRun run = RunSkat("1", "1");
  EXPECT_EQ(run.code, 0) << run.output;
  for (const char* part : {"Hand 1 of game 1, ", "  South:", "  skat: ", " says 18", " declares ", "  trick 1: ",
                           " takes ", "  result: ", "; scores: ", "Game over after 6 hands"})
    EXPECT_NE(run.output.find(part), std::string::npos) << part;
}

}  // namespace
