#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "kivlib/platform/random.h"
#include "tools/cardsim/cardsim.h"
#include "tools/cardsim/cardsimgames.h"

// Each game of a run must get a deal of its own: reseeding the shared
// generator per game kept only a few low bits of the seed and replayed a
// few hundred deals, which skewed the teams' win shares.
TEST(CanastaCardSim, EachGameOfARunGetsItsOwnDeal) {
  std::unique_ptr<CardSimGame> game = canastaCardSim();
  Random random(1);
  std::set<std::vector<int>> deals;
  constexpr int kGames = 300;
  for (int i = 0; i < kGames; ++i) {
    game->NewGame(random);
    ASSERT_TRUE(game->PlayMove(random));  // the deal
    deals.insert(game->GetCardsInPlay());
  }
  EXPECT_EQ(deals.size(), static_cast<size_t>(kGames));
}
