#include "Card/solitaire/room/spider.h"

#include "Card/solitaire/room/solcard.h"

namespace sol {

namespace {

constexpr int kKing = 13;
constexpr int kRun = 13;

}  // namespace

void SpiderHand::SetUpHand(int index) {
  Place(index, SOL_TABLEAU, 113 + 83 * index, 9, FAN_DOWN, true);
  SetRules(Spider::COLUMN_CAPACITY, SEQ_DOWN, EMPTY_ANY, PICKUP_WHOLE_RUN, LEAVE_ANYWHERE);
  SetDeal(2, 1);
  CreateOutlineViews(false, true);
}

Spider::Spider() : SolFamilyGame(COLUMNS) { spreadPiles = {0, 1, 2, 3, 4, 5, 6}; }

SolFamilyHand* Spider::MakeHand(int index) {
  auto* hand = new SpiderHand;
  hand->SetUpHand(index);
  return hand;
}

void Spider::ApplyOptions() {
  threeFaceDown = IsOptionSet(0);
  cardsPerDraw = COLUMNS;
  stockCardCount = threeFaceDown ? 24 : 31;
}

void Spider::CreateHands() {
  CreatePiles();
  for (int i = 0; i < COLUMNS; ++i) Pile(i)->SetDeal(threeFaceDown ? 3 : 2, 1);
}

bool Spider::IsDealDone(SolHand* hand) {
  return hand && hand->GetIndex() == COLUMNS - 1 && hand->Size() == (threeFaceDown ? 4 : 3);
}

void Spider::RefreshHands() {
  const bool wasThreeFaceDown = threeFaceDown;
  Solitaire_Game::RefreshHands();
  if (IsUndoUnavailable() && wasThreeFaceDown != threeFaceDown) Solitaire_Game::RestartDeal();
}

bool Spider::IsCompleteRun(const SolHand* column) const {
  if (column->Size() != kRun) return false;
  for (int k = 0; k < kRun; ++k) {
    const SolCard* card = column->GetCard(k);
    if (!card->IsFaceUp() || card->GetRank() != kKing - k) return false;
  }
  return true;
}

bool Spider::IsWon() {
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

bool Spider::LastStepRemovedCard() const {
  const int step = deck->moveCounter - 1;
  for (int i = 0; step >= 0 && i < deck->Size(); ++i) {
    const SolUndoRecord& record = deck->GetCard(i)->GetUndoRecord(0);
    if (record.moveNumber == step && record.runRemoved) return true;
  }
  return false;
}

void Spider::Undo() {
  int removed = 0;
  while (deck->moveCounter > 0 && LastStepRemovedCard()) {
    Solitaire_Game::Undo();
    ++removed;
  }
  if (removed == 0) {
    Solitaire_Game::Undo();
    return;
  }
  // The move that completed the run comes back with it.
  if (deck->moveCounter > 0) Solitaire_Game::Undo();
  score = score > removed ? score - removed : 0;
}

int Spider::GetScore() {
  if (!gameOver && IsUndoUnavailable()) return 0;
  return score + ScoreRuns(*this, COLUMNS, [](const SolCard* under, const SolCard* card) {
           return card->GetRank() + 1 == under->GetRank();
         });
}

bool Spider::HasMovesLeft() {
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
