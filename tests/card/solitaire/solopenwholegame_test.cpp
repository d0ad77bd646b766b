// Whole games of the open games played with the mouse: one row per game
// and option set that changes the deal plays seeded choices among the moves
// the rules allow (and La Belle Lucie's redeals), checking after each step
// that every card lies in one place and, every few steps, that Ctrl+Z
// brings the table back as it was; a lost game has no move left. Each row
// also plays a deal of our own to a win.
#include <gtest/gtest.h>

#include <random>

#include "tests/card/solitaire/solopenplay.h"

namespace {
namespace solopenwholegame_test {

using namespace soltest;

constexpr int kMaxSteps = 60;
constexpr int kUndoEvery = 3;

struct Row {
  const char* name;
  int id;
  std::vector<bool> options;
  const char* win;
  int beak;  // Penguin's beak in the win fixture
};

const Row kRows[] = {
    {"FreeCell", 17, {}, "open-win.txt", 0},
    {"SeaHavenTowers", 28, {}, "open-win.txt", 0},
    {"EightOff", 12, {}, "open-win.txt", 0},
    {"EightOffFourToReserves", 12, {true, true}, "open-win.txt", 0},
    {"Penguin", 24, {}, "penguin-win.txt", 5},
    {"PenguinFourthFirst", 24, {true, true}, "penguin-fourth-first-win.txt", 5},
    {"BakersDozen", 1, {}, "open-win.txt", 0},
    {"BakersDozenTwoFaceDown", 1, {true}, "open-win.txt", 0},
    {"BeleagueredCastle", 3, {}, "open-win.txt", 0},
    {"BeleagueredCastleInSuit", 3, {true}, "open-win.txt", 0},
    {"Fortress", 16, {}, "open-win.txt", 0},
    {"FortressOnlyAcesOnlyKings", 16, {true, true}, "open-win.txt", 0},
    {"FlowerGarden", 15, {}, "open-win.txt", 0},
    {"FlowerGardenSixteen", 15, {true}, "open-win.txt", 0},
    {"LaBelleLucie", 22, {}, "open-win.txt", 0},
    {"LaBelleLucieTwoRedeals", 22, {true}, "open-win.txt", 0},
    {"Shamrocks", 29, {}, "open-win.txt", 0},
    {"ShamrocksOnlyAces", 29, {true}, "open-win.txt", 0},
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

std::string RowName(const ::testing::TestParamInfo<Row>& info) { return info.param.name; }

class OpenWholeGame : public OpenPlayTest, public ::testing::WithParamInterface<Row> {
 public:
  static bool RedealLeft() {
    auto* game = dynamic_cast<LaBelleLucie*>(solGame);
    return game && game->IsRedealButtonShown();
  }
};

TEST_P(OpenWholeGame, PlaysToTheEndWithEveryStepUndoable) {
  const Row& row = GetParam();
  ASSERT_NE(EnterOpen(row.id, row.options, 101 + static_cast<uint32_t>(row.id)), nullptr);
  std::mt19937 choose(7u + static_cast<unsigned>(row.id));
  int steps = 0;
  for (; steps < kMaxSteps && !solGame->gameOver; ++steps) {
    std::vector<SolMove> moves = OpenMoves();
    if (RedealLeft()) moves.push_back({SolMove::RESET});
    ASSERT_FALSE(moves.empty()) << "a table without a move must have ended, step " << steps;
    std::vector<int> weights;
    for (const SolMove& move : moves)
      weights.push_back(move.kind != SolMove::CARD                                  ? 1
                        : Pile(move.pile)->GetKind() == SOL_FOUNDATION ? 8
                                                                       : 2);
    const SolMove move = moves[std::discrete_distribution<int>(weights.begin(), weights.end())(choose)];
    const std::string before = Table();
    if (move.kind == SolMove::RESET) {
      ClickRedeal();
      ASSERT_EQ(OnePlaceFault(), "") << "redeal at step " << steps;
      continue;
    }
    OpenDrag(move.card, move.pile);
    ASSERT_EQ(OnePlaceFault(), "") << "step " << steps;
    ASSERT_NE(Table(), before) << "the move of " << Name(move.card) << " to pile " << move.pile << " was made, step "
                               << steps;
    if (steps % kUndoEvery == 0 && !solGame->gameOver) {
      CtrlZ();
      ASSERT_EQ(Table(), before) << "undo of step " << steps;
      OpenDrag(move.card, move.pile);
      ASSERT_EQ(OnePlaceFault(), "") << "step " << steps << " again";
    }
  }
  m_oDriver.RunUntil([] { return Idle(); }, 60);
  if (solGame->gameOver && !solGame->IsWon()) {
    EXPECT_TRUE(OpenMoves().empty()) << "a lost game had a move left";
    EXPECT_FALSE(RedealLeft());
  }
  EXPECT_GT(steps, 5);
}

TEST_P(OpenWholeGame, AWinningDealIsWonAndCountedOnce) {
  const Row& row = GetParam();
  ASSERT_NE(EnterOpen(row.id, row.options), nullptr);
  if (auto* penguin = dynamic_cast<Penguin*>(solGame)) penguin->beakRank = static_cast<int8_t>(row.beak);
  DealOpen(ReadFixture(row.win));
  const int played = GetSolitairePlayed(row.id);
  const int won = GetSolitaireWon(row.id);
  ASSERT_TRUE(PlayFoundationsOut(60)) << Table();
  EXPECT_EQ(GetSolitairePlayed(row.id), played + 1);
  EXPECT_EQ(GetSolitaireWon(row.id), won + 1);
  EXPECT_EQ(std::string(solGame->scoreDisplay->GetTitleText()->GetText()), GetString("SID_SOLITAIRE_WINNER"));
}

INSTANTIATE_TEST_SUITE_P(Games, OpenWholeGame, ::testing::ValuesIn(kRows), RowName);

}  // namespace solopenwholegame_test
}  // namespace
