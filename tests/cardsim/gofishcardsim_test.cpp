// Go Fish in the simulator: a seed gives one run and one state hash, each
// game ends sound (the adapter checks the books, the empty hands and the
// winner), and a single game prints its asks, answers, draws and books.
#include <gtest/gtest.h>

#include <string>

#include "cardsim/tinygame.h"
#include "tools/cardsim/cardsimgames.h"

namespace {
namespace gofishcardsim_test {

tinygame::SimRun Simulate(const char* seed, const char* games) {
  return tinygame::Simulate({"--game", "7", "--seed", seed, "--games", games}, CardSimGames());
}

std::string HashOf(const std::string& output) {
  const size_t at = output.find("state hash ");
  return at == std::string::npos ? "" : output.substr(at, 27);
}

TEST(GoFishCardSim, OneSeedOneStateHash) {
  const tinygame::SimRun a = Simulate("3", "30");
  ASSERT_EQ(a.code, 0) << a.output;
  EXPECT_NE(a.output.find("Go Fish: 30 games from seed 3"), std::string::npos) << a.output;
  EXPECT_NE(a.output.find("  books "), std::string::npos) << a.output;
  EXPECT_NE(a.output.find(", ties "), std::string::npos) << a.output;
  EXPECT_EQ(HashOf(Simulate("3", "30").output), HashOf(a.output));
  EXPECT_NE(HashOf(Simulate("4", "30").output), HashOf(a.output));
}

TEST(GoFishCardSim, OneGameTellsEachAskAnswerDrawAndBook) {
  const tinygame::SimRun run = Simulate("1", "1");
  ASSERT_EQ(run.code, 0) << run.output;
  for (const char* line : {"SUMMARY: HANDS:\n", "asking for cards of rank", "card(s) of rank", "says Go Fish",
                           "fishes ", "Cards left in stock", "Removing four cards whose ranks are"})
    EXPECT_NE(run.output.find(line), std::string::npos) << line;
}

}  // namespace gofishcardsim_test
}  // namespace
