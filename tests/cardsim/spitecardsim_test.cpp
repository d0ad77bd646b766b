#include <gtest/gtest.h>

#include <string>

#include "cardsim/tinygame.h"
#include "tools/cardsim/cardsimgames.h"

namespace {

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

// One seed plays one run: the same output and state hash twice. A short run
// tells each turn's plays and discard, each game's end and the summary.
TEST(SpiteCardSim, OneSeedOneRunAndEveryTurnTold) {
  const std::vector<std::string> args = {"--game", "18", "--seed", "3", "--games", "4"};
  const tinygame::SimRun first = tinygame::Simulate(args, CardSimGames());
  const tinygame::SimRun again = tinygame::Simulate(args, CardSimGames());
  ASSERT_EQ(first.code, 0) << first.output;
  // All but the time of the slowest choice.
  auto stable = [](const std::string& out) {
    const size_t slowest = out.find("slowest"), hash = out.find("state hash");
    return out.substr(0, slowest) + out.substr(hash);
  };
  EXPECT_EQ(stable(first.output), stable(again.output));
  EXPECT_EQ(Count(first.output, "Match "), 4u + 4u) << "four matches begin and are won";
  EXPECT_GE(Count(first.output, "Game over: "), 4u);
  EXPECT_GT(Count(first.output, "  North: "), 20u);
  EXPECT_GT(Count(first.output, ">H"), 20u) << "discards to the holding piles";
  EXPECT_NE(first.output.find("3 centre stacks"), std::string::npos) << "the options cycle";
  EXPECT_NE(first.output.find("match play to 25"), std::string::npos);
  EXPECT_NE(first.output.find(" drawn, "), std::string::npos);
  EXPECT_NE(first.output.find(" passes; slowest step "), std::string::npos);
}
