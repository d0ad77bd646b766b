/*
 * Supplies the columns, rules and end tests of a seven-column game built on SolFamilyGame.
 * ApplyOptions reads two options, which CreateHands turns into deal counts and empty-column rules.
 * RefreshHands applies a change of options only while undo is unavailable.
 */
#include "Card/solitaire/room/scorpion.h"

#include "Card/solitaire/room/solcard.h"

namespace sol {

namespace {

constexpr int kKing = 13;

}  // namespace

void ScorpionHand::SetUpHand(int index) {
  Place(index, SOL_TABLEAU, 122 + 80 * index, 3, FAN_DOWN, true);
  SetRules(Scorpion::COLUMN_CAPACITY, SEQ_DOWN_SAME_SUIT, EMPTY_ANY, PICKUP_ANY, LEAVE_ANYWHERE);
  wrap = true;
  SetDeal(0, 7);
  CreateOutlineViews(false, true);
}

Scorpion::Scorpion() : SolFamilyGame(COLUMNS) { spreadPiles = {0, 1, 2}; }

SolFamilyHand* Scorpion::MakeHand(int index) {
  auto* hand = new ScorpionHand;
  hand->SetUpHand(index);
  return hand;
}

void Scorpion::ApplyOptions() {
  threeFaceDown = IsOptionSet(0);
  onlyKings = IsOptionSet(1);
  cardsPerDraw = 3;
  stockCardCount = 3;
}

void Scorpion::ApplyPileRules() {
  for (int i = 0; i < COLUMNS; ++i) Pile(i)->emptyRule = onlyKings ? EMPTY_KING : EMPTY_ANY;
}

void Scorpion::CreateHands() {
  CreatePiles();
  ApplyPileRules();
  // The first four columns get seven cards either way, split 3 and 4 or 2 and 5; IsDealDone counts
  // on seven in the last column.
  for (int i = 0; i < 4; ++i) Pile(i)->SetDeal(threeFaceDown ? 3 : 2, threeFaceDown ? 4 : 5);
}

void Scorpion::RefreshHands() {
  const bool wasThreeFaceDown = threeFaceDown;
  Solitaire_Game::RefreshHands();
  if (!IsUndoUnavailable()) return;
  // This option changes the deal itself, so the cards must be dealt anew; the kings option only
  // changes what an empty column takes.
  if (wasThreeFaceDown != threeFaceDown)
    Solitaire_Game::RestartDeal();
  else
    ApplyPileRules();
}

bool Scorpion::IsWon() {
  for (int i = 0; i < COLUMNS; ++i) {
    const SolHand* column = Pile(i);
    if (column->IsEmpty()) continue;
    if (column->Size() != 13) return false;
    // Position 0 must hold rank 13 and position 12 rank 1.
    for (int k = 0; k < 13; ++k) {
      const SolCard* card = column->GetCard(k);
      if (!card->IsFaceUp() || card->GetSuit() != column->GetCard(0)->GetSuit() || card->GetRank() != kKing - k)
        return false;
    }
  }
  return true;
}

int Scorpion::GetScore() {
  if (!gameOver && IsUndoUnavailable()) return 0;
  return ScoreRuns(*this, COLUMNS, [](const SolCard* under, const SolCard* card) {
    return card->GetSuit() == under->GetSuit() && card->GetRank() + 1 == under->GetRank();
  });
}

int Scorpion::FindTableauFor(SolCard* card) {
  return OtherColumnFor(card, COLUMNS);
}

bool Scorpion::HasMovesLeft() {
  if (StockCardsLeft() > 0) return true;
  // An empty column counts as a move only when a card of any rank may fill it.
  if (!onlyKings)
    for (int i = 0; i < COLUMNS; ++i)
      if (Pile(i)->IsEmpty()) return true;
  return ColumnMoveLeft(COLUMNS, COLUMN_CAPACITY);
}

}  // namespace sol
