#include "Card/solitaire/room/mtolympus.h"

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solwidgets.h"

namespace sol {

namespace {

constexpr int kRanks = 13;
constexpr int kStep = 2;

// The rank two above, counting on from the ace after the king.
int TwoAbove(int rank) { return rank + kStep > kRanks ? rank + kStep - kRanks : rank + kStep; }

// How far below the base the next card of a column of `cards` lies: 16
// pixels a card for the first nine, 4 for the next ten, 1 from then on. Laid
// out from the count, so that a run lifted whole leaves the place right.
int FanOffset(int cards) {
  int offset = 0;
  for (int c = 1; c <= cards; ++c) offset += c <= 9 ? 16 : c <= 19 ? 4 : 1;
  return offset;
}

}  // namespace

void MtOlympusHand::SetUpHand(int index) {
  if (index < MtOlympus::TABLEAU) {
    SetUp(index, {SOL_TABLEAU, 42 + 80 * index, 240, FAN_DOWN, true, MtOlympus::COLUMN_CAPACITY, SEQ_DOWN_SAME_SUIT,
                  EMPTY_ANY, LEAVE_ANYWHERE, PICKUP_ANY_RUN, false, false});
    refills = true;
  } else if (index < MtOlympus::FIRST_EVEN) {
    SetUp(index, {SOL_FOUNDATION, 82 + 80 * (index - MtOlympus::FIRST_ODD), 10, FAN_DOWN, false, 7, SEQ_UP_SAME_SUIT,
                  EMPTY_ACE, LEAVE_NEVER, PICKUP_TOP, true, true});
  } else {
    SetUp(index, {SOL_FOUNDATION, 82 + 80 * (index - MtOlympus::FIRST_EVEN), 125, FAN_DOWN, false, 6,
                  SEQ_UP_SAME_SUIT, EMPTY_ANY, LEAVE_NEVER, PICKUP_TOP, true, true});
  }
  step = kStep;
  doublePriority = true;
}

bool MtOlympusHand::CanAccept(SolCard* card) {
  if (!card) return false;
  const SolHand* from = card->pile;
  if (from && from->GetKind() == SOL_FOUNDATION) return false;
  if (Size() >= capacity) return false;
  const SolCard* top = GetTopCard();
  if (m_nKind == SOL_FOUNDATION) {
    const bool single = !card->carried || card->carried->Size() == 0;
    const bool isTop = !from || from->GetTopCard() == card;
    return single && isTop && top && IsSameSuit(top, card) && card->GetRank() == TwoAbove(top->GetRank());
  }
  if (m_nKind != SOL_TABLEAU) return false;
  if (!top) return true;
  return IsSameSuit(top, card) && top->GetRank() >= 3 && card->GetRank() == top->GetRank() - kStep;
}

void MtOlympusHand::AdvanceFan() {
  if (m_nFanDirection == FAN_DOWN) m_nNextY = m_nBaseY + FanOffset(Size());
}

void MtOlympusHand::BackUpFan() { AdvanceFan(); }

MtOlympus::MtOlympus() : SolStockRefillGame(PILES, TABLEAU) {}

SolFamilyHand* MtOlympus::MakeHand(int index) {
  auto* hand = new MtOlympusHand;
  hand->SetUpHand(index);
  return hand;
}

void MtOlympus::PlaceButtons() {
  // Over the New Game button, clear of it.
  if (undoButton) undoButton->MoveTo(700, 497);
}

void MtOlympus::PrepareDeck() {
  // The last lifted is dealt first, to the rightmost foundation of the
  // lower row: each row shows clubs, clubs, hearts, hearts, spades, spades,
  // diamonds, diamonds from the left, every ace above a two of its suit.
  std::vector<std::pair<int, int>> cards;
  for (int rank : {1, 2})
    for (int suit : {1, 3, 0, 2}) {
      cards.emplace_back(rank, suit);
      cards.emplace_back(rank, suit);
    }
  LiftToTop(cards);
  score = 16;
}

int MtOlympus::GetNextDealHand(int index) {
  if (index < TABLEAU) return index == TABLEAU - 1 ? 0 : index + 1;
  return index == FIRST_ODD ? 0 : index - 1;
}

SolHand* MtOlympus::GetStockHand() {
  if (cardsPerDraw == 1) {
    const int empty = FirstEmpty(TABLEAU);
    return empty >= 0 ? Pile(empty) : nullptr;
  }
  return PileInRotation(TABLEAU);
}

bool MtOlympus::HasMovesLeft() {
  if (StockCardsLeft() > 0) return true;
  for (int i = 0; i < TABLEAU; ++i) {
    const SolCard* card = Pile(i)->GetTopCard();
    for (int f = FIRST_ODD; card && f < PILES; ++f) {
      const SolCard* top = Pile(f)->GetTopCard();
      if (top && SolHand::IsSameSuit(top, card) && card->GetRank() == TwoAbove(top->GetRank())) return true;
    }
  }
  for (int i = 0; i < TABLEAU; ++i) {
    const SolHand* column = Pile(i);
    const SolCard* top = column->GetTopCard();
    for (int j = 0; j < TABLEAU; ++j) {
      const SolHand* other = Pile(j);
      if (j == i || other->IsEmpty()) continue;
      if (!top) {
        if (other->Size() > 1) return true;
        continue;
      }
      if (HasCardUnder(other, 2 * SolTwoDeckGame::CARDS, [other, top](const SolCard* c, int, int above) {
            return SolHand::IsSameSuit(top, c) && c->GetRank() + kStep == top->GetRank() &&
                   (above == 0 || other->IsMovableRun(c));
          }))
        return true;
    }
  }
  return false;
}

}  // namespace sol
