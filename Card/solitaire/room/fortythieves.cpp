/*
 * Sets up the columns, flip pile and foundations, ends the deal and tells whether a move remains.
 * A pile's role follows from its index alone, so layout, deal and move search all rely on the
 * header's index ranges. The search stops at the first move it finds, trying the stock, then the
 * foundations, then pairs of columns and last the flip pile.
 */
#include "Card/solitaire/room/fortythieves.h"

#include "Card/solitaire/room/solcard.h"

namespace sol {

namespace {

constexpr int kDealt = 4;
constexpr int kFullColumn = 13;

}  // namespace

// Any index above the flip pile's becomes a foundation: 11 stands at x 89 and 18 at 89 + 78 * 7 =
// 635.
void FortyThievesHand::SetUpHand(int index) {
  if (index < FortyThieves::TABLEAU)
    SetUp(index, {SOL_TABLEAU, 11 + 78 * index, 120, FAN_DOWN, true, 15, SEQ_DOWN_SAME_SUIT, EMPTY_ANY, LEAVE_ANYWHERE,
                  PICKUP_TOP, false, false});
  else if (index == FortyThieves::FLIP)
    SetUp(index, {SOL_FLIP, 408, 446, FAN_NONE, false, 104, SEQ_ALWAYS, EMPTY_ANY, LEAVE_ANYWHERE, PICKUP_TOP, true, true});
  else
    SetUp(index, {SOL_FOUNDATION, 89 + 78 * (index - FortyThieves::FIRST_FOUNDATION), 5, FAN_NONE, false, 13,
                  SEQ_UP_SAME_SUIT, EMPTY_ACE, LEAVE_NEVER, PICKUP_TOP, true, true});
}

FortyThieves::FortyThieves() : SolTwoDeckGame(PILES) {}

SolFamilyHand* FortyThieves::MakeHand(int index) {
  auto* hand = new FortyThievesHand;
  hand->SetUpHand(index);
  return hand;
}

// Cards go round the columns in turn, so the last column's fourth card is the fortieth and ends
// the deal.
bool FortyThieves::IsDealDone(SolHand* hand) {
  return hand && hand->GetIndex() == TABLEAU - 1 && hand->Size() == kDealt;
}

bool FortyThieves::HasMovesLeft() {
  if (StockCardsLeft() > 0) return true;
  for (int i = 0; i <= FLIP; ++i)
    if (FitsAnyOf(Pile(i)->GetTopCard(), FIRST_FOUNDATION, PILES - 1)) return true;
  for (int i = 0; i < TABLEAU; ++i) {
    const SolCard* card = Pile(i)->GetTopCard();
    if (!card) continue;
    for (int j = 0; j < TABLEAU; ++j) {
      const SolHand* other = Pile(j);
      if (j == i) continue;
      // The card in hand is not null here, so an empty column has something to take.
      if (other->IsEmpty()) return true;
      if (other->Size() >= kFullColumn) continue;
      const SolCard* top = other->GetTopCard();
      if (SolHand::IsSameSuit(top, card) &&
          (card->GetRank() + 1 == top->GetRank() || card->GetRank() == top->GetRank() + 1))
        return true;
    }
  }
  const SolCard* flipTop = Pile(FLIP)->GetTopCard();
  if (!flipTop) return false;
  // Only one direction is tried: a 5 on the flip pile needs a 6 of its suit on top of a column.
  for (int i = 0; i < TABLEAU; ++i) {
    const SolHand* column = Pile(i);
    // An empty column takes the flip pile's card; a long column counts as a
    // move, as it always has.
    if (column->IsEmpty() || column->Size() >= kFullColumn) return true;
    const SolCard* top = column->GetTopCard();
    if (SolHand::IsSameSuit(top, flipTop) && flipTop->GetRank() + 1 == top->GetRank()) return true;
  }
  return false;
}

}  // namespace sol
