/*
 * Deals the whole deck into columns and cells and lets the player clear it by choosing two exposed
 * cards of equal rank. SelectCard holds the first choice and sends a matching pair to the discard
 * pile, whose AddCard then triggers the after-move checks once the pair is complete. HasMovesLeft
 * and IsPlayable apply the same rank test to the top cards of piles 0 to 15.
 */
#include "Card/solitaire/room/nestor.h"

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solwidgets.h"

namespace sol {

// ---------------------------------------------------------------------------
void NestorHand::AddCard(SolCard* card) {
  // The card has to be on the pile first, because the test below counts it.
  OpenHand::AddCard(card);
  // After the second card of a pair, always: a table without pairs ends
  // the game (and is counted lost), and Undo comes alive.
  if (solGame && !solGame->dealing && !solGame->undoing && m_nKind == SOL_FOUNDATION && Size() % 2 == 0)
    RemovalGame::CueAfterMove();
}

// ---------------------------------------------------------------------------
void Nestor::ApplyOptions() {
  fourReserve = IsOptionSet(0);
  winnableDeals = IsOptionSet(1);
}

void Nestor::PlaceButtons() {
  if (newGameButton) newGameButton->MoveTo(700, 527);
  if (undoButton) undoButton->MoveTo(17, 527);
}

std::vector<OpenPileSpec> Nestor::Layout() {
  std::vector<OpenPileSpec> piles;
  auto pile = [](int kind, int x, int y, int capacity) {
    return OpenPileSpec{.kind = kind, .x = x, .y = y, .capacity = capacity, .leaveRule = LEAVE_TO_FOUNDATIONS};
  };
  // The order of the pushes fixes the indices: columns 0 to 5, cells 6 to 15, discard pile 16.
  for (int i = 0; i < COLUMNS; ++i) piles.push_back(pile(SOL_TABLEAU, 129 + 93 * i, 15, 8));
  for (int i = 0; i < 5; ++i) piles.push_back(pile(SOL_RESERVE, 172 + 92 * i, 342, 1));
  for (int i = 0; i < 5; ++i) piles.push_back(pile(SOL_RESERVE, 172 + 92 * i, 448, 1));
  piles.push_back(DiscardPile(28, 342));
  return piles;
}

// Ten cells go with six columns of seven (42 + 10 = 52), four cells with columns of eight (48 + 4
// = 52), so the last cell filled is 15 or 9.
bool Nestor::IsDealDone(SolHand*) { return GetHand(fourReserve ? 9 : LAST_CELL)->Size() == 1; }

int Nestor::GetNextDealHand(int index) {
  const int columnCards = fourReserve ? 8 : 7;
  // Keeps going round the columns until the last one is full, then runs on through the cells one
  // card each.
  if (index == COLUMNS - 1 && GetHand(COLUMNS - 1)->Size() < columnCards) return 0;
  return index + 1;
}

void Nestor::OnCardClick(SolCard* card, int, int) {
  if (card && card->pile && card->pile != GetHand(DISCARD) && IsTop(card)) card->dragged = true;
}

int Nestor::ChoiceMarkPriority(SolCard* card) { return card->GetPriority() + 1; }

bool Nestor::SelectCard(SolCard* card) {
  if (card == selectedCard) {
    LetGo();
    return true;
  }
  if (!card->pile) return false;
  if (selectedCard && selectedCard->GetRank() == card->GetRank()) {
    // Kept in a local because LetGo gives up the selection before the pair is discarded.
    SolCard* first = selectedCard;
    LetGo();
    Discard({first, card}, GetHand(DISCARD), false);
    PlaySolitaireSound(SOUND_CARD_LAID);
    return true;
  }
  // A card of another rank simply replaces the earlier choice.
  Choose(card);
  return true;
}

bool Nestor::HasMovesLeft() {
  const std::vector<SolCard*> tops = TopCards(0, LAST_CELL);
  for (size_t i = 0; i < tops.size(); ++i)
    for (size_t j = i + 1; j < tops.size(); ++j)
      if (tops[i]->GetRank() == tops[j]->GetRank()) return true;
  return false;
}

bool Nestor::IsPlayable(SolCard* card) {
  if (!card || !card->pile || card->pile == GetHand(DISCARD) || !IsTop(card)) return false;
  for (SolCard* top : TopCards(0, LAST_CELL))
    if (top != card && top->GetRank() == card->GetRank()) return true;
  return false;
}

void Nestor::OnUndoCard(SolCard* card) {
  // Alternates over a discarded pair: the first card taken from the discard pile sets the flag,
  // the second clears it, and a card on another pile clears it too.
  undoAgain = card && card->pile && card->pile->GetKind() == SOL_FOUNDATION && !undoAgain;
}

}  // namespace sol
