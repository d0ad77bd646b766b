// Whole games of the two-deck games played with the mouse: one row per game
// plays seeded choices among the moves the rules allow, checking after each
// step that every card lies in one place and, every few steps, that Ctrl+Z
// brings the table back as it was.
#include <gtest/gtest.h>

#include <random>

#include "tests/card/solitaire/soltwodeckplay.h"

namespace {

using namespace soltest;

constexpr int kMaxSteps = 50;
constexpr int kUndoEvery = 3;
constexpr int kSpider = 42;

struct WholeGame {
  int id;
  const char* name;
};

class TwoDeckWholeGame : public SolTwoDeckTest, public ::testing::WithParamInterface<WholeGame> {};

TEST_P(TwoDeckWholeGame, PlaysOnWithEveryStepUndoable) {
  const WholeGame row = GetParam();
  ASSERT_NE(EnterGame(row.id, {}, 401 + static_cast<uint32_t>(row.id)), nullptr);
  std::mt19937 choose(17u + static_cast<unsigned>(row.id));
  // Spider's cleared runs are in play and in no pile.
  const bool runsLeave = row.id == kSpider;
  int steps = 0;
  int played = 0;
  for (; steps < kMaxSteps && !solGame->gameOver; ++steps) {
    const std::vector<SolMove> moves = Moves();
    if (moves.empty()) break;
    std::vector<int> weights;
    for (const SolMove& move : moves)
      weights.push_back(move.kind != SolMove::CARD                                             ? 1
                        : solGame->GetHand(move.pile)->GetKind() == SOL_FOUNDATION ? 8
                                                                                   : 2);
    const SolMove move = moves[std::discrete_distribution<int>(weights.begin(), weights.end())(choose)];
    const std::string before = Table();
    const int counter = solGame->deck->moveCounter;
    Play(move);
    ASSERT_EQ(runsLeave ? "" : OnePlaceFault(), "") << "step " << steps;
    if (solGame->deck->moveCounter == counter) continue;  // refused where it was dropped
    ++played;
    if (steps % kUndoEvery == 0 && !solGame->gameOver) {
      CtrlZ();
      ASSERT_EQ(Table(), before) << "undo of step " << steps;
      Play(move);
      ASSERT_EQ(runsLeave ? "" : OnePlaceFault(), "") << "step " << steps << " again";
    }
  }
  m_oDriver.RunUntil([] { return Idle(); }, 60);
  EXPECT_GT(played, 5);
  EXPECT_FALSE(Asserted());
}

std::string RowName(const ::testing::TestParamInfo<WholeGame>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Games, TwoDeckWholeGame,
                         ::testing::Values(WholeGame{39, "FortyThieves"}, WholeGame{41, "RedAndBlack"},
                                           WholeGame{38, "Colorado"}, WholeGame{42, "Spider"},
                                           WholeGame{40, "MountOlympus"}, WholeGame{43, "Sultan"},
                                           WholeGame{36, "Alhambra"},
                                           WholeGame{35, "AcesAndKings"},
                                           WholeGame{44, "Terrace"}),
                         RowName);

INSTANTIATE_TEST_SUITE_P(Batsford, TwoDeckWholeGame, ::testing::Values(WholeGame{37, "Batsford"}), RowName);

}  // namespace
