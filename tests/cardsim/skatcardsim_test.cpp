// Skat in the simulator: a seed plays the same games again, every Ramsch
// version comes round, and a single game reads as a record of each hand.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/cardsim/cardsim.h"
#include "tools/cardsim/cardsimgames.h"

namespace {

std::string RunSkat(const std::vector<std::string>& args, int& status) {
  char* text = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  status = RunCardSim(args, CardSimGames(), out);
  std::fclose(out);
  std::string result(text, size);
  std::free(text);
  return result;
}

TEST(SkatCardSim, ASeedPlaysTheSameGamesAgainInEveryRamschVersion) {
  int first = -1, second = -1;
  const std::string a = RunSkat({"--game", "15", "--seed", "5", "--games", "30"}, first);
  const std::string b = RunSkat({"--game", "15", "--seed", "5", "--games", "30"}, second);
  EXPECT_EQ(first, 0) << a;
  EXPECT_EQ(second, 0);
  EXPECT_EQ(a, b);
  EXPECT_NE(a.find("state hash "), std::string::npos);
  // Ramsch and Schieberamsch were played (hands all passed became Ramsch).
  EXPECT_EQ(a.find(" 0 Ramsch ("), std::string::npos) << a;
}

TEST(SkatCardSim, OneGameTellsEachHand) {
  int status = -1;
  const std::string log = RunSkat({"--game", "15", "--seed", "1", "--games", "1"}, status);
  EXPECT_EQ(status, 0) << log;
  for (const char* part : {"Hand 1 of game 1, ", "  South:", "  skat: ", " says 18", " declares ", "  trick 1: ",
                           " takes ", "  result: ", "; scores: ", "Game over after 6 hands"})
    EXPECT_NE(log.find(part), std::string::npos) << part;
}

}  // namespace
