// Batsford at the table, played as a player does: the triangle dealt by
// rows, the reserve of kings and what the double click does with a king,
// the columns' rules, a deal cut short by a new one, and the end of play.
#include <gtest/gtest.h>

#include "Card/solitaire/room/batsford.h"
#include "Card/solitaire/room/solroom.h"
#include "Card/solitaire/room/solstock.h"
#include "tests/card/solitaire/soltwodeckplay.h"

namespace {
namespace soltwodeckbatsford_test {

using namespace soltest;

constexpr int kBatsford = 37;

class SolBatsford : public SolTwoDeckTest {
 public:
  static Batsford* Game() { return dynamic_cast<Batsford*>(solGame); }
  // Column i holds i face-down cards under one face-up card, dealt by rows
  // from the deck's top (row k lays the next cards on columns k to 9); the
  // other piles are empty and 49 cards stay in the stock.
  static void ExpectTriangle() {
    for (int i = 0; i < Batsford::TABLEAU; ++i) {
      ASSERT_EQ(Pile(i)->Size(), i + 1) << "column " << i;
      int rowStart = 103;
      for (int k = 0; k <= i; ++k) {
        EXPECT_EQ(Pile(i)->GetCard(k)->IsFaceUp(), k == i) << "column " << i << " card " << k;
        EXPECT_EQ(solGame->deck->IndexOf(Pile(i)->GetCard(k)), rowStart - (i - k)) << "column " << i << " card " << k;
        rowStart -= Batsford::TABLEAU - k;
      }
    }
    for (int i = Batsford::FLIP; i < Batsford::PILES; ++i) EXPECT_TRUE(Pile(i)->IsEmpty()) << i;
    EXPECT_EQ(StockCount(), 49);
    EXPECT_EQ(solGame->deck->Size(), 104);
  }
  // The rules let the card, with the cards above it, go onto the pile.
  static bool HasMove(const SolCard* card, int pile) {
    for (const SolMove& move : Moves())
      if (move.card == card && move.pile == pile) return true;
    return false;
  }
};

TEST_F(SolBatsford, DealsATriangleOfTenColumnsAndKeepsFortyNineInTheStock) {
  ASSERT_NE(EnterGame(kBatsford), nullptr);
  ExpectTriangle();
  EXPECT_EQ(Game()->DealRow(), 0);
  ClickStock();
  ASSERT_EQ(Pile(Batsford::FLIP)->Size(), 1);
  EXPECT_EQ(StockCount(), 48);
}

// A deal cut short by "New Deal" in its third row: the next deal starts
// at the first row again and lays the triangle in the deck's order.
TEST_F(SolBatsford, ADealCutShortLeavesTheNextDealWhole) {
  ASSERT_NE(EnterGame(kBatsford), nullptr);
  solRoom->NewGame(false);
  ASSERT_TRUE(m_oDriver.RunUntil([] { return solGame->dealing && Pile(5)->Size() >= 3; }, 3000));
  ASSERT_TRUE(solGame->dealing);
  ASSERT_LT(Pile(9)->Size(), 3) << "still in the third row";
  ASSERT_EQ(Game()->DealRow(), 2);
  solRoom->NewGame(false);
  Frame();
  ASSERT_TRUE(SettleDeal());
  ExpectTriangle();
  EXPECT_EQ(Game()->DealRow(), 0);
  EXPECT_EQ(OnePlaceFault(), "");
  EXPECT_FALSE(Asserted());
}

TEST_F(SolBatsford, TheReserveKeepsUpToThreeLoneKings) {
  ASSERT_NE(EnterGame(kBatsford), nullptr);
  SolHand* reserve = Pile(Batsford::RESERVE);
  // A king with a card on it stays where it is.
  Put(4, Spare("KC"));
  Put(4, Spare("QH", {4}));
  SolCard* carrying = Pile(4)->GetCard(Pile(4)->Size() - 2);
  EXPECT_FALSE(HasMove(carrying, Batsford::RESERVE));
  DragOnto(carrying, Batsford::RESERVE);
  EXPECT_TRUE(reserve->IsEmpty()) << "a king carrying a queen";
  EXPECT_EQ(Names(4).back(), "QH");
  Put(3, Spare("QS", {3}));
  EXPECT_FALSE(reserve->CanAccept(Pile(3)->GetTopCard())) << "a queen";
  int column = 5;
  for (const char* king : {"KS", "KH", "KD"}) {
    Put(column, Spare(king, {column, Batsford::RESERVE}));
    DragOnto(Pile(column)->GetTopCard(), Batsford::RESERVE);
    ASSERT_EQ(reserve->Size(), column - 4);
    EXPECT_EQ(Names(Batsford::RESERVE).back(), king);
    ++column;
  }
  ASSERT_EQ(reserve->Size(), 3);
  Put(8, Spare("KS", {Batsford::RESERVE}));
  DragOnto(Pile(8)->GetTopCard(), Batsford::RESERVE);
  EXPECT_EQ(reserve->Size(), 3) << "a fourth king";
  EXPECT_EQ(Names(8).back(), "KS");
  EXPECT_EQ(OnePlaceFault(), "");
}

TEST_F(SolBatsford, AnEmptyColumnTakesOnlyAKingAndAColumnHoldsItsFaceDownCardsAndThirteen) {
  ASSERT_NE(EnterGame(kBatsford), nullptr);
  Discard(Pile(0)->GetTopCard());
  Put(1, Spare("QD", {1}));
  EXPECT_FALSE(HasMove(Pile(1)->GetTopCard(), 0));
  DragOnto(Pile(1)->GetTopCard(), 0);
  EXPECT_TRUE(Pile(0)->IsEmpty()) << "a queen onto an empty column";
  Put(1, Spare("KC", {1}));
  EXPECT_TRUE(Pile(0)->CanAccept(Pile(1)->GetTopCard()));
  // Column 2 (two face-down cards) holds fifteen: with fourteen, a run of
  // two that fits by rank and colour is refused, a single card is not.
  for (int i = 0; i < solGame->deck->Size() && Pile(2)->Size() < 13; ++i)
    if (!solGame->deck->GetCard(i)->inPlay) Put(2, solGame->deck->GetCard(i));
  Put(2, Spare("3H", {2}));
  Put(3, Spare("2S", {2, 3}));
  Put(3, Spare("AH", {2, 3}));
  SolCard* two = Pile(3)->GetCard(Pile(3)->Size() - 2);
  EXPECT_FALSE(HasMove(two, 2));
  DragOnto(two, 2);
  EXPECT_EQ(Pile(2)->Size(), 14) << "sixteen cards in a column of fifteen";
  EXPECT_EQ(Names(3).back(), "AH");
  Put(4, Spare("2C", {2, 3, 4}));
  EXPECT_TRUE(Pile(2)->CanAccept(Pile(4)->GetTopCard())) << "the fifteenth card";
}

TEST_F(SolBatsford, ADoubleClickSendsAStrandedKingToTheReserveAndAReserveKingToAnEmptyColumn) {
  ASSERT_NE(EnterGame(kBatsford), nullptr);
  Put(5, Spare("KS", {0}));
  DoubleClick(Pile(5)->GetTopCard());
  ASSERT_EQ(Names(Batsford::RESERVE), V({"KS"}));
  const int moves = solGame->deck->moveCounter;
  DoubleClick(Pile(Batsford::RESERVE)->GetTopCard());
  EXPECT_EQ(Names(Batsford::RESERVE), V({"KS"})) << "a reserve king never goes to the reserve again";
  EXPECT_EQ(solGame->deck->moveCounter, moves);
  Discard(Pile(0)->GetTopCard());
  DoubleClick(Pile(Batsford::RESERVE)->GetTopCard());
  EXPECT_TRUE(Pile(Batsford::RESERVE)->IsEmpty());
  EXPECT_EQ(Names(0), V({"KS"}));
  CtrlZ();
  EXPECT_EQ(Names(Batsford::RESERVE), V({"KS"}));
  EXPECT_FALSE(Asserted());
}

TEST_F(SolBatsford, AReserveKingKeepsTheGameGoingOnlyWithAnEmptyColumn) {
  ASSERT_NE(EnterGame(kBatsford), nullptr);
  for (int i = 0; i < Batsford::TABLEAU; ++i)
    while (SolCard* card = Pile(i)->GetTopCard()) Discard(card);
  solGame->stock->SetCardCount(0);
  solGame->stock->Refresh();
  // Black cards two ranks apart: nothing moves among the columns.
  const char* blacks[] = {"5S", "5S", "5C", "5C", "7S", "7S", "7C", "7C", "9S", "9S"};
  for (int i = 0; i < Batsford::TABLEAU; ++i) Put(i, Spare(blacks[i], {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_FALSE(solGame->HasMovesLeft());
  Put(Batsford::RESERVE, Spare("KH"));
  EXPECT_FALSE(solGame->HasMovesLeft()) << "a king and no empty column";
  Discard(Pile(3)->GetTopCard());
  EXPECT_TRUE(solGame->HasMovesLeft()) << "the reserve's king can go to the empty column";
  Put(3, Spare("9C", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  Put(Batsford::FIRST_FOUNDATION, Spare("AH"));
  EXPECT_FALSE(solGame->HasMovesLeft()) << "a foundation that wants a two";
  Put(4, Spare("8H", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_TRUE(solGame->HasMovesLeft()) << "a red eight onto a black nine";
}

}  // namespace soltwodeckbatsford_test
}  // namespace
