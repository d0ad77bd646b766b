// Whole games of the removal games played with the mouse: one row per game
// and option set that changes the deal plays seeded choices among the
// moves the rules allow (pairs, kings, triplets, gap fits, stock draws),
// checking after each step that every card lies in one place and, every
// few steps, that Ctrl+Z brings the table back as it was; a lost game has
// no move left. Each row also plays a deal of our own to a win.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <random>

#include "Card/solitaire/room/solstock.h"
#include "tests/card/solitaire/solremovalplay.h"

namespace {
namespace solremovalwholegame_test {

using namespace soltest;

constexpr int kMaxSteps = 50;
constexpr int kUndoEvery = 3;

struct Row {
  const char* name;
  int id;
  std::vector<bool> options;
  std::vector<const char*> win;   // dealt first, in turn
  std::vector<std::string> plan;  // the winning moves ("draw", "KS", "AS+QS"); none: the first move each time
};

// Pyramid: pairs off row by row, top row first in the list.
const std::vector<const char*> kPyramidWin = {"KS", "6S", "7S", "KC", "5S", "8S", "3S", "TS", "4S", "9S",
                                              "KD", "AS", "QS", "2S", "JS", "4C", "9C", "5C", "8C", "6C",
                                              "7C", "KH", "AC", "QC", "2C", "JC", "3C", "TC"};
// The seven cells first, then the same pyramid.
std::vector<const char*> WithCells(const std::vector<const char*>& cells, const std::vector<const char*>& rest) {
  std::vector<const char*> all = cells;
  all.insert(all.end(), rest.begin(), rest.end());
  return all;
}

const char* const kSuits[] = {"S", "C", "D", "H"};
const char* const kRanks = "A23456789TJQK";
// The names live as long as the tests.
const char* CardName(int rank, int suit) {
  static std::vector<std::string>* names = new std::vector<std::string>(52);
  std::string& name = (*names)[static_cast<size_t>(suit * 13 + rank - 1)];
  name = std::string(1, kRanks[rank - 1]) + kSuits[suit];
  return name.c_str();
}

// Nestor: the columns pair off two by two at every depth, the cells two by
// two; each pair is one rank of two suits.
std::vector<const char*> NestorWin(int depth) {
  std::vector<std::pair<int, int>> pairs;  // rank, first suit (the pair is suits s and s + 1)
  for (int rank = 1; rank <= 13; ++rank) pairs.push_back({rank, 0}), pairs.push_back({rank, 2});
  std::vector<const char*> dealt(52);
  size_t next = 0;
  auto place = [&](size_t a, size_t b) {
    dealt[a] = CardName(pairs[next].first, pairs[next].second);
    dealt[b] = CardName(pairs[next].first, pairs[next].second + 1);
    ++next;
  };
  for (int d = 0; d < depth; ++d)
    for (int q = 0; q < 3; ++q) place(static_cast<size_t>(d * 6 + 2 * q), static_cast<size_t>(d * 6 + 2 * q + 1));
  for (size_t cell = static_cast<size_t>(depth * 6); cell < 52; cell += 2) place(cell, cell + 1);
  return dealt;
}

// Baroness: four layers of a king and two pairs, then pairs that reach a
// card of the layer below, the last pair on the side piles.
const std::vector<const char*> kBaronessWin = {
    "KS", "AS", "QS", "2S", "JS", "KC", "AC", "QC", "2C", "JC", "KD", "AD", "QD", "2D", "JD", "KH", "AH", "QH",
    "2H", "JH", "3S", "4S", "9S", "5S", "8S", "6S", "7S", "TS", "3C", "TC", "3D", "4C", "9C", "5C", "8C", "6C",
    "7C", "TD", "4D", "9D", "3H", "5D", "8D", "6D", "7D", "4H", "9H", "TH", "5H", "8H", "6H", "7H"};
const std::vector<std::string> kBaronessPlan = {
    "KS",    "AS+QS", "2S+JS", "draw",  "KC",    "AC+QC", "2C+JC", "draw",  "KD",    "AD+QD", "2D+JD",
    "draw",  "KH",    "AH+QH", "2H+JH", "draw",  "4S+9S", "5S+8S", "draw",  "6S+7S", "3C+TC", "TS+3S",
    "draw",  "4C+9C", "5C+8C", "draw",  "6C+7C", "4D+9D", "TD+3D", "draw",  "5D+8D", "6D+7D", "draw",
    "4H+9H", "5H+8H", "TH+3H", "draw",  "6H+7H"};

// Triplets: seventeen runs of three laid in groups of three piles, each
// group's runs one above the other; a king left alone last.
struct TripletsDeal {
  std::vector<const char*> dealt;
  std::vector<std::string> plan;
};
TripletsDeal TripletsWin() {
  // Runs by their lowest rank (K-A-2 starts at the king): how many.
  const int starts[14] = {0, 2, 1, 1, 2, 1, 1, 2, 1, 1, 2, 1, 1, 1};
  bool used[14][4] = {};
  auto take = [&](int rank) {
    for (int suit = 0; suit < 4; ++suit)
      if (!used[rank][suit]) {
        used[rank][suit] = true;
        return CardName(rank, suit);
      }
    return static_cast<const char*>(nullptr);
  };
  std::vector<std::vector<const char*>> runs;
  for (int first = 1; first <= 13; ++first)
    for (int n = 0; n < starts[first]; ++n) {
      std::vector<const char*> run;
      for (int k = 0; k < 3; ++k) run.push_back(take((first - 1 + k) % 13 + 1));
      runs.push_back(run);
    }
  const char* spare = take(13);
  // Where each dealt card goes: (pile, depth).
  std::vector<std::pair<int, int>> slot;
  for (int d = 0; d < 52; ++d) {
    if (d < 18)
      slot.push_back({d, 0});
    else if (d < 36)
      slot.push_back({d - 18, 1});
    else
      slot.push_back({d - 36 < 11 ? d - 36 : d - 35, 2});
  }
  std::map<std::pair<int, int>, const char*> at;
  std::vector<std::string> plan;
  size_t next = 0;
  auto lay = [&](std::vector<std::pair<int, int>> places) {
    std::string move;
    for (size_t k = 0; k < 3; ++k) {
      at[places[k]] = runs[next][k];
      move += (k ? "+" : "") + std::string(runs[next][k]);
    }
    ++next;
    plan.push_back(move);
  };
  for (const auto& group : std::vector<std::array<int, 3>>{{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {12, 13, 14}, {9, 10, 15}})
    for (int depth = 2; depth >= 0; --depth) lay({{group[0], depth}, {group[1], depth}, {group[2], depth}});
  lay({{11, 1}, {16, 2}, {17, 1}});
  lay({{11, 0}, {16, 1}, {17, 0}});
  at[{16, 0}] = spare;
  TripletsDeal deal;
  for (const auto& place : slot) deal.dealt.push_back(at[place]);
  deal.plan = plan;
  return deal;
}

// Gaps: every row two to queen, its gap, its king; each king goes into
// its row's gap.
std::vector<const char*> GapsWin() {
  std::vector<const char*> dealt = {"2S", "2C", "2D", "2H"};
  for (int column = 1; column < 13; ++column)
    for (int row = 0; row < 4; ++row) dealt.push_back(CardName(column < 11 ? column + 2 : column == 11 ? 1 : 13, row));
  return dealt;
}
const std::vector<std::string> kGapsPlan = {"KS+AS", "KC+AC", "KD+AD", "KH+AH"};

const Row kRows[] = {
    {"Pyramid", 26, {}, WithCells({"AD", "2D", "3D", "4D", "5D", "6D", "7D"}, kPyramidWin), {}},
    {"PyramidNoReserve", 26, {false, false, true}, kPyramidWin, {}},
    {"PyramidCoveredDown", 26, {true}, WithCells({"AD", "2D", "3D", "4D", "5D", "6D", "7D"}, kPyramidWin), {}},
    {"Nestor", 23, {}, NestorWin(7), {}},
    {"NestorFourReserve", 23, {true}, NestorWin(8), {}},
    {"Triplets", 33, {}, TripletsWin().dealt, TripletsWin().plan},
    {"Baroness", 2, {}, kBaronessWin, kBaronessPlan},
    {"Gaps", 19, {}, GapsWin(), kGapsPlan},
    {"GapsTwoRedeals", 19, {false, true}, GapsWin(), kGapsPlan},
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

std::string RowName(const ::testing::TestParamInfo<Row>& info) { return info.param.name; }

class RemovalWholeGame : public RemovalPlayTest, public ::testing::WithParamInterface<Row> {
 public:
  // The moves the rules allow now.
  static std::vector<RemovalMove> Moves() { return RemovalMoves(); }
  void PlayPlan(const std::vector<std::string>& plan) {
    for (const std::string& step : plan) {
      if (solGame->gameOver) return;
      if (step == "draw") {
        ClickStock();
        continue;
      }
      for (size_t at = 0; at < step.size(); at += 3) ClickCard(Card(step.substr(at, 2).c_str()));
    }
    m_oDriver.RunUntil([] { return !solGame->scoreDisplay->IsHidden(); }, 120);
  }
  // The moves that clear the table, played first: pairs and kings, the
  // stock only when nothing else is left.
  void PlayToWin(int limit = 120) {
    for (int step = 0; step < limit && !solGame->gameOver; ++step) {
      const std::vector<RemovalMove> moves = Moves();
      if (moves.empty()) break;
      Play(moves.front());
    }
    m_oDriver.RunUntil([] { return !solGame->scoreDisplay->IsHidden(); }, 120);
  }
};

TEST_P(RemovalWholeGame, PlaysToTheEndWithEveryStepUndoable) {
  const Row& row = GetParam();
  ASSERT_NE(EnterRemoval(row.id, row.options, 101 + static_cast<uint32_t>(row.id)), nullptr);
  std::mt19937 choose(7u + static_cast<unsigned>(row.id));
  int steps = 0;
  for (; steps < kMaxSteps && !solGame->gameOver; ++steps) {
    const std::vector<RemovalMove> moves = Moves();
    ASSERT_FALSE(moves.empty()) << "a table without a move must have ended, step " << steps << " " << Table();
    std::vector<int> weights;
    for (const RemovalMove& move : moves) weights.push_back(move.stock || move.redeal ? 1 : 4);
    const RemovalMove move = moves[std::discrete_distribution<int>(weights.begin(), weights.end())(choose)];
    const std::string before = Table();
    Play(move);
    ASSERT_EQ(OnePlaceFault(), "") << "step " << steps;
    ASSERT_NE(Table(), before) << "the move was made, step " << steps;
    // A redeal cannot be undone.
    if (steps % kUndoEvery == 0 && !solGame->gameOver && !move.redeal) {
      CtrlZ();
      ASSERT_EQ(Table(), before) << "undo of step " << steps;
      Play(move);
      ASSERT_EQ(OnePlaceFault(), "") << "step " << steps << " again";
    }
  }
  m_oDriver.RunUntil([] { return Idle(); }, 60);
  if (solGame->gameOver && !solGame->IsWon()) {
    EXPECT_TRUE(Moves().empty()) << "a lost game had a move left";
  }
  // Nestor with four reserves may run out of pairs early: an ended game
  // counts as played.
  EXPECT_TRUE(steps > 5 || (steps > 0 && solGame->gameOver)) << steps;
}

TEST_P(RemovalWholeGame, AWinningDealIsWonAndCountedOnce) {
  const Row& row = GetParam();
  ASSERT_NE(EnterRemoval(row.id, row.options), nullptr);
  DealFirst(row.win);
  const int played = GetSolitairePlayed(row.id);
  const int won = GetSolitaireWon(row.id);
  if (row.plan.empty())
    PlayToWin();
  else
    PlayPlan(row.plan);
  ASSERT_TRUE(solGame->IsWon()) << Table();
  if (row.id == 19) {
    EXPECT_EQ(solGame->GetScore(), Gaps::WON);
  }
  EXPECT_EQ(GetSolitairePlayed(row.id), played + 1);
  EXPECT_EQ(GetSolitaireWon(row.id), won + 1);
  EXPECT_EQ(std::string(solGame->scoreDisplay->GetTitleText()->GetText()), GetString("SID_SOLITAIRE_WINNER"));
}

INSTANTIATE_TEST_SUITE_P(Games, RemovalWholeGame, ::testing::ValuesIn(kRows), RowName);

}  // namespace solremovalwholegame_test
}  // namespace
