/*
 * Plays a game of removing cards that make thirteen, fed from a stock that fills five columns and
 * finally two side piles. drawsLeft decides where each stock card lands and nextColumn turns
 * through the columns. Tops() gathers the cards in play, on which the tests for a win, for
 * remaining moves and for playable cards all rest. Those tests must skip the discard, whose index
 * lies between the columns and the side piles.
 */
#include "Card/solitaire/room/baroness.h"

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/solgamerecord.h"

namespace sol {

void Baroness::ApplyOptions() {
  winnableDeals = IsOptionSet(0);
  cardsPerDraw = 5;
  // The opening deal takes five of the 52 cards. drawsLeft starts one higher than the stock
  // because GetStockHand() counts down before it compares.
  stockCardCount = 47;
  drawsLeft = 48;
}

std::vector<OpenPileSpec> Baroness::Layout() {
  auto column = [](int x) {
    return OpenPileSpec{.x = x, .y = 68, .capacity = 13, .emptyRule = EMPTY_ANY, .outline = true};
  };
  std::vector<OpenPileSpec> piles;
  for (int i = 0; i < COLUMNS; ++i) piles.push_back(column(57 + 90 * i));
  OpenPileSpec discard = DiscardPile(707, 18);
  discard.wrap = true;
  piles.push_back(discard);
  for (int x : {502, 595}) {
    OpenPileSpec side = column(x);
    side.capacity = 1;
    piles.push_back(side);
  }
  return piles;
}

void Baroness::CreateHands() {
  RemovalGame::CreateHands();
  nextColumn = 0;
}

// The first 45 draws bring drawsLeft from 48 to 3 and feed the columns, nine full clicks. The 46th
// makes it 2 and goes to pile 6, the 47th makes it 1 and goes to pile 7. Outside a draw, drawsLeft
// - 1 stands for the value the next draw would reach.
SolHand* Baroness::GetStockHand() {
  if (!stock || !stock->drawing) {
    // Asked outside a draw (the end test): where the next card would go,
    // nothing counted.
    if (drawsLeft - 1 == 2 || drawsLeft - 1 == 1) return GetHand(FIRST_SIDE + 2 - (drawsLeft - 1));
    return GetHand(nextColumn >= COLUMNS ? 0 : nextColumn);
  }
  if (selectedCard) LetGo();
  --drawsLeft;
  if (drawsLeft == 2) return GetHand(FIRST_SIDE);
  if (drawsLeft == 1) return GetHand(FIRST_SIDE + 1);
  if (drawsLeft <= 0) drawsLeft = 1;
  if (nextColumn >= COLUMNS) nextColumn = 0;
  return GetHand(nextColumn++);
}

bool Baroness::IsDealDone(SolHand* hand) {
  return hand == GetHand(COLUMNS - 1) || (stock && stock->GetCardCount() == 0);
}

void Baroness::StartPlay() {
  if (stock) stock->Refresh();
  MarkTime(true);
}

std::vector<SolCard*> Baroness::Tops() {
  std::vector<SolCard*> tops = TopCards(0, COLUMNS - 1);
  for (SolCard* top : TopCards(FIRST_SIDE, FIRST_SIDE + 1)) tops.push_back(top);
  return tops;
}

bool Baroness::IsWon() {
  if (stock && stock->GetCardCount() > 0) return false;
  return Tops().empty();
}

int Baroness::GetScore() { return gameOver || deck->moveCounter > 0 ? score : 0; }

bool Baroness::HasMovesLeft() {
  if (stock && stock->GetCardCount() > 0) return true;
  const std::vector<SolCard*> tops = Tops();
  for (size_t i = 0; i < tops.size(); ++i) {
    if (IsKing(tops[i])) return true;
    for (size_t j = i + 1; j < tops.size(); ++j)
      if (MakeThirteen(tops[i], tops[j])) return true;
  }
  return false;
}

bool Baroness::IsPlayable(SolCard* card) {
  if (!card || !card->pile || card->pile == GetHand(DISCARD) || !IsTop(card)) return false;
  if (IsKing(card)) return true;
  for (SolCard* top : Tops())
    if (top != card && MakeThirteen(top, card)) return true;
  return false;
}

// A pair reaches the discard as two cards, so the flag is set on undoing the first and cleared on
// the second. A king went alone and leaves it false.
void Baroness::OnUndoCard(SolCard* card) {
  undoAgain = card && card->pile == GetHand(DISCARD) && !IsKing(card) && !undoAgain;
}

void Baroness::RemoveThirteen(SolCard* a, SolCard* b) {
  RemovalGame::RemoveThirteen(a, b);
  EnableUndoByCounter();
  UpdateHighlights();
  // While the stock holds cards the game cannot end.
  if (stock && stock->GetCardCount() == 0) AfterMove();
}

bool Baroness::SelectCard(SolCard* card) {
  if (!card->pile || card->pile == GetHand(DISCARD) || !IsTop(card)) return false;
  ChooseForThirteen(card);
  return true;
}

void Baroness::SaveCounters(SolGameRecord& record) { record.drawsLeft = drawsLeft; }

void Baroness::RestoreCounters(const SolGameRecord& record) {
  drawsLeft = record.drawsLeft;
  // A full click leaves the counter at 5, which wraps to 0 anyway, so it is not saved.
  nextColumn = 0;
}

}  // namespace sol
