// Whole games of the single-foundation and step games played with the
// mouse: one row per game and option set that changes the deal plays seeded
// choices among the moves the rules allow (cards, stock clicks, the reset
// button), checking after each step that every card lies in one place and,
// every few steps, that Ctrl+Z brings the table back as it was (in Clock,
// that it changes nothing); a lost game has no move left. Each row also
// plays the last move of a game to a win, counted once; Aces Up,
// Eliminator, Calculation and Betsy Ross play a deal of our own from its
// first card to a win (Golf, Four Seasons and Clock play the deals their
// winnable-deal searches find, in the search tables' tests).
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "tests/card/solitaire/solstepplay.h"

namespace {
namespace solstepwholegame_test {

using namespace soltest;

constexpr int kMaxSteps = 60;
constexpr int kUndoEvery = 3;

// The ranks each step foundation takes after its base card, to the king.
const std::vector<std::vector<int>> kStepOrders = {
    {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
    {4, 6, 8, 10, 12, 1, 3, 5, 7, 9, 11, 13},
    {6, 9, 12, 2, 5, 8, 11, 1, 4, 7, 10, 13},
    {8, 12, 3, 7, 11, 2, 6, 10, 1, 5, 9, 13},
};

const char* const kNames[4][13] = {
    {"AS", "2S", "3S", "4S", "5S", "6S", "7S", "8S", "9S", "TS", "JS", "QS", "KS"},
    {"AC", "2C", "3C", "4C", "5C", "6C", "7C", "8C", "9C", "TC", "JC", "QC", "KC"},
    {"AD", "2D", "3D", "4D", "5D", "6D", "7D", "8D", "9D", "TD", "JD", "QD", "KD"},
    {"AH", "2H", "3H", "4H", "5H", "6H", "7H", "8H", "9H", "TH", "JH", "QH", "KH"},
};
const char* NameOf(int rank, int suit) { return kNames[suit][rank - 1]; }

using PileList = std::vector<std::pair<int, std::vector<const char*>>>;

// The cards each step foundation takes, in order, to its king (Betsy
// Ross's begin with their first card, 2 H, 4 D, 6 C, 8 S, which the deal
// lays).
std::vector<std::vector<const char*>> StepBuilds(bool betsy) {
  std::vector<std::vector<bool>> used(14, std::vector<bool>(4, false));
  for (int i = 0; i < 4; ++i) {
    used[static_cast<size_t>(i + 1)][static_cast<size_t>(i)] = true;  // the key cards
    if (betsy) used[static_cast<size_t>(2 * (i + 1))][static_cast<size_t>(3 - i)] = true;  // the first cards
  }
  std::vector<std::vector<const char*>> builds;
  for (int step = 1; step <= 4; ++step) {
    const std::vector<int>& order = kStepOrders[static_cast<size_t>(step - 1)];
    std::vector<const char*> cards;
    if (betsy) cards.push_back(NameOf(2 * step, 4 - step));
    for (size_t k = betsy ? 1 : 0; k < order.size(); ++k) {
      const int rank = order[k];
      int suit = 0;
      while (used[static_cast<size_t>(rank)][static_cast<size_t>(suit)]) ++suit;
      used[static_cast<size_t>(rank)][static_cast<size_t>(suit)] = true;
      cards.push_back(NameOf(rank, suit));
    }
    builds.push_back(cards);
  }
  return builds;
}

// The four step foundations built to their kings from `first` on, but for
// the last king, which goes to `last`.
PileList StepFoundationsButOne(int first, int last, bool betsy) {
  PileList piles;
  const std::vector<std::vector<const char*>> builds = StepBuilds(betsy);
  for (int step = 1; step <= 4; ++step) {
    std::vector<const char*> cards = builds[static_cast<size_t>(step - 1)];
    if (step == 4) {
      piles.push_back({last, {cards.back()}});
      cards.pop_back();
    }
    piles.push_back({first + step - 1, cards});
  }
  return piles;
}

struct Row {
  const char* name;
  int id;
  std::vector<bool> options;
  // The table one move before a win: the piles, the score, the card whose
  // double click wins.
  PileList (*lastMove)(int& score);
  const char* winningCard;
};

PileList GolfLast(int& score) {
  score = 51;
  return {{0, {"5S"}}, {Golf::FOUNDATION, {"4H"}}};
}
PileList EliminatorLast(int& score) {
  score = 51;
  std::vector<const char*> all;
  for (int suit = 0; suit < 4; ++suit)
    for (int rank = 1; rank <= 13; ++rank)
      if (!(suit == 3 && rank == 13)) all.push_back(NameOf(rank, suit));
  return {{0, {"KH"}}, {Eliminator::FIRST_FOUNDATION, all}};
}
PileList AcesUpLast(int& score) {
  score = 47;
  return {{0, {"AS", "KH"}}, {1, {"AC"}}, {2, {"AD"}}, {3, {"AH"}}};
}
PileList CalculationLast(int& score) {
  score = 47;
  return StepFoundationsButOne(Calculation::FIRST_FOUNDATION, Calculation::STOCK_PILE, false);
}
PileList BetsyLast(int& score) {
  score = 43;
  return StepFoundationsButOne(1, Betsy::WASTE, true);
}
PileList FourSeasonsLast(int& score) {
  score = 51;
  const int base = StepPlayTest::Step()->FoundationBaseRank();
  PileList piles;
  for (int suit = 0; suit < 4; ++suit) {
    std::vector<const char*> cards;
    for (int k = 0; k < 13; ++k) cards.push_back(NameOf((base - 1 + k) % 13 + 1, suit));
    if (suit == 3) {
      piles.push_back({0, {cards.back()}});
      cards.pop_back();
    }
    piles.push_back({FourSeasons::FIRST_FOUNDATION + suit, cards});
  }
  return piles;
}
PileList ClockLast(int& score) {
  score = 47;
  return {{Clock::KINGS, {"KS", "KC", "KD"}}, {Clock::CENTRE, {"AH"}}};
}

const char* FourSeasonsWinningCard() {
  const int base = StepPlayTest::Step()->FoundationBaseRank();
  return NameOf((base + 11) % 13 + 1, 3);
}

const Row kRows[] = {
    {"Golf", 20, {}, &GolfLast, "5S"},
    {"GolfSixColumns", 20, {true}, &GolfLast, "5S"},
    {"Eliminator", 13, {}, &EliminatorLast, "KH"},
    {"AcesUp", 0, {}, &AcesUpLast, "KH"},
    {"Calculation", 7, {}, &CalculationLast, nullptr},
    {"CalculationFourColumns", 7, {true}, &CalculationLast, nullptr},
    {"BetsyRoss", 4, {}, &BetsyLast, nullptr},
    {"FourSeasons", 18, {}, &FourSeasonsLast, nullptr},
    {"Clock", 9, {}, &ClockLast, "AH"},
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

std::string RowName(const ::testing::TestParamInfo<Row>& info) { return info.param.name; }

class StepWholeGame : public StepPlayTest, public ::testing::WithParamInterface<Row> {};

TEST_P(StepWholeGame, PlaysToTheEndWithEveryStepUndoable) {
  const Row& row = GetParam();
  ASSERT_NE(EnterOpen(row.id, row.options, 101 + static_cast<uint32_t>(row.id)), nullptr);
  const bool undoable = row.id != 9;
  std::mt19937 choose(7u + static_cast<unsigned>(row.id));
  int steps = 0;
  for (; steps < kMaxSteps && !solGame->gameOver; ++steps) {
    std::vector<SolMove> moves = StepMoves();
    ASSERT_FALSE(moves.empty()) << "a table without a move must have ended, step " << steps << "\n" << StepTable();
    std::vector<int> weights;
    for (const SolMove& move : moves)
      weights.push_back(move.kind != SolMove::CARD                        ? 3
                        : Pile(move.pile)->GetKind() == SOL_FOUNDATION ? 8
                                                                       : 2);
    const SolMove move = moves[std::discrete_distribution<int>(weights.begin(), weights.end())(choose)];
    const std::string before = StepTable();
    PlayStep(move);
    ASSERT_EQ(StepFault(), "") << "step " << steps;
    ASSERT_NE(StepTable(), before) << "the move was made, step " << steps;
    if (steps % kUndoEvery == 0 && !solGame->gameOver) {
      const std::string after = StepTable();
      CtrlZ();
      if (!undoable) {
        ASSERT_EQ(StepTable(), after) << "Clock has no undo";
        ASSERT_TRUE(solGame->undoButton->IsHidden());
        continue;
      }
      ASSERT_EQ(StepTable(), before) << "undo of step " << steps;
      PlayStep(move);
      ASSERT_EQ(StepFault(), "") << "step " << steps << " again";
    }
  }
  m_oDriver.RunUntil([] { return Idle(); }, 60);
  if (solGame->gameOver && !solGame->IsWon()) {
    EXPECT_TRUE(StepMoves().empty()) << "a lost game had a move left";
  }
  EXPECT_GT(steps, 5);
}

TEST_P(StepWholeGame, TheLastMoveWinsAndIsCountedOnce) {
  const Row& row = GetParam();
  ASSERT_NE(EnterOpen(row.id, row.options), nullptr);
  // A move first, so that the game has begun.
  const std::vector<SolMove> moves = StepMoves();
  ASSERT_FALSE(moves.empty());
  PlayStep(moves.front());
  int score = 0;
  const PileList piles = row.lastMove(score);
  const char* winning = row.winningCard;
  if (row.id == 18) winning = FourSeasonsWinningCard();
  LayOut(piles);
  SetStock(0);
  solGame->score = score;
  SolCard* last = winning ? Named(winning) : nullptr;
  if (!last) {
    // The step games' last king lies on the pile that feeds the foundations.
    const int from = row.id == 4 ? Betsy::WASTE : Calculation::STOCK_PILE;
    last = Pile(from)->GetTopCard();
  }
  ASSERT_NE(last, nullptr);
  const int played = GetSolitairePlayed(row.id);
  const int won = GetSolitaireWon(row.id);
  OpenDoubleClick(last);
  m_oDriver.RunUntil([] { return !solGame->scoreDisplay->IsHidden(); }, 120);
  ASSERT_TRUE(solGame->IsWon()) << StepTable();
  EXPECT_EQ(GetSolitairePlayed(row.id), played + 1);
  EXPECT_EQ(GetSolitaireWon(row.id), won + 1);
  EXPECT_EQ(std::string(solGame->scoreDisplay->GetTitleText()->GetText()), GetString("SID_SOLITAIRE_WINNER"));
  const int shown = solGame->GetScore();
  const int expected = row.id == 20 ? 0 : row.id == 13 ? 52 + 70 : row.id == 9 ? 48 : 52;
  EXPECT_EQ(shown, expected) << "Golf: no card left; Eliminator: seven foundations left empty";
}

INSTANTIATE_TEST_SUITE_P(Games, StepWholeGame, ::testing::ValuesIn(kRows), RowName);

// ---------------------------------------------------------------------------
// Deals of our own, each played from its first card to a win by a plan:
// a card laid onto the pile the plan names, or a stock click.
struct PlanStep {
  const char* card;  // none: a stock click
  int pile;          // where it goes; -1: home by double click
};

struct WinningDeal {
  const char* name;
  int id;
  std::vector<bool> options;
  // The piles dealt (bottom first) and the stock in turning order.
  PileList (*piles)();
  std::vector<const char*> (*stock)();
  std::vector<PlanStep> (*plan)();
};

// Aces Up: the aces dealt, then each suit's twelve cards four to a click
// (a click lays its cards from the first column on), the highest of them
// beside its suit's ace; every card but an ace is discarded as it is turned
// up, the highest last.
PileList AcesUpDeal() { return {{0, {"AS"}}, {1, {"AC"}}, {2, {"AD"}}, {3, {"AH"}}}; }
std::vector<const char*> AcesUpStock() {
  std::vector<const char*> stock;
  for (int suit = 0; suit < 4; ++suit)
    for (int click = 0; click < 3; ++click) {
      int lower = 2 + 4 * click;
      for (int column = 0; column < 4; ++column)
        stock.push_back(NameOf(column == (suit + 1) % 4 ? 5 + 4 * click : lower++, suit));
    }
  return stock;
}
std::vector<PlanStep> AcesUpPlan() {
  std::vector<PlanStep> plan;
  for (int suit = 0; suit < 4; ++suit)
    for (int click = 0; click < 3; ++click) {
      plan.push_back({nullptr, 0});
      for (int column = 0; column < 4; ++column) plan.push_back({NameOf(2 + 4 * click + column, suit), -1});
    }
  return plan;
}

// Eliminator: the four columns hold the deck rank after rank from the
// ace, suit after suit, the first card on top; all of it goes up one
// foundation in that order.
std::vector<const char*> EliminatorOrder() {
  std::vector<const char*> order;
  for (int suit = 0; suit < 4; ++suit)
    for (int rank = 1; rank <= 13; ++rank) order.push_back(NameOf(rank, suit));
  return order;
}
PileList EliminatorDeal() {
  const std::vector<const char*> order = EliminatorOrder();
  PileList piles;
  for (int column = 0; column < Eliminator::COLUMNS; ++column) {
    std::vector<const char*> cards;
    for (int layer = 12; layer >= 0; --layer) cards.push_back(order[static_cast<size_t>(layer * 4 + column)]);
    piles.push_back({column, cards});
  }
  return piles;
}
std::vector<const char*> NoStock() { return {}; }
std::vector<PlanStep> EliminatorPlan() {
  std::vector<PlanStep> plan;
  for (const char* card : EliminatorOrder()) plan.push_back({card, Eliminator::FIRST_FOUNDATION});
  return plan;
}

// Calculation and Betsy Ross: the stock turns the four foundations' next
// cards in turn, each laid on its foundation from where it is turned.
PileList NoPiles() { return {}; }
std::vector<const char*> StepStock(bool betsy) {
  const std::vector<std::vector<const char*>> builds = StepBuilds(betsy);
  std::vector<const char*> stock;
  for (size_t k = betsy ? 1 : 0; k < builds[0].size(); ++k)
    for (const auto& build : builds) stock.push_back(build[k]);
  return stock;
}
std::vector<PlanStep> StepPlan(bool betsy, int firstFoundation) {
  std::vector<PlanStep> plan;
  const std::vector<const char*> stock = StepStock(betsy);
  for (size_t k = 0; k < stock.size(); ++k) {
    plan.push_back({nullptr, 0});
    plan.push_back({stock[k], firstFoundation + static_cast<int>(k % 4)});
  }
  return plan;
}
std::vector<const char*> CalculationStock() { return StepStock(false); }
std::vector<PlanStep> CalculationPlan() { return StepPlan(false, Calculation::FIRST_FOUNDATION); }
std::vector<const char*> BetsyStock() { return StepStock(true); }
std::vector<PlanStep> BetsyPlan() { return StepPlan(true, 1); }

const WinningDeal kWins[] = {
    {"AcesUp", 0, {}, &AcesUpDeal, &AcesUpStock, &AcesUpPlan},
    {"Eliminator", 13, {}, &EliminatorDeal, &NoStock, &EliminatorPlan},
    {"Calculation", 7, {}, &NoPiles, &CalculationStock, &CalculationPlan},
    {"CalculationFourColumns", 7, {true}, &NoPiles, &CalculationStock, &CalculationPlan},
    {"BetsyRoss", 4, {}, &NoPiles, &BetsyStock, &BetsyPlan},
};

void PrintTo(const WinningDeal& row, std::ostream* os) { *os << row.name; }

class StepWin : public StepPlayTest, public ::testing::WithParamInterface<WinningDeal> {};

TEST_P(StepWin, OurDealIsWonFromItsFirstCardAndCountedOnce) {
  const WinningDeal& row = GetParam();
  ASSERT_NE(EnterOpen(row.id, row.options), nullptr);
  std::map<int, std::vector<uint8_t>> piles;
  for (const auto& [pile, cards] : row.piles())
    for (const char* card : cards) piles[pile].push_back(Named(card)->GetPackedCode());
  std::vector<uint8_t> stock;
  for (const char* card : row.stock()) stock.push_back(Named(card)->GetPackedCode());
  DealOpen(OrderFor(piles, stock));
  ASSERT_FALSE(HasFailure()) << StepTable();
  const int played = GetSolitairePlayed(row.id);
  const int won = GetSolitaireWon(row.id);
  const std::vector<PlanStep> plan = row.plan();
  for (size_t i = 0; i < plan.size(); ++i) {
    ASSERT_FALSE(solGame->gameOver) << "step " << i;
    const std::string before = StepTable();
    if (!plan[i].card)
      ClickStock();
    else if (plan[i].pile < 0)
      OpenDoubleClick(Named(plan[i].card));
    else
      OpenDrag(Named(plan[i].card), plan[i].pile);
    ASSERT_NE(StepTable(), before) << "step " << i << (plan[i].card ? plan[i].card : " stock") << "\n" << before;
  }
  m_oDriver.RunUntil([] { return !solGame->scoreDisplay->IsHidden(); }, 120);
  ASSERT_TRUE(solGame->IsWon()) << StepTable();
  EXPECT_EQ(GetSolitairePlayed(row.id), played + 1);
  EXPECT_EQ(GetSolitaireWon(row.id), won + 1);
  EXPECT_EQ(std::string(solGame->scoreDisplay->GetTitleText()->GetText()), GetString("SID_SOLITAIRE_WINNER"));
  EXPECT_EQ(StepFault(), "");
}

INSTANTIATE_TEST_SUITE_P(Games, StepWin, ::testing::ValuesIn(kWins),
                         [](const ::testing::TestParamInfo<WinningDeal>& info) { return std::string(info.param.name); });

}  // namespace solstepwholegame_test
}  // namespace
