/*
 * Sets up a two-deck game of twenty piles, a flip pile and eight foundations, and decides which
 * cards may go where. The foundations form two groups, one building up from aces and one down from
 * kings, and CanAccept keeps the suits distinct within each group. GetStockHand steers stock cards
 * to an empty pile before the flip pile.
 */
#include "Card/solitaire/room/colorado.h"

#include "Card/solitaire/room/solcard.h"

namespace sol {

void ColoradoHand::SetUpHand(int index) {
  // Ten piles make a row: index 13 is column 3 of the second row, at x = 10 + 78 * 3 = 244 and y =
  // 300.
  constexpr int kRow = Colorado::TABLEAU / 2;
  if (index < Colorado::TABLEAU) {
    SetUp(index, {SOL_TABLEAU, 10 + 78 * (index % kRow), index < kRow ? 180 : 300, FAN_NONE, true, 100, SEQ_ALWAYS,
                  EMPTY_ANY, LEAVE_TO_FOUNDATIONS, PICKUP_TOP, false, false});
    refills = true;
  } else if (index == Colorado::FLIP) {
    SetUp(index, {SOL_FLIP, 407, 448, FAN_DOWN, true, 1, SEQ_NEVER, EMPTY_ANY, LEAVE_ANYWHERE, PICKUP_TOP, false, false});
  } else if (index < Colorado::FIRST_DOWN) {
    SetUp(index, {SOL_FOUNDATION, 10 + 78 * (index - Colorado::FIRST_UP), 50, FAN_NONE, false, 13, SEQ_UP_SAME_SUIT,
                  EMPTY_ACE, LEAVE_NEVER, PICKUP_TOP, false, true});
  } else {
    SetUp(index, {SOL_FOUNDATION, 478 + 78 * (index - Colorado::FIRST_DOWN), 50, FAN_NONE, false, 13,
                  SEQ_DOWN_SAME_SUIT, EMPTY_KING, LEAVE_NEVER, PICKUP_TOP, false, true});
  }
}

bool ColoradoHand::CanAccept(SolCard* card) {
  if (!card) return false;
  // A pile's card goes only to a foundation: said at once, as the playable
  // marks ask every pile about every top card.
  if (m_nKind != SOL_FOUNDATION && card->pile && card->pile->leaveRule == LEAVE_TO_FOUNDATIONS) return false;
  if (m_nKind == SOL_FOUNDATION && IsEmpty() && solGame) {
    // Only the four foundations of the same group are compared, so a suit may be started once in
    // each group. If foundation 21 shows a spade, 22 to 24 refuse the ace of spades while empty.
    const int first = m_nIndex < Colorado::FIRST_DOWN ? Colorado::FIRST_UP : Colorado::FIRST_DOWN;
    for (int i = first; i < first + 4; ++i) {
      const SolHand* other = solGame->GetHand(i);
      if (other != this && SolHand::IsSameSuit(other->GetTopCard(), card)) return false;
    }
  }
  return SolTwoDeckHand::CanAccept(card);
}

Colorado::Colorado() : SolStockRefillGame(PILES, TABLEAU) {}

SolFamilyHand* Colorado::MakeHand(int index) {
  auto* hand = new ColoradoHand;
  hand->SetUpHand(index);
  return hand;
}

SolHand* Colorado::GetStockHand() {
  // A negative result means that no tableau pile is empty.
  const int empty = FirstEmpty(TABLEAU);
  return Pile(empty >= 0 ? empty : FLIP);
}

bool Colorado::HasMovesLeft() {
  if (StockCardsLeft() > 0) return true;
  // FLIP directly follows the last tableau index, so this loop covers the flip card as well.
  for (int i = 0; i <= FLIP; ++i)
    if (FitsAnyOf(Pile(i)->GetTopCard(), FIRST_UP, PILES - 1)) return true;
  return false;
}

}  // namespace sol
