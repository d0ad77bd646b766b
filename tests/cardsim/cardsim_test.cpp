// The simulator on a tiny test-only game: whole games from a seed, the same
// hash for the same seed, and the faults it is there to catch.
#include "tools/cardsim/cardsim.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cardsim/tinygame.h"

namespace {

using tinygame::HighCard;

// The command lines below spell this number out as "9001", so the two must change together.
constexpr int GAME = 9001;

using tinygame::SimRun;

SimRun Simulate(std::vector<std::string> args, HighCard::Fault fault = HighCard::Fault::NONE) {
  // The entry's maker is a plain function pointer, so its lambda can capture nothing; the fault
  // reaches it through this static, set anew before each run.
  static HighCard::Fault s_fault;
  s_fault = fault;
  return tinygame::Simulate(args, {{GAME, [] { return std::unique_ptr<CardSimGame>(new HighCard(s_fault)); }}});
}

std::string HashOf(const std::string& output) {
  // The label is 11 characters long, so 27 keeps it and the 16 characters after it. Output without
  // the label gives an empty string.
  size_t at = output.find("state hash ");
  return at == std::string::npos ? "" : output.substr(at, 27);
}

TEST(CardSim, PlaysWholeGamesAndHashesThemBySeed) {
  SimRun a = Simulate({"--game", "9001", "--seed", "7", "--games", "200"});
  ASSERT_EQ(a.code, 0) << a.output;
  EXPECT_NE(a.output.find("High card: 200 games from seed 7"), std::string::npos) << a.output;
  EXPECT_NE(a.output.find("seat 0 won"), std::string::npos);
  EXPECT_NE(a.output.find("seat 1 won"), std::string::npos);
  EXPECT_EQ(HashOf(Simulate({"--game", "9001", "--seed", "7", "--games", "200"}).output), HashOf(a.output));
  // This also fails when no hash is printed at all, since two empty strings would pass the
  // equality check above.
  EXPECT_NE(HashOf(Simulate({"--game", "9001", "--seed", "8", "--games", "200"}).output), HashOf(a.output));
}

TEST(CardSim, CatchesALostCardAndALoggedAssertion) {
  SimRun lost = Simulate({"--game", "9001", "--games", "3"}, HighCard::Fault::LOSES_A_CARD);
  // Code 1 means a fault found during play; a refused command line gives 2.
  EXPECT_EQ(lost.code, 1);
  EXPECT_NE(lost.output.find("game 1 move 7: the cards in play are not the deal's"), std::string::npos)
      << lost.output;
  SimRun asserted = Simulate({"--game", "9001", "--games", "3"}, HighCard::Fault::ASSERTS);
  EXPECT_EQ(asserted.code, 1);
  EXPECT_NE(asserted.output.find("assertion(s) logged"), std::string::npos) << asserted.output;
}

TEST(CardSim, RefusesABadCommandLine) {
  // In order: a missing value, a value that is no number, no game named, a game not in the table,
  // zero games, a negative seed and an unknown option.
  const std::vector<std::vector<std::string>> bad = {
      {"--game"}, {"--game", "x"}, {"--games", "3"}, {"--game", "42"}, {"--game", "9001", "--games", "0"},
      {"--game", "9001", "--seed", "-1"}, {"--colour", "red"}};
  for (const auto& args : bad) EXPECT_EQ(Simulate(args).code, 2) << args[0];
}

}  // namespace

namespace {

// Ten thousand games: run by "./test.sh --long" (the CTest label "long").
TEST(CardSimLong, DISABLED_TenThousandGamesEndSound) {
  // GoogleTest skips names starting with DISABLED_ unless told to run them too.
  SimRun run = Simulate({"--game", "9001", "--seed", "1", "--games", "10000"});
  EXPECT_EQ(run.code, 0) << run.output;
}

}  // namespace
