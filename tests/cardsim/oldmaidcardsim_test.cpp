// Old Maid in the simulator: a game told move by move (the deal, every pair
// and draw, the loser), and many games that each end sound with the troll
// alone in its loser's hand (the adapter asserts that, and that the hands
// and the pairs put aside are the deck after every step), pinned to their
// state hash.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cardsim/tinygame.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordstream.h"
#include "tools/cardsim/cardsimgames.h"

namespace {

tinygame::SimRun Simulate(const char* games) {
  return tinygame::Simulate({"--game", "10", "--seed", "1", "--games", games}, CardSimGames());
}

TEST(OldMaidCardSim, OneGameIsToldFromTheDealToTheLoser) {
  const tinygame::SimRun run = Simulate("1");
  ASSERT_EQ(run.code, 0) << run.output;
  for (const char* line : {"game 1, dealer seat 0\n", "  seat 1: ", "  turn 1: seat 1 pairs ", " takes ", " from seat ",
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
  // The run's own hash from seed 1, pinned so a change of the rules or the
  // flow shows (the deals are the generator's, its values from the top bits
  // of each draw).
  EXPECT_NE(run.output.find("state hash 3b3542940d041f7b"), std::string::npos) << run.output;
}

// The engine's generators share one state: a generator seeded afresh for
// each game fed the next game's seed from the last one's draws and replayed
// a few deals, which put a seat's losses at one game in a hundred.
TEST(OldMaidCardSim, EachGameOfARunGetsItsOwnDeal) {
  std::unique_ptr<CardSimGame> game = oldmaidCardSim();
  Random random(1);
  std::set<std::vector<int>> deals;
  constexpr int kGames = 300;
  for (int i = 0; i < kGames; ++i) {
    game->NewGame(random);
    ASSERT_TRUE(game->PlayMove(random));  // the deal
    RecordStream out;
    game->SyncState(out);
    deals.insert(std::vector<int>(out.Bytes().begin() + 30, out.Bytes().end()));
  }
  EXPECT_EQ(deals.size(), static_cast<size_t>(kGames));
}

}  // namespace
