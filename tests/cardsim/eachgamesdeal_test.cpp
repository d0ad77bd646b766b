// Each game of a run must get a deal of its own. A table made per game
// reseeded the shared generator, and a shuffle took only the low bits of its
// draws, which depend only on the seed's low bits: 2,000 games from one seed
// replayed a few dozen to a few hundred deals, which skewed every figure the
// long runs gave.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "kivlib/platform/random.h"
#include "tools/cardsim/cardsim.h"
#include "tools/cardsim/cardsimgames.h"

namespace {

struct DealCase {
  std::string name;  // the game's, letters and digits only
  std::unique_ptr<CardSimGame> (*make)();
};
// By name: the test's listed name must not change from run to run.
void PrintTo(const DealCase& c, std::ostream* out) { *out << c.name; }

std::vector<DealCase> EveryGame() {
  std::vector<CardSimEntry> games = CardSimGames();
  games.push_back({0, blackjackCardSim});
  std::vector<DealCase> cases;
  for (const CardSimEntry& entry : games) {
    std::string name;
    for (const char* c = entry.make()->GetName(); *c; ++c)
      if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    cases.push_back({name, entry.make});
  }
  return cases;
}

class EachGamesDeal : public ::testing::TestWithParam<DealCase> {};

// The layout of the cards once the pack is dealt, a move or more into each
// game (for a game played in one move, as the game ended), game after
// game of one run as the simulator makes them. Only the deal is played: the
// next game starts at once, so the check takes seconds.
TEST_P(EachGamesDeal, TwoThousandGamesOfARunHoldDistinctDeals) {
  std::unique_ptr<CardSimGame> game = GetParam().make();
  Random random(1);
  std::set<std::vector<int>> deals;
  constexpr int kGames = 2000;
  for (int i = 0; i < kGames; ++i) {
    game->NewGame(random);
    const std::vector<int> pack = game->GetDeck();
    std::vector<int> cards;
    bool more = true;
    for (int move = 0; move < 500 && more && (move == 0 || cards == pack); ++move) {
      more = game->PlayMove(random);
      cards = game->GetLayout();
    }
    ASSERT_TRUE(cards != pack || !more) << game->GetName() << " game " << i << " was never dealt";
    deals.insert(cards);
  }
  EXPECT_GE(deals.size(), 1990u) << game->GetName();
}

INSTANTIATE_TEST_SUITE_P(Games, EachGamesDeal, ::testing::ValuesIn(EveryGame()),
                         [](const ::testing::TestParamInfo<DealCase>& info) { return info.param.name; });

}  // namespace
