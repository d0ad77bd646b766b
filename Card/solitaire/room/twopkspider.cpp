/*
 * Sets up the ten columns of the two-deck Spider and leaves winning, scoring, undo and the search
 * for moves to inherited routines, telling them the number of columns where they need it.
 */
#include "Card/solitaire/room/twopkspider.h"

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solwidgets.h"

namespace sol {

namespace {

constexpr int kFirstShortColumn = 4;

}  // namespace

void TwoPkSpiderHand::SetUpHand(int index) {
  SetUp(index, {SOL_TABLEAU, 11 + 78 * index, 9, FAN_DOWN, true, TwoPkSpider::COLUMN_CAPACITY, SEQ_DOWN, EMPTY_ANY,
                LEAVE_ANYWHERE, PICKUP_WHOLE_RUN, false, false});
  SetDeal(index < kFirstShortColumn ? 5 : 4, 1);
  doublePriority = true;
}

TwoPkSpider::TwoPkSpider() : SolTwoDeckGame(COLUMNS) {}

SolFamilyHand* TwoPkSpider::MakeHand(int index) {
  auto* hand = new TwoPkSpiderHand;
  hand->SetUpHand(index);
  return hand;
}

void TwoPkSpider::PlaceButtons() {
  // Over the New Game button, clear of it.
  if (undoButton) undoButton->MoveTo(700, 497);
}

bool TwoPkSpider::IsDealDone(SolHand* hand) {
  // The deal goes round the columns, so six cards here and five in the next column mean that 4 x 6
  // + 6 x 5 = 54 cards lie on the table.
  return hand && hand->GetIndex() == kFirstShortColumn - 1 && hand->Size() == 6 &&
         Pile(kFirstShortColumn)->Size() == 5;
}

bool TwoPkSpider::IsWon() { return ClearRunsAndCheckWon(COLUMNS); }

int TwoPkSpider::GetScore() { return SpiderScore(COLUMNS); }

void TwoPkSpider::Undo() { UndoWithRunRemoval(); }

bool TwoPkSpider::HasMovesLeft() { return SpiderMoveLeft(COLUMNS, COLUMN_CAPACITY); }

}  // namespace sol

