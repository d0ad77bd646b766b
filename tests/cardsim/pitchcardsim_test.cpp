// Pitch in the simulator: a seed plays the same games again, and a single
// game reads as a record of each hand's deal, bids, trump, tricks, points
// and scores.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/cardsim/cardsim.h"
#include "tools/cardsim/cardsimgames.h"

namespace {

std::string RunPitch(const std::vector<std::string>& args, int& status) {
  char* text = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  status = RunCardSim(args, CardSimGames(), out);
  std::fclose(out);
  std::string result(text, size);
  std::free(text);
  return result;
}

TEST(PitchCardSim, ASeedPlaysTheSameGamesAgain) {
  int first = -1, second = -1;
  const std::string a = RunPitch({"--game", "12", "--seed", "5", "--games", "30"}, first);
  const std::string b = RunPitch({"--game", "12", "--seed", "5", "--games", "30"}, second);
  EXPECT_EQ(first, 0) << a;
  EXPECT_EQ(second, 0);
  EXPECT_EQ(a, b);
  EXPECT_NE(a.find("state hash "), std::string::npos);
}

TEST(PitchCardSim, OneGameTellsEachHand) {
  int status = -1;
  const std::string log = RunPitch({"--game", "12", "--seed", "1", "--games", "1"}, status);
  EXPECT_EQ(status, 0) << log;
  for (const char* part : {" Hand 1, ", "  South:", " bids ", "  trump: ", "  trick 6: ", " takes it (", "  high ",
                           " wins the game"})
    EXPECT_NE(log.find(part), std::string::npos) << part;
}

}  // namespace
