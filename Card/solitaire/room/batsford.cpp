#include "Card/solitaire/room/batsford.h"

#include "Card/solitaire/room/solcard.h"

namespace sol {

namespace {

constexpr int kKing = 13;
constexpr int kFanDown = 14;
// The most cards a move that lays a run on a column was ever counted to
// make; no column of this game reaches it.
constexpr int kLongestColumn = 25;

}  // namespace

void BatsfordHand::SetUpHand(int index) {
  if (index < Batsford::TABLEAU) {
    // A column holds its face-down cards and a whole run from king to ace.
    SetUp(index, {SOL_TABLEAU, 11 + 78 * index, 10, FAN_DOWN, true, index + 13, SEQ_DOWN_OTHER_COLOUR, EMPTY_KING,
                  LEAVE_ANYWHERE, PICKUP_ANY_RUN, false, false});
    SetDeal(index, 1);
  } else if (index == Batsford::FLIP) {
    SetUp(index, {SOL_FLIP, 5, 308, FAN_NONE, false, 49, SEQ_ALWAYS, EMPTY_ANY, LEAVE_ANYWHERE, PICKUP_TOP, false, true});
  } else if (index == Batsford::RESERVE) {
    // The kings lie on one spot.
    SetUp(index, {SOL_RESERVE, 87, 308, FAN_NONE, true, Batsford::RESERVE_KINGS, SEQ_ALWAYS, EMPTY_KING,
                  LEAVE_ANYWHERE, PICKUP_TOP, false, false});
    SetDeal(0, 1);
  } else {
    SetUp(index, {SOL_FOUNDATION, 167 + 78 * (index - Batsford::FIRST_FOUNDATION), 429, FAN_NONE, false, 13,
                  SEQ_UP_SAME_SUIT, EMPTY_ACE, LEAVE_NEVER, PICKUP_TOP, false, true});
  }
  fanDown = kFanDown;
  doublePriority = true;
}

bool BatsfordHand::CanAccept(SolCard* card) {
  if (!card) return false;
  if (m_nKind == SOL_RESERVE) {
    const SolHand* from = card->pile;
    const bool alone = !card->carried || card->carried->Size() == 0;
    if (card->GetRank() != kKing || !alone || (from && from->GetTopCard() != card)) return false;
  }
  return SolTwoDeckHand::CanAccept(card);
}

Batsford::Batsford() : SolTwoDeckGame(PILES) {}

SolFamilyHand* Batsford::MakeHand(int index) {
  auto* hand = new BatsfordHand;
  hand->SetUpHand(index);
  return hand;
}

int Batsford::GetFirstDealHand() {
  // A deal cut short by a new one leaves its row behind: the new deal must
  // not go on from it.
  dealRow = 0;
  return 0;
}

int Batsford::GetNextDealHand(int index) {
  if (index < TABLEAU - 1) return index + 1;
  const int next = dealRow + 1;
  dealRow = dealRow == TABLEAU - 2 ? 0 : dealRow + 1;
  return next;
}

bool Batsford::IsDealDone(SolHand* hand) {
  return hand && hand->GetIndex() == TABLEAU - 1 && hand->Size() == hand->m_nFaceDownCount + hand->m_nDealCount;
}

bool Batsford::HasMovesLeft() {
  if (StockCardsLeft() > 0) return true;
  const SolCard* flipTop = Pile(FLIP)->GetTopCard();
  if (FitsAnyOf(flipTop, FIRST_FOUNDATION, PILES - 1)) return true;
  if (FitsAnyOf(flipTop, 0, TABLEAU - 1)) return true;
  for (int i = 0; i < TABLEAU; ++i)
    if (FitsAnyOf(Pile(i)->GetTopCard(), FIRST_FOUNDATION, PILES - 1)) return true;
  for (int i = 0; i < TABLEAU; ++i) {
    const SolHand* column = Pile(i);
    const SolCard* top = column->GetTopCard();
    if (!top) continue;
    for (int j = 0; j < TABLEAU; ++j) {
      const SolHand* other = Pile(j);
      if (other->IsEmpty()) {
        if (top->GetRank() == kKing) return true;
        continue;
      }
      if (j == i) continue;
      // A card of the other column, with the cards above it, onto this
      // column's top card.
      if (HasCardUnder(other, kLongestColumn - column->Size(), [column, top, other](const SolCard* c, int, int) {
            return column->Follows(top, c) && other->IsMovableRun(c);
          }))
        return true;
    }
  }
  const SolCard* king = Pile(RESERVE)->GetTopCard();
  if (!king) return false;
  for (int f = FIRST_FOUNDATION; f < PILES; ++f)
    if (!Pile(f)->IsEmpty() && Fits(king, Pile(f))) return true;
  return FirstEmpty(TABLEAU) >= 0;
}

}  // namespace sol
