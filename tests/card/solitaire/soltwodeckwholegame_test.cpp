// Whole games of the two-deck games played with the mouse: one row per game
// plays seeded choices among the moves the rules allow, checking after each
// step that every card lies in one place and, every few steps, that Ctrl+Z
// brings the table back as it was. Each game also plays a deal of our own
// from its first card to a win, counted once.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "Card/solitaire/room/twopkspider.h"
#include "tests/card/solitaire/soltwodeckplay.h"

namespace {
namespace soltwodeckwholegame_test {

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

// ---------------------------------------------------------------------------
// Deals of our own that a player wins by sending every card home the
// moment it fits and turning the stock when none does. The cards the
// foundations take go in the order they take them: dealt from the piles'
// tops down, layer by layer, then turned from the stock, so the next card
// a foundation wants always lies on top somewhere or comes next from the
// stock (two copies of a card are alike).
using Cards = std::vector<uint8_t>;

// Both copies of every suit, rank by rank.
Cards ByRank(int from, int to) {
  Cards cards;
  for (int rank = from; rank <= to; ++rank)
    for (int copy = 0; copy < 2; ++copy)
      for (int suit = 0; suit < 4; ++suit) cards.push_back(PackCard(rank, suit));
  return cards;
}
// Foundations building up and down at once, a card for each in turn.
Cards UpAndDown(int firstUp, int firstDown, int steps, bool suitsTogether) {
  Cards cards;
  for (int step = 0; step < steps; ++step)
    for (int pass = 0; pass < (suitsTogether ? 1 : 2); ++pass)
      for (int suit = 0; suit < 4; ++suit) {
        if (suitsTogether || pass == 0) cards.push_back(PackCard(firstUp + step, suit));
        if (suitsTogether || pass == 1) cards.push_back(PackCard(firstDown - step, suit));
      }
  return cards;
}
Cards FortyThievesOrder() { return ByRank(1, 13); }
// Red and Black's aces and Mount Olympus's aces and twos are dealt to the
// foundations.
Cards RedBlackOrder() { return ByRank(2, 13); }
Cards MtOlympusOrder() { return ByRank(3, 13); }
// One suit to each up foundation from the ace, one to each down from the king.
Cards ColoradoOrder() { return UpAndDown(1, 13, 13, true); }
// The dealt aces and kings start one foundation each.
Cards AlhambraOrder() { return UpAndDown(2, 12, 12, true); }
// Foundations of any suit: four aces up and four kings down.
Cards AcesKingsOrder() { return UpAndDown(1, 13, 13, false); }
// Seven kings build on through the ace, the dealt ace of hearts from the two.
Cards SultanOrder() {
  Cards cards;
  for (int suit : {0, 0, 1, 1, 2, 2, 3}) cards.push_back(PackCard(1, suit));
  const Cards rest = ByRank(2, 12);
  cards.insert(cards.end(), rest.begin(), rest.end());
  return cards;
}

struct WinningDeal {
  int id;
  const char* name;
  Cards (*order)();
  int lifted;  // cards the game lifts onto its foundations before it deals
};

class TwoDeckWin : public SolTwoDeckTest, public ::testing::WithParamInterface<WinningDeal> {
 protected:
  // Lays `order` out as above over this deal's piles and stock.
  std::array<uint8_t, Solitaire_Game::MAX_CARDS> Layered(const Cards& order, int lifted) {
    std::map<int, Cards> piles;
    int depth = 0;
    for (int p = 0; p < Solitaire_Game::GetHandCount(); ++p)
      if (Pile(p)->GetKind() != SOL_FOUNDATION && Pile(p)->Size() > 0) {
        piles[p] = Cards(static_cast<size_t>(Pile(p)->Size()));
        depth = std::max(depth, Pile(p)->Size());
      }
    size_t next = 0;
    for (int layer = 0; layer < depth; ++layer)
      for (auto& [p, cards] : piles)
        if (layer < static_cast<int>(cards.size()) && next < order.size()) cards[cards.size() - 1 - layer] = order[next++];
    return OrderFor(piles, Cards(order.begin() + static_cast<std::ptrdiff_t>(next), order.end()), lifted);
  }
  // A face-up top card that goes home, by double click; else the stock.
  bool HomeOrTurn() {
    for (int p = 0; p < Solitaire_Game::GetHandCount(); ++p) {
      SolCard* top = Pile(p)->GetTopCard();
      if (Pile(p)->GetKind() == SOL_FOUNDATION || !top || !top->IsFaceUp()) continue;
      if (solGame->FindFoundationFor(top) != -1) {
        DoubleClick(top);
        return true;
      }
    }
    if (!solGame->stock || solGame->stock->IsHidden() || !solGame->stock->CanDraw()) return false;
    ClickStock();
    return true;
  }
};

TEST_P(TwoDeckWin, OurDealIsWonFromItsFirstCardAndCountedOnce) {
  const WinningDeal row = GetParam();
  ASSERT_NE(EnterGame(row.id), nullptr);
  DealAgain(Layered(row.order(), row.lifted));
  ASSERT_FALSE(HasFailure()) << Table();
  const int played = GetSolitairePlayed(row.id);
  const int won = GetSolitaireWon(row.id);
  int steps = 0;
  for (; steps < 260 && !solGame->gameOver; ++steps) {
    const int counter = solGame->deck->moveCounter;
    if (!HomeOrTurn()) break;
    ASSERT_NE(solGame->deck->moveCounter, counter) << "step " << steps << "\n" << Table();
  }
  m_oDriver.RunUntil([] { return !solGame->scoreDisplay->IsHidden(); }, 120);
  ASSERT_TRUE(solGame->IsWon()) << steps << " steps\n" << Table();
  EXPECT_EQ(GetSolitairePlayed(row.id), played + 1);
  EXPECT_EQ(GetSolitaireWon(row.id), won + 1);
  EXPECT_EQ(std::string(solGame->scoreDisplay->GetTitleText()->GetText()), GetString("SID_SOLITAIRE_WINNER"));
  EXPECT_FALSE(Asserted());
}

std::string WinName(const ::testing::TestParamInfo<WinningDeal>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Games, TwoDeckWin,
                         ::testing::Values(WinningDeal{39, "FortyThieves", &FortyThievesOrder, 0},
                                           WinningDeal{41, "RedAndBlack", &RedBlackOrder, 8},
                                           WinningDeal{38, "Colorado", &ColoradoOrder, 0},
                                           WinningDeal{40, "MountOlympus", &MtOlympusOrder, 16},
                                           WinningDeal{43, "Sultan", &SultanOrder, 9},
                                           WinningDeal{36, "Alhambra", &AlhambraOrder, 8},
                                           WinningDeal{35, "AcesAndKings", &AcesKingsOrder, 0},
                                           WinningDeal{44, "Terrace", &FortyThievesOrder, 0},
                                           WinningDeal{37, "Batsford", &FortyThievesOrder, 0}),
                         WinName);

// ---------------------------------------------------------------------------
// Two-pack Spider: a small model of the table (runs of any suit, moved
// whole, a stock click dealing a card onto every column, a column of king to
// ace taken off) plays shuffled deals with a greedy player until it wins
// one; that deal is dealt and the model's moves, made with the mouse, win it.
struct SpiderMove {
  int from = -1;  // -1: a stock click
  int base = 0;   // the run's first card in its column
  int to = 0;
};

class SpiderModel {
 public:
  struct Slot {
    uint8_t code;
    bool up;
  };
  std::array<std::vector<Slot>, TwoPkSpider::COLUMNS> columns;
  std::vector<uint8_t> stock;  // in turning order
  int off = 0;                 // cards taken off in runs

  static int Rank(const Slot& slot) { return GetPackedRank(slot.code); }
  // The first card of the column's top run (the run a drag lifts whole).
  int Base(int c) const {
    const std::vector<Slot>& column = columns[static_cast<size_t>(c)];
    int base = static_cast<int>(column.size()) - 1;
    while (base > 0 && column[static_cast<size_t>(base - 1)].up &&
           Rank(column[static_cast<size_t>(base - 1)]) == Rank(column[static_cast<size_t>(base)]) + 1)
      --base;
    return base;
  }
  // The player presses a card on its visible strip, out of the small menu
  // plane in the window's top left corner: the first column's bottom card
  // shows only under it.
  static bool Grippable(int from, int base, size_t size) { return from != 0 || base > 0 || size == 1; }
  bool Fits(int from, int to) const {
    const std::vector<Slot>& source = columns[static_cast<size_t>(from)];
    if (!Grippable(from, Base(from), source.size())) return false;
    const std::vector<Slot>& target = columns[static_cast<size_t>(to)];
    const int base = Base(from);
    const size_t length = source.size() - static_cast<size_t>(base);
    if (target.size() + length > static_cast<size_t>(TwoPkSpider::COLUMN_CAPACITY)) return false;
    return target.empty() || Rank(target.back()) == Rank(source[static_cast<size_t>(base)]) + 1;
  }
  void Apply(const SpiderMove& move) {
    if (move.from < 0) {
      for (auto& column : columns) {
        column.push_back({stock.front(), true});
        stock.erase(stock.begin());
      }
    } else {
      std::vector<Slot>& source = columns[static_cast<size_t>(move.from)];
      std::vector<Slot>& target = columns[static_cast<size_t>(move.to)];
      target.insert(target.end(), source.begin() + move.base, source.end());
      source.erase(source.begin() + move.base, source.end());
      if (!source.empty()) source.back().up = true;
    }
    for (auto& column : columns) {
      bool run = column.size() == 13;
      for (size_t k = 0; run && k < column.size(); ++k) run = column[k].up && Rank(column[k]) == 13 - static_cast<int>(k);
      if (run) {
        column.clear();
        off += 13;
      }
    }
  }
  std::string Key() const {
    std::string key;
    for (const auto& column : columns) {
      for (const Slot& slot : column) key += static_cast<char>(Rank(slot) + (slot.up ? 32 : 0));
      key += '|';
    }
    return key + std::to_string(stock.size());
  }
  // The greedy player's next move, none (false) when it is stuck: a run
  // that uncovers a card or empties its column onto a card one higher, a
  // king's run into an empty column, else the stock; never back to a table
  // it has seen.
  bool Next(std::set<std::string>& seen, SpiderMove& chosen) const {
    int best = 0;
    for (int from = 0; from < TwoPkSpider::COLUMNS; ++from) {
      const std::vector<Slot>& source = columns[static_cast<size_t>(from)];
      if (source.empty()) continue;
      const int base = Base(from);
      const bool uncovers = base > 0 && !source[static_cast<size_t>(base - 1)].up;
      for (int to = 0; to < TwoPkSpider::COLUMNS; ++to) {
        if (to == from || !Fits(from, to)) continue;
        const bool empty = columns[static_cast<size_t>(to)].empty();
        const bool king = Rank(source[static_cast<size_t>(base)]) == 13;
        int worth = 0;
        if (!empty)
          worth = uncovers ? 4 : base == 0 ? 3 : 1;
        else if (base > 0)
          worth = king ? 3 : uncovers ? 2 : 0;
        if (worth <= best) continue;
        SpiderModel after = *this;
        after.Apply({from, base, to});
        if (seen.count(after.Key())) continue;
        best = worth;
        chosen = {from, base, to};
      }
    }
    if (best > 0) return true;
    chosen = {};
    return !stock.empty();
  }
  // Plays the deal out; the moves when it is won.
  bool Play(std::vector<SpiderMove>& moves) {
    std::set<std::string> seen{Key()};
    SpiderMove move;
    while (moves.size() < 600 && off < TwoPkSpider::CARDS && Next(seen, move)) {
      Apply(move);
      seen.insert(Key());
      moves.push_back(move);
    }
    return off == TwoPkSpider::CARDS;
  }
};

class SpiderWin : public SolTwoDeckTest {
 protected:
  // Drags the run by a point of its first card that the menu plane does
  // not cover.
  void DragRun(SolCard* card, int pile) {
    Pause();
    const bool top = card->pile->GetTopCard() == card;
    const int dx = 65;
    const int dy = top ? 40 : card->GetY() + 6 < 36 ? 12 : 6;
    SolCard* under = Pile(pile)->GetTopCard();
    const int x = under ? under->GetX() : Pile(pile)->outlineX;
    const int y = under ? under->GetY() : Pile(pile)->outlineY;
    const int lower = y + dy < 60 ? 34 : 0;
    Send(EVT_MOUSE_MOVE, card->GetX() + dx, card->GetY() + dy);
    Send(EVT_MOUSE_DOWN, card->GetX() + dx, card->GetY() + dy, MOD_LEFT_BUTTON);
    Send(EVT_MOUSE_MOVE, x + dx, y + dy + lower);
    Send(EVT_MOUSE_UP, x + dx, y + dy + lower, MOD_LEFT_BUTTON);
    Settle();
  }
  // The table as the model has it.
  static std::string ModelTable(const SpiderModel& model) {
    std::string text;
    for (const auto& column : model.columns) {
      for (const SpiderModel::Slot& slot : column) text += std::to_string(slot.code) + (slot.up ? "u " : "d ");
      text += "\n";
    }
    return text;
  }
  static std::string RealTable() {
    std::string text;
    for (int c = 0; c < TwoPkSpider::COLUMNS; ++c) {
      for (int k = 0; k < Pile(c)->Size(); ++k)
        text += std::to_string(Pile(c)->GetCard(k)->GetPackedCode()) + (Pile(c)->GetCard(k)->IsFaceUp() ? "u " : "d ");
      text += "\n";
    }
    return text;
  }
};

TEST_F(SpiderWin, AShuffledDealTheGreedyModelWinsIsWonOnTheTableAndCountedOnce) {
  ASSERT_NE(EnterGame(kSpider), nullptr);
  // The shapes of this deal: cards a column, face down below its top.
  SpiderModel shape;
  for (int c = 0; c < TwoPkSpider::COLUMNS; ++c)
    for (int k = 0; k < Pile(c)->Size(); ++k) shape.columns[static_cast<size_t>(c)].push_back({0, Pile(c)->GetCard(k)->IsFaceUp()});
  const int stockCards = StockCount();
  Cards deck = ByRank(1, 13);
  SpiderModel start;
  std::vector<SpiderMove> moves;
  int tried = 0;
  for (std::mt19937 shuffle(42); tried < 2000; ++tried) {
    std::shuffle(deck.begin(), deck.end(), shuffle);
    start = shape;
    size_t next = 0;
    for (auto& column : start.columns)
      for (auto& slot : column) slot.code = deck[next++];
    start.stock.assign(deck.begin() + static_cast<std::ptrdiff_t>(next), deck.end());
    ASSERT_EQ(static_cast<int>(start.stock.size()), stockCards);
    SpiderModel model = start;
    moves.clear();
    if (model.Play(moves)) break;
  }
  ASSERT_LT(tried, 2000) << "no deal won";
  std::map<int, Cards> piles;
  for (int c = 0; c < TwoPkSpider::COLUMNS; ++c)
    for (const SpiderModel::Slot& slot : start.columns[static_cast<size_t>(c)]) piles[c].push_back(slot.code);
  DealAgain(OrderFor(piles, start.stock));
  ASSERT_EQ(RealTable(), ModelTable(start));
  const int played = GetSolitairePlayed(kSpider);
  const int won = GetSolitaireWon(kSpider);
  SpiderModel model = start;
  for (size_t m = 0; m < moves.size(); ++m) {
    const SpiderMove& move = moves[m];
    if (move.from < 0)
      ClickStock();
    else
      DragRun(Pile(move.from)->GetCard(move.base), move.to);
    model.Apply(move);
    ASSERT_EQ(RealTable(), ModelTable(model)) << "move " << m << " of " << moves.size() << ", deal " << tried;
  }
  m_oDriver.RunUntil([] { return !solGame->scoreDisplay->IsHidden(); }, 120);
  ASSERT_TRUE(solGame->IsWon()) << Table();
  EXPECT_EQ(GetSolitairePlayed(kSpider), played + 1);
  EXPECT_EQ(GetSolitaireWon(kSpider), won + 1);
  EXPECT_FALSE(Asserted());
}

}  // namespace soltwodeckwholegame_test
}  // namespace
