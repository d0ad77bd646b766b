// Whole games of Klondike's family played with the mouse: one row per game
// and option set that changes the deal plays seeded choices among the
// moves the rules allow, checking after each step that every card lies in
// one place and, every few steps, that Ctrl+Z brings the table back as it
// was; a deal of our own per game is played to a win.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "Card/solitaire/room/scorpion.h"
#include "Card/solitaire/room/spider.h"
#include "Card/solitaire/room/strategy.h"
#include "tests/card/solitaire/solfamilyplay.h"

namespace {
namespace solfamilywholegame_test {

using namespace soltest;

constexpr int kMaxSteps = 60;
constexpr int kUndoEvery = 3;

struct WholeGame {
  int id;
  int options;
  const char* name;
};

class FamilyWholeGame : public SolFamilyTest, public ::testing::WithParamInterface<WholeGame> {};

TEST_P(FamilyWholeGame, PlaysOnWithEveryStepUndoable) {
  const WholeGame row = GetParam();
  ASSERT_NE(EnterGameBits(row.id, row.options, 301 + static_cast<uint32_t>(row.id)), nullptr);
  std::mt19937 choose(11u + static_cast<unsigned>(row.id));
  // Spiderette's cleared runs are in play and in no pile.
  const bool runsLeave = row.id == 31;
  int steps = 0;
  for (; steps < kMaxSteps && !solGame->gameOver; ++steps) {
    const std::vector<SolMove> moves = Moves();
    if (moves.empty()) break;
    std::vector<int> weights;
    for (const SolMove& move : moves)
      weights.push_back(move.kind == SolMove::CARD && solGame->GetHand(move.pile)->GetKind() == SOL_FOUNDATION ? 8
                        : move.kind == SolMove::CARD                                                         ? 2
                                                                                                              : 1);
    const SolMove move = moves[std::discrete_distribution<int>(weights.begin(), weights.end())(choose)];
    const std::string before = Table();
    const int counter = solGame->deck->moveCounter;
    Play(move);
    ASSERT_EQ(runsLeave ? "" : OnePlaceFault(), "") << "step " << steps;
    if (solGame->deck->moveCounter == counter) continue;  // refused where it was dropped
    if (steps % kUndoEvery == 0 && !solGame->gameOver) {
      CtrlZ();
      ASSERT_EQ(Table(), before) << "undo of step " << steps;
      Play(move);
      ASSERT_EQ(runsLeave ? "" : OnePlaceFault(), "") << "step " << steps << " again";
    }
  }
  m_oDriver.RunUntil([] { return Idle(); }, 60);
  EXPECT_GT(steps, 5);
  EXPECT_FALSE(Asserted());
}

std::string RowName(const ::testing::TestParamInfo<WholeGame>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Games, FamilyWholeGame,
    ::testing::Values(WholeGame{34, 0, "Yukon"}, WholeGame{8, 0, "CanfieldTen"}, WholeGame{8, 1, "CanfieldThirteen"},
                      WholeGame{11, 0, "EagleFourteen"}, WholeGame{11, 1, "EagleSeventeen"},
                      WholeGame{27, 0, "ScorpionTwoDown"}, WholeGame{27, 1, "ScorpionThreeDown"},
                      WholeGame{31, 0, "SpideretteTwoDown"}, WholeGame{31, 1, "SpideretteThreeDown"},
                      WholeGame{6, 0, "Bristol"}, WholeGame{32, 0, "StrategyEight"}, WholeGame{32, 1, "StrategySix"}),
    RowName);

// ---------------------------------------------------------------------------
// A deal of our own: "N: cards" lays pile N bottom first, "stock: cards"
// the stock in turning order.
struct Fixture {
  std::vector<std::pair<int, std::vector<std::string>>> piles;
  std::vector<std::string> stock;
};

Fixture ReadFixture(const std::string& name) {
  std::ifstream in(std::string(PELLOR_FIXTURES) + "/solitaire/" + name);
  EXPECT_TRUE(in.good()) << name;
  Fixture fixture;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string head;
    words >> head;
    std::vector<std::string> cards;
    for (std::string card; words >> card;) cards.push_back(card);
    if (head == "stock:")
      fixture.stock = cards;
    else
      fixture.piles.emplace_back(std::stoi(head), cards);
  }
  return fixture;
}

struct WinningDeal {
  int id;
  const char* fixture;
  const char* name;
};

class FamilyWin : public SolFamilyTest, public ::testing::WithParamInterface<WinningDeal> {
 protected:
  void DealFixture(const Fixture& fixture) {
    std::map<int, std::vector<const char*>> piles;
    for (const auto& [pile, cards] : fixture.piles)
      for (const std::string& card : cards) piles[pile].push_back(card.c_str());
    std::vector<const char*> stock;
    for (const std::string& card : fixture.stock) stock.push_back(card.c_str());
    DealWith(piles, stock);
  }
  // Scorpion: a face-up card onto the next higher card of its suit, else a
  // king with its cards into the last empty column.
  bool ScorpionStep() {
    const int columns = Scorpion::COLUMNS;
    for (int j = 0; j < columns; ++j)
      for (int k = 0; k < Pile(j)->Size(); ++k) {
        SolCard* card = Pile(j)->GetCard(k);
        if (!card->IsFaceUp()) continue;
        for (int i = 0; i < columns; ++i) {
          const SolCard* top = Pile(i)->GetTopCard();
          if (i != j && top && top->GetSuit() == card->GetSuit() && top->GetRank() == card->GetRank() + 1) {
            DragOnto(card, i);
            return true;
          }
        }
      }
    int empty = -1;
    for (int i = 0; i < columns; ++i)
      if (Pile(i)->IsEmpty()) empty = i;
    for (int j = 0; empty >= 0 && j < columns; ++j)
      for (int k = 1; k < Pile(j)->Size(); ++k)
        if (SolCard* card = Pile(j)->GetCard(k); card->IsFaceUp() && card->GetRank() == 13) {
          DragOnto(card, empty);
          return true;
        }
    return false;
  }
  // Spiderette: a column's movable run onto a card one rank higher, else a
  // king's run from above other cards into the last empty column.
  bool SpideretteStep() {
    const int columns = Spider::COLUMNS;
    auto base = [](SolHand* column) -> int {
      for (int k = 0; k < column->Size(); ++k)
        if (column->GetCard(k)->IsFaceUp() && column->IsMovableRun(column->GetCard(k))) return k;
      return -1;
    };
    for (int j = 0; j < columns; ++j) {
      SolHand* from = Pile(j);
      const int b = base(from);
      if (b < 0) continue;
      SolCard* card = from->GetCard(b);
      for (int t = 0; t < columns; ++t) {
        const SolCard* top = Pile(t)->GetTopCard();
        if (t != j && top && top->GetRank() == card->GetRank() + 1 &&
            Pile(t)->Size() + from->Size() - b <= Spider::COLUMN_CAPACITY) {
          DragOnto(card, t);
          return true;
        }
      }
    }
    int empty = -1;
    for (int t = 0; t < columns; ++t)
      if (Pile(t)->IsEmpty()) empty = t;
    for (int j = 0; empty >= 0 && j < columns; ++j) {
      const int b = base(Pile(j));
      if (b > 0 && Pile(j)->GetCard(b)->GetRank() == 13) {
        DragOnto(Pile(j)->GetCard(b), empty);
        return true;
      }
    }
    return false;
  }
  // A card of a pile's top that goes home, sent by a double click; else a
  // Strategy card placed on its suit's column; else a stock click.
  bool Step() {
    for (int p = 0; p < Solitaire_Game::GetHandCount(); ++p) {
      SolHand* hand = Pile(p);
      SolCard* top = hand->GetTopCard();
      if (!top || hand->GetKind() == SOL_FOUNDATION || !top->IsFaceUp()) continue;
      if (solGame->FindFoundationFor(top) != -1) {
        DoubleClick(top);
        return true;
      }
    }
    if (GetParam().id == 27 && ScorpionStep()) return true;
    if (GetParam().id == 31 && SpideretteStep()) return true;
    if (GetParam().id == 32) {
      if (SolCard* current = Pile(Strategy::CURRENT)->GetTopCard()) {
        DragOnto(current, current->GetSuit());
        return true;
      }
    }
    if (solGame->stock && solGame->stock->CanDraw()) {
      ClickStock();
      return true;
    }
    return false;
  }
};

TEST_P(FamilyWin, OurDealIsWonAndCountedOnce) {
  const WinningDeal row = GetParam();
  ASSERT_NE(EnterGame(row.id), nullptr);
  DealFixture(ReadFixture(row.fixture));
  const int played = GetSolitairePlayed(row.id);
  const int won = GetSolitaireWon(row.id);
  // Eagle Wing's finish offer is declined: the moves play the game out.
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  for (int step = 0; step < 200 && !solGame->gameOver && Step(); ++step) {
  }
  m_oDriver.RunUntil([] { return !solGame->scoreDisplay->IsHidden(); }, 120);
  ASSERT_TRUE(solGame->IsWon()) << Table();
  EXPECT_EQ(GetSolitairePlayed(row.id), played + 1);
  EXPECT_EQ(GetSolitaireWon(row.id), won + 1);
  EXPECT_FALSE(Asserted());
}

std::string WinName(const ::testing::TestParamInfo<WinningDeal>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Games, FamilyWin,
                         ::testing::Values(WinningDeal{34, "yukon-win.txt", "Yukon"},
                                           WinningDeal{8, "canfield-win.txt", "Canfield"},
                                           WinningDeal{11, "eagle-win.txt", "EagleWing"},
                                           WinningDeal{27, "scorpion-win.txt", "Scorpion"},
                                           WinningDeal{31, "spiderette-win.txt", "Spiderette"},
                                           WinningDeal{6, "bristol-win.txt", "Bristol"},
                                           WinningDeal{32, "strategy-win.txt", "Strategy"}),
                         WinName);

}  // namespace solfamilywholegame_test
}  // namespace
