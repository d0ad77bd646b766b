// Whole games of Klondike played with the mouse: one row per game type
// plays seeded choices among the moves the rules allow, checking after each
// step that every card lies in one place and, every few steps, that Ctrl+Z
// brings back the table as it was; one deal of our own is played to a win.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "tests/card/solitaire/solplay.h"

namespace {
namespace solwholegame_test {

using namespace soltest;

constexpr int kMaxSteps = 90;
constexpr int kUndoEvery = 3;

// Does any top card (column or waste) fit a foundation?
bool FoundationMoveLeft() {
  for (int i = 0; i < Klondike::PILES; ++i) {
    if (i >= Klondike::FIRST_FOUNDATION && i < Klondike::WASTE) continue;
    SolCard* top = solGame->GetHand(i)->GetTopCard();
    for (int f = Klondike::FIRST_FOUNDATION; top && f < Klondike::WASTE; ++f)
      if (solGame->GetHand(f)->CanAccept(top)) return true;
  }
  return false;
}

class KlondikeWholeGame : public SolPlayTest, public ::testing::WithParamInterface<int> {};

TEST_P(KlondikeWholeGame, PlaysToTheEndWithEveryStepUndoable) {
  const int type = GetParam();
  ASSERT_NE(Enter(type, 101 + static_cast<uint32_t>(type)), nullptr);
  std::mt19937 choose(7u + static_cast<unsigned>(type));
  int steps = 0;
  for (; steps < kMaxSteps && !solGame->gameOver; ++steps) {
    const std::vector<SolMove> moves = LegalMoves();
    ASSERT_FALSE(moves.empty()) << "a table without a move must have ended, step " << steps;
    // A player takes a foundation move when there is one, mostly.
    std::vector<int> weights;
    for (const SolMove& move : moves)
      weights.push_back(move.kind == SolMove::CARD && solGame->GetHand(move.pile)->GetKind() == SOL_FOUNDATION ? 8
                        : move.kind == SolMove::CARD                                                         ? 1
                                                                                                              : 2);
    const SolMove move = moves[std::discrete_distribution<int>(weights.begin(), weights.end())(choose)];
    const std::string before = Visible(Save());
    Play(move);
    ASSERT_EQ(OnePlaceFault(), "") << "step " << steps;
    ASSERT_GT(solGame->deck->moveCounter, 0) << "every move is a step, step " << steps;
    if (steps % kUndoEvery == 0) {
      CtrlZ();
      ASSERT_EQ(Difference(Visible(Save()), before), "") << "undo of step " << steps;
      Play(move);
      ASSERT_EQ(OnePlaceFault(), "") << "step " << steps << " again";
    }
  }
  m_oDriver.RunUntil([] { return Idle(); }, 60);
  if (solGame->gameOver && !solGame->IsWon()) {
    EXPECT_FALSE(FoundationMoveLeft()) << "a lost game had a move left";
  }
  EXPECT_GT(steps, 10);
}

std::string TypeName(const ::testing::TestParamInfo<int>& info) {
  static const char* const names[] = {"FlipThree", "FlipOne", "FlipOneOnce", "Money"};
  return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(GameTypes, KlondikeWholeGame,
                         ::testing::Values(Klondike::FLIP_THREE, Klondike::FLIP_ONE, Klondike::FLIP_ONE_ONCE,
                                           Klondike::MONEY),
                         TypeName);

std::array<uint8_t, Solitaire_Game::MAX_CARDS> ReadDeal(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::array<uint8_t, Solitaire_Game::MAX_CARDS> codes{};
  size_t index = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string name;
    while (words >> name && index < 52) codes[index++] = SolPlayTest::Code(name.c_str());
  }
  EXPECT_EQ(index, 52u) << path;
  return codes;
}

// Our own winnable deal, played as the fixture says: the win is counted
// once and an undo takes it out of the statistics again.
TEST_F(SolPlayTest, AWinningDealIsWonCountedOnceAndRolledBackByAnUndo) {
  ASSERT_NE(Enter(Klondike::FLIP_ONE), nullptr);
  Deal(ReadDeal(std::string(PELLOR_FIXTURES) + "/solitaire/klondike-win.txt"));
  const int played = GetSolitairePlayed(21);
  const int won = GetSolitaireWon(21);
  // Declining the finish: the moves play the game out.
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  for (int step = 0; step < 120 && !solGame->gameOver; ++step) {
    SolHand* waste = solGame->GetHand(Klondike::WASTE);
    SolCard* next = nullptr;
    if (waste->GetTopCard() && FoundationMoveLeft() && solGame->FindFoundationFor(waste->GetTopCard()) != -1)
      next = waste->GetTopCard();
    for (int c = 0; !next && c < Klondike::TABLEAU; ++c) {
      SolCard* top = solGame->GetHand(c)->GetTopCard();
      if (top && solGame->FindFoundationFor(top) != -1) next = top;
    }
    if (next)
      DoubleClick(next);
    else
      ClickStock();
  }
  m_oDriver.RunUntil([] { return !solGame->scoreDisplay->IsHidden(); }, 120);
  ASSERT_TRUE(solGame->IsWon());
  EXPECT_EQ(Game()->CountFoundationCards(), 52);
  EXPECT_EQ(GetSolitairePlayed(21), played + 1);
  EXPECT_EQ(GetSolitaireWon(21), won + 1);
  EXPECT_EQ(std::string(solGame->scoreDisplay->GetTitleText()->GetText()), GetString("SID_SOLITAIRE_WINNER"));
  solGame->ShowGameOver(false, false);
  EXPECT_EQ(GetSolitaireWon(21), won + 1) << "counted once";
  CtrlZ();
  EXPECT_FALSE(solGame->gameOver);
  EXPECT_EQ(GetSolitairePlayed(21), played);
  EXPECT_EQ(GetSolitaireWon(21), won);
  EXPECT_EQ(Game()->CountFoundationCards(), 51);
}

}  // namespace solwholegame_test
}  // namespace
