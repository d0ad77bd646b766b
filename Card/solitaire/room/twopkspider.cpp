#include "Card/solitaire/room/twopkspider.h"

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solwidgets.h"

namespace sol {

namespace {

constexpr int kKing = 13;
constexpr int kRun = 13;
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
  if (undoButton) undoButton->MoveTo(700, 517);
}

bool TwoPkSpider::IsDealDone(SolHand* hand) {
  return hand && hand->GetIndex() == kFirstShortColumn - 1 && hand->Size() == 6 &&
         Pile(kFirstShortColumn)->Size() == 5;
}

bool TwoPkSpider::IsCompleteRun(const SolHand* column) const {
  if (column->Size() != kRun) return false;
  for (int k = 0; k < kRun; ++k) {
    const SolCard* card = column->GetCard(k);
    if (!card->IsFaceUp() || card->GetRank() != kKing - k) return false;
  }
  return true;
}

bool TwoPkSpider::IsWon() {
  for (int i = 0; i < COLUMNS; ++i) {
    SolHand* column = Pile(i);
    if (!IsCompleteRun(column)) continue;
    // Top card first, each its own step, so that an undo can lay them back.
    while (SolCard* card = column->GetTopCard()) {
      spiderRunRemoved = true;
      card->PushUndoRecord();
      spiderRunRemoved = false;
      column->RemoveCard(card);
      card->pile = nullptr;
      card->Hide();
      ++score;
    }
  }
  for (int i = 0; i < COLUMNS; ++i)
    if (!Pile(i)->IsEmpty()) return false;
  return true;
}

int TwoPkSpider::GetScore() {
  if (!gameOver && IsUndoUnavailable()) return 0;
  return score + ScoreRuns(*this, COLUMNS, [](const SolCard* under, const SolCard* card) {
           return card->GetRank() + 1 == under->GetRank();
         });
}

bool TwoPkSpider::LastStepRemovedCard() const {
  const int step = deck->moveCounter - 1;
  for (int i = 0; step >= 0 && i < deck->Size(); ++i) {
    const SolUndoRecord& record = deck->GetCard(i)->GetUndoRecord(0);
    if (record.moveNumber == step && record.runRemoved) return true;
  }
  return false;
}

void TwoPkSpider::Undo() {
  pendingRemovals = 0;
  while (deck->moveCounter > 0 && LastStepRemovedCard()) {
    Solitaire_Game::Undo();
    ++pendingRemovals;
  }
  if (pendingRemovals == 0) {
    Solitaire_Game::Undo();
    return;
  }
  // The move that completed the run comes back with it.
  if (deck->moveCounter > 0) Solitaire_Game::Undo();
  score = score > pendingRemovals ? score - pendingRemovals : 0;
  pendingRemovals = 0;
}

bool TwoPkSpider::HasMovesLeft() {
  if (StockCardsLeft() > 0) return true;
  for (int i = 0; i < COLUMNS; ++i)
    if (Pile(i)->IsEmpty()) return true;
  for (int i = 0; i < COLUMNS; ++i) {
    const SolHand* column = Pile(i);
    const SolCard* top = column->GetTopCard();
    for (int j = 0; j < COLUMNS; ++j) {
      const SolHand* other = Pile(j);
      if (j == i || other->IsEmpty()) continue;
      if (HasCardUnder(other, COLUMN_CAPACITY - column->Size(), [other, top](const SolCard* c, int, int above) {
            return c->GetRank() + 1 == top->GetRank() && (above == 0 || other->IsMovableRun(c));
          }))
        return true;
    }
  }
  return false;
}

}  // namespace sol

