// Whole games of the grid games played with the mouse: one row per game
// and option set places the next card by seeded choice (a drag onto an
// empty cell, a double click, in Slide a push from either end), checking
// after each step that every card lies in one place and, every few steps,
// that Ctrl+Z brings the table back. A full grid (in Slide, the stock and
// the next card used up) ends the game, and its score is recorded as the
// running average.
#include <gtest/gtest.h>

#include <random>

#include "tests/card/solitaire/solgridplay.h"

namespace {

using namespace soltest;

constexpr int kMaxSteps = 300;
constexpr int kUndoEvery = 4;

struct Row {
  const char* name;
  int id;
  std::vector<bool> options;
};

const Row kRows[] = {
    {"CribbageSquare", 10, {}},       {"CribbageSquareNoCrib", 10, {true, true}},
    {"PokerSquare", 25, {}},          {"PokerSquareNoDiscards", 25, {true}},
    {"Slide", 30, {}},                {"SlideAllSlides", 30, {true}},
};

std::string RowName(const ::testing::TestParamInfo<Row>& info) { return info.param.name; }

class GridWholeGame : public GridPlayTest, public ::testing::WithParamInterface<Row> {
 protected:
  // One seeded step; false when nothing could be chosen.
  void Step(std::mt19937& choose) {
    std::vector<int> empty;
    for (int i = 0; i < Grid()->Cells(); ++i)
      if (Pile(i)->IsEmpty()) empty.push_back(i);
    const bool slide = Solitaire_Game::GameId() == 30;
    const int pick = static_cast<int>(choose() % 10);
    if (slide && (empty.empty() || pick < 6)) {
      ClickSlide(static_cast<int>(choose() % 8));
      return;
    }
    if (!slide && pick < 2) {
      Place();  // the crib or discards while they have room, else the first cell
      return;
    }
    Place(empty[choose() % empty.size()]);
  }
};

TEST_P(GridWholeGame, PlaysToAFullGridWithEveryStepUndoable) {
  const Row& row = GetParam();
  ASSERT_NE(EnterOpen(row.id, row.options, 31 + static_cast<uint32_t>(row.id)), nullptr);
  std::mt19937 choose(3u + static_cast<unsigned>(row.id) + static_cast<unsigned>(row.options.size()));
  int steps = 0;
  for (; steps < kMaxSteps && !solGame->gameOver; ++steps) {
    const std::string before = GridTable();
    const std::mt19937 again = choose;
    Step(choose);
    ASSERT_EQ(OnePlaceFault(), "") << "step " << steps;
    ASSERT_NE(GridTable(), before) << "the step moved a card, step " << steps << "\n" << before;
    if (steps % kUndoEvery == 0 && !solGame->gameOver) {
      CtrlZ();
      ASSERT_EQ(GridTable(), before) << "undo of step " << steps;
      choose = again;
      Step(choose);
      ASSERT_EQ(OnePlaceFault(), "") << "step " << steps << " again";
    }
  }
  m_oDriver.RunUntil([] { return !solGame->scoreDisplay->IsHidden(); }, 200);
  ASSERT_TRUE(solGame->gameOver) << "after " << steps << " steps\n" << GridTable();
  EXPECT_EQ(GetSolitairePlayed(row.id), 1);
  EXPECT_EQ(GetSolitaireWon(row.id), solGame->GetScore()) << "the first game's score is the average";
  EXPECT_EQ(solGame->IsWon(), solGame->GetScore() >= (row.id == 10 ? 75 : row.id == 25 ? 100 : 300));
  EXPECT_EQ(GameAsserts(), "") << Log();
}

INSTANTIATE_TEST_SUITE_P(Games, GridWholeGame, ::testing::ValuesIn(kRows), RowName);

}  // namespace

namespace {

using namespace soltest;

// Bowling played by a player who turns a card and double-clicks it onto
// the pin or ball pile it goes to, with one bowler and with two.
class BowlingWholeGame : public GridPlayTest, public ::testing::WithParamInterface<int> {};

TEST_P(BowlingWholeGame, BowlsTenFramesForEveryBowler) {
  const int count = GetParam();
  for (int seat = 1; seat < count; ++seat) m_poShell->GetPlayer(seat)->Init(seat, PLAYER_PORTRAIT);
  ASSERT_EQ(m_poShell->NumPlayersInGame(), count);
  EnterOpen(5, {}, 17);
  auto* game = dynamic_cast<Bowling*>(solGame);
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->BowlerCount(), count);
  EXPECT_FALSE(game->GetBowler(0)->sheet->IsHidden()) << "the bowler's sheet is shown";
  int steps = 0;
  for (; steps < 4000 && !solGame->gameOver; ++steps) {
    SolCard* turned = Pile(Bowling::TURNED)->GetTopCard();
    if (!turned) {
      ClickStock();
      ASSERT_NE(Pile(Bowling::TURNED)->GetTopCard(), nullptr) << "the stock turns a card, step " << steps;
      continue;
    }
    OpenDoubleClick(turned);
    ASSERT_NE(Pile(Bowling::TURNED)->GetTopCard(), turned) << "the card went to a pin or a ball pile, step " << steps;
    ASSERT_EQ(OnePlaceFault(), "") << "step " << steps;
  }
  m_oDriver.RunUntil([] { return !solGame->scoreDisplay->IsHidden(); }, 200);
  ASSERT_TRUE(solGame->gameOver) << steps << " steps";
  for (int b = 0; b < count; ++b) EXPECT_TRUE(game->GetBowler(b)->score.Finished()) << "bowler " << b;
  EXPECT_EQ(GetSolitairePlayed(5), 1);
  EXPECT_EQ(GetSolitaireWon(5), game->GetBowler(0)->score.Total(BOWLING_FRAMES - 1));
  EXPECT_EQ(GameAsserts(), "") << Log();
}

INSTANTIATE_TEST_SUITE_P(Bowlers, BowlingWholeGame, ::testing::Values(1, 2));

}  // namespace
