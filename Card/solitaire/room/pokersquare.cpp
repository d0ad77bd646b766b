/*
 * Lays out a five by five card square and scores it as poker hands. The stock feeds the next pile
 * one card at a time, and when that card leaves, OnNextCardLeft draws another while moves remain.
 * The Find methods choose where a card goes, and GetScore reads the cells back through Line.
 */
#include "Card/solitaire/room/pokersquare.h"

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/room/solwidgets.h"

namespace sol {

namespace {

constexpr int kStep = 32;

}  // namespace

void PokrSquareHand::AdvanceFan() {
  if (m_nFanDirection == FAN_RIGHT)
    m_nNextX += 20;
  else
    m_nNextY += kStep;
}

void PokrSquareHand::BackUpFan() {
  if (m_nFanDirection == FAN_RIGHT)
    m_nNextX -= 20;
  else
    m_nNextY -= kStep;
}

std::vector<OpenPileSpec> PokrSquare::Layout() {
  std::vector<OpenPileSpec> piles;
  for (int i = 0; i < CELLS; ++i) {
    // Cells run row by row: cell 7 is column 2 of row 1, at x = 130 + 180 = 310 and y = 112.
    OpenPileSpec cell = OpenColumn(130 + 90 * (i % 5), 112 * (i / 5), 1, SEQ_ALWAYS, EMPTY_ANY);
    cell.leaveRule = LEAVE_NEVER;
    piles.push_back(cell);
  }
  OpenPileSpec next = OpenColumn(582, 45, 1, SEQ_ALWAYS, EMPTY_ANY);
  next.kind = SOL_FLIP;
  next.spread = false;
  piles.push_back(next);
  OpenPileSpec discard = OpenColumn(625, 202, 5, SEQ_ALWAYS, EMPTY_ANY);
  discard.kind = SOL_WASTE;
  discard.leaveRule = LEAVE_NEVER;
  piles.push_back(discard);
  return piles;
}

void PokrSquare::ApplyOptions() {
  noWastePile = IsOptionSet(0);
  cardsPerDraw = 1;
  stockCardCount = 52;
}

void PokrSquare::PlaceButtons() {
  if (newGameButton) newGameButton->MoveTo(700, 527);
  if (undoButton) undoButton->MoveTo(17, 527);
}

void PokrSquare::OnNextCardLeft() {
  // After the last placement no card is turned up.
  if (stock && HasMovesLeft()) stock->DrawCards();
}

int PokrSquare::FindFoundationFor(SolCard* card) { return DiscardTakes(card) ? DISCARD : -1; }

int PokrSquare::FindTableauFor(SolCard* card) {
  // A double click places the next card with the discard pile hidden too.
  if (!OnNextPile(card)) return -1;
  // The discard pile comes before the square whenever DiscardTakes accepts the card.
  if (DiscardTakes(card)) return DISCARD;
  return FirstEmptyCell();
}

std::vector<GridCard> PokrSquare::Line(int line) {
  std::vector<GridCard> cards;
  for (int k = 0; k < 5; ++k) {
    const int cell = line < 5 ? 5 * line + k : (line - 5) + 5 * k;
    const SolCard* card = GetHand(cell)->GetTopCard();
    cards.push_back(card ? GridCard{card->GetRank(), card->GetSuit()} : GridCard{});
  }
  return cards;
}

int PokrSquare::GetScore() {
  // During play the score is 0 while undo is unavailable; once gameOver is set the lines are
  // counted regardless.
  if (!gameOver && IsUndoUnavailable()) return 0;
  int total = 0;
  for (int line = 0; line < LINES; ++line) total += PokerLineValue(Line(line));
  return total;
}

}  // namespace sol
