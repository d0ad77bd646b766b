// One undo takes back one move in the two-deck games whose columns refill:
// Red and Black, Mount Olympus and Colorado. A refill goes back with the move that
// emptied its column; a card the player lays in an empty column once
// nothing is left to refill it is a move of its own.
#include <gtest/gtest.h>

#include "Card/solitaire/room/colorado.h"
#include "Card/solitaire/room/mtolympus.h"
#include "Card/solitaire/room/redblack.h"
#include "Card/solitaire/room/solstock.h"
#include "tests/card/solitaire/soltwodeckplay.h"

namespace {

using namespace soltest;

constexpr int kMtOlympus = 40;
constexpr int kRedBlack = 41;

using SolTwoDeckUndo = SolTwoDeckTest;

// The piles a card named for a test is never taken from: the columns, and
// Red and Black's flip pile (pile 8 is a column of Mount Olympus).
constexpr std::initializer_list<int> kPlayPiles = {0, 1, 2, 3, 4, 5, 6, 7, 8};

void SpendStock() {
  solGame->stock->SetCardCount(0);
  solGame->stock->Refresh();
}

// ---------------------------------------------------------------------------
// With the stock (and the flip pile) spent, an emptied column stays empty:
// a card the player then lays in it is one move, and its undo leaves the
// move before it alone.
struct EmptyColumnCase {
  const char* game;
  int id;
  const char* toFoundation;  // a card for the column 2 foundation move
  int flip;                  // the flip pile to spend, -1 for none
};

constexpr EmptyColumnCase kEmptyColumnCases[] = {
    {"Red and Black", kRedBlack, "2D", RedBlack::FLIP},
    {"Mount Olympus", kMtOlympus, "3C", -1},
};

TEST_F(SolTwoDeckUndo, UndoOfACardLaidInAnEmptyColumnTakesBackThatMoveOnly) {
  for (const EmptyColumnCase& row : kEmptyColumnCases) {
    SCOPED_TRACE(row.game);
    ASSERT_NE(EnterGame(row.id), nullptr);
    if (row.flip >= 0) Discard(Pile(row.flip)->GetTopCard());
    SpendStock();
    Discard(Pile(1)->GetTopCard());
    Put(3, Pile(2)->GetTopCard());
    Put(2, Spare(row.toFoundation, kPlayPiles));
    const std::string before = Table();
    DoubleClick(Pile(2)->GetTopCard());
    ASSERT_TRUE(Pile(2)->IsEmpty()) << "the card went to a foundation, and nothing refills its column";
    const std::string afterFirst = Table();
    const std::string moved = Names(0).back();
    DragOnto(Pile(0)->GetTopCard(), 1);
    ASSERT_EQ(Names(1), V({moved.c_str()}));
    CtrlZ();
    EXPECT_EQ(Table(), afterFirst) << "the foundation move before it stays";
    CtrlZ();
    EXPECT_EQ(Table(), before);
    EXPECT_FALSE(Asserted());
  }
}

// The refill from the flip pile, and the one a stock card is drawn for, go
// back with the move that emptied the column, and with nothing before it.
TEST_F(SolTwoDeckUndo, RedAndBlackRefillUndoesWithTheMoveThatEmptiedTheColumn) {
  for (const bool flipEmpty : {false, true}) {
    SCOPED_TRACE(flipEmpty ? "drawn from the stock" : "from the flip pile");
    ASSERT_NE(EnterGame(kRedBlack), nullptr);
    Put(2, Pile(0)->GetTopCard());
    Put(0, Spare("2D", kPlayPiles));
    if (flipEmpty) {
      Discard(Pile(RedBlack::FLIP)->GetTopCard());
      Put(RedBlack::FLIP, Spare("2H", kPlayPiles));
    }
    const std::string before = Table();
    // A move before it: a stock card, or the flip pile's last card to a
    // foundation.
    if (flipEmpty)
      DoubleClick(Pile(RedBlack::FLIP)->GetTopCard());
    else
      ClickStock();
    const std::string afterFirst = Table();
    const int stock = StockCount();
    ASSERT_EQ(Pile(RedBlack::FLIP)->IsEmpty(), flipEmpty);
    DoubleClick(Pile(0)->GetTopCard());
    ASSERT_EQ(Pile(0)->Size(), 1) << "the column is refilled";
    EXPECT_EQ(StockCount(), flipEmpty ? stock - 1 : stock);
    CtrlZ();
    EXPECT_EQ(Table(), afterFirst);
    CtrlZ();
    EXPECT_EQ(Table(), before);
    EXPECT_FALSE(Asserted());
  }
}

// ---------------------------------------------------------------------------
// Two refills in a row: each undo takes back one move and its refill.
TEST_F(SolTwoDeckUndo, MountOlympusRefillUndoesWithTheMoveThatEmptiedTheColumn) {
  ASSERT_NE(EnterGame(kMtOlympus), nullptr);
  Put(3, Pile(0)->GetTopCard());
  Put(0, Spare("3C", kPlayPiles));
  Put(4, Pile(2)->GetTopCard());
  Put(2, Spare("3S", kPlayPiles));
  const std::string before = Table();
  const int stock = StockCount();
  DoubleClick(Pile(2)->GetTopCard());
  const std::string afterFirst = Table();
  DoubleClick(Pile(0)->GetTopCard());
  ASSERT_EQ(Pile(0)->Size(), 1) << "the column is refilled";
  ASSERT_EQ(Pile(2)->Size(), 1) << "the column is refilled";
  EXPECT_EQ(StockCount(), stock - 2);
  CtrlZ();
  EXPECT_EQ(Table(), afterFirst);
  CtrlZ();
  EXPECT_EQ(Table(), before);
  EXPECT_FALSE(Asserted());
}

}  // namespace

// Colorado's piles are refilled by stock cards, whose undo goes on to the
// move that emptied the pile; once the stock is spent, the flip pile's card
// laid in an emptied pile is a move of its own.
TEST_F(SolTwoDeckUndo, ColoradoFlipCardLaidInAnEmptyPileTakesBackThatMoveOnly) {
  constexpr int kColorado = 38;
  ASSERT_NE(EnterGame(kColorado), nullptr);
  SpendStock();
  Discard(Pile(2)->GetTopCard());
  Put(2, Spare("AS", {2, Colorado::FLIP}));
  Put(Colorado::FLIP, Spare("9H", {2, Colorado::FLIP}));
  const std::string before = Table();
  DoubleClick(Pile(2)->GetTopCard());
  ASSERT_TRUE(Pile(2)->IsEmpty()) << "the ace went to a foundation, and nothing refills its pile";
  const std::string afterFirst = Table();
  DragOnto(Pile(Colorado::FLIP)->GetTopCard(), 2);
  ASSERT_EQ(Names(2), V({"9H"}));
  CtrlZ();
  EXPECT_EQ(Table(), afterFirst) << "the foundation move before it stays";
  CtrlZ();
  EXPECT_EQ(Table(), before);
  EXPECT_FALSE(Asserted());
}
