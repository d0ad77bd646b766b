// Each game of a run must get a deal of its own. A table made per game
// reseeded the shared generator, which kept only a few low bits of the seed
// in what a shuffle draws: 300 games from seed 1 replayed a few dozen deals,
// which skewed the seats' win shares.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <vector>

#include "kivlib/platform/random.h"
#include "tools/cardsim/cardsim.h"
#include "tools/cardsim/cardsimgames.h"

namespace {

struct DealCase {
  const char* name;
  std::unique_ptr<CardSimGame> (*make)();
};
// By name: the test's listed name must not change from run to run.
void PrintTo(const DealCase& c, std::ostream* out) { *out << c.name; }

class EachGamesDeal : public ::testing::TestWithParam<DealCase> {};

// The cards as first laid out once the pack is dealt, a move or more into
// each game (for a game played in one move, as the game ended), game after
// game of one run.
TEST_P(EachGamesDeal, EveryGameOfARunIsDealtAnew) {
  std::unique_ptr<CardSimGame> game = GetParam().make();
  Random random(1);
  std::set<std::vector<int>> deals;
  constexpr int kGames = 300;
  for (int i = 0; i < kGames; ++i) {
    game->NewGame(random);
    const std::vector<int> pack = game->GetDeck();
    std::vector<int> cards;
    for (int move = 0; move < 200 && (move == 0 || cards == pack); ++move) {
      ASSERT_TRUE(game->PlayMove(random)) << "game " << i << " ended before its deal";
      cards = game->GetCardsInPlay();
    }
    ASSERT_NE(cards, pack) << "game " << i << " was never dealt";
    deals.insert(cards);
  }
  EXPECT_EQ(deals.size(), static_cast<size_t>(kGames));
}

INSTANTIATE_TEST_SUITE_P(Games, EachGamesDeal,
                         ::testing::Values(DealCase{"GoFish", gofishCardSim}, DealCase{"CrazyEights", crazyCardSim},
                                           DealCase{"Gin", ginCardSim}, DealCase{"Cribbage", cribbageCardSim}),
                         [](const ::testing::TestParamInfo<DealCase>& info) { return info.param.name; });

}  // namespace
