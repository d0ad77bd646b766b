/*
 * Runs a four-column discard game whose stock is dealt four cards at a time. AcesUp builds the
 * piles and answers for dealing, winning and remaining moves, while AcesUpHand judges each single
 * drop by looking across the columns through solGame. Pile indexes follow the order in which
 * Layout() adds them: the columns, the waste, then the discard. The noWastePile option closes the
 * waste to drops and to the search for moves.
 */
#include "Card/solitaire/room/acesup.h"

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solstock.h"
#include "kivlib/kivlist.h"

namespace sol {

namespace {

constexpr int kAce = 14;
constexpr int kWinBonus = 4;

}  // namespace

// The card's own column needs no exclusion, because a rank is not greater than itself. A 9 goes
// when another column shows the queen (12) of its suit, while an ace at 14 can never be beaten.
bool AcesUpHand::CanDiscard(const SolCard* card) {
  if (!card || !solGame) return false;
  for (int i = 0; i < AcesUp::COLUMNS; ++i) {
    const SolCard* top = solGame->GetHand(i)->GetTopCard();
    if (top && top->GetSuit() == card->GetSuit() && top->GetRank() > card->GetRank()) return true;
  }
  return false;
}

bool AcesUpHand::CanAccept(SolCard* card) {
  if (!card) return false;
  if (m_nKind == SOL_WASTE && card->GetRank() == kAce) return false;
  const int carried = card->carried ? card->carried->Size() : 0;
  if (Size() + 1 + carried > capacity || !SourceAllows(card)) return false;
  switch (m_nKind) {
    case SOL_WASTE: return solGame && !solGame->GetVariantFlag(0);
    case SOL_TABLEAU: return IsEmpty();
    case SOL_FOUNDATION: return carried == 0 && CanDiscard(card);
    default: return false;
  }
}

std::vector<OpenPileSpec> AcesUp::Layout() {
  std::vector<OpenPileSpec> piles;
  for (int i = 0; i < COLUMNS; ++i) piles.push_back(OpenColumn(227 + 90 * i, 10, 13, SEQ_NEVER, EMPTY_ANY));
  OpenPileSpec waste = OpenColumn(72, 80, 5, SEQ_ALWAYS, EMPTY_ANY);
  waste.kind = SOL_WASTE;
  waste.leaveRule = LEAVE_NEVER;
  piles.push_back(waste);
  piles.push_back(OpenDiscard(652, 130));
  return piles;
}

void AcesUp::ApplyOptions() {
  noWastePile = IsOptionSet(0);
  cardsPerDraw = 4;
  // The 52 cards less the four dealt to the columns leave 48, twelve clicks of four.
  stockCardCount = 48;
}

void AcesUp::ApplyRuleOptions() {
  ShowOutline(WASTE, !noWastePile);
  if (stock) stock->SetCardsPerDraw(4);
}

SolHand* AcesUp::GetStockHand() {
  if (nextStockColumn >= COLUMNS) nextStockColumn = 0;
  SolHand* hand = GetHand(nextStockColumn);
  // Only a click's card moves the turn on; the frame's own question after
  // each move about the pile the stock serves does not, so that a click
  // lays its four cards from the first column on whatever moves came
  // before, as "Same Deal" and a restored game lay them too.
  if (stock && stock->drawing) ++nextStockColumn;
  return hand;
}

void AcesUp::StartPlay() {
  nextStockColumn = 0;
  if (stock) stock->Refresh();
  MarkTime(true);
}

bool AcesUp::IsWon() {
  if (StockCardsLeft() > 0) return false;
  for (int i = 0; i < COLUMNS; ++i) {
    const SolHand* column = GetHand(i);
    if (column->Size() != 1 || column->GetTopCard()->GetRank() != kAce) return false;
  }
  return true;
}

int AcesUp::GetScore() {
  if (!gameOver && IsUndoUnavailable()) return 0;
  // The bonus is added when the score is read and is not stored, so repeated calls cannot add it
  // twice.
  return score + (IsWon() ? kWinBonus : 0);
}

bool AcesUp::HasMovesLeft() {
  if (StockCardsLeft() > 0) return true;
  if (!noWastePile && GetHand(WASTE)->Size() < GetHand(WASTE)->capacity)
    for (int i = 0; i < COLUMNS; ++i)
      if (const SolCard* top = GetHand(i)->GetTopCard(); top && top->GetRank() != kAce) return true;
  bool anEmptyColumn = false;
  bool aDeepColumn = false;
  for (int i = 0; i < COLUMNS; ++i) {
    anEmptyColumn = anEmptyColumn || GetHand(i)->IsEmpty();
    aDeepColumn = aDeepColumn || GetHand(i)->Size() > 1;
  }
  // Filling a gap helps only if it uncovers another card; shifting a column's lone card merely
  // moves the gap.
  if (anEmptyColumn && aDeepColumn) return true;
  for (int i = 0; i < COLUMNS; ++i)
    for (int j = i + 1; j < COLUMNS; ++j) {
      const SolCard* a = GetHand(i)->GetTopCard();
      const SolCard* b = GetHand(j)->GetTopCard();
      // Two cards of one suit differ in rank, so the lower one can be discarded.
      if (a && b && a->GetSuit() == b->GetSuit()) return true;
    }
  return false;
}

}  // namespace sol
