/*
 * Runs a game where four foundations climb by steps of one to four, fed from a stock pile and five
 * wastes. Layout fixes the pile order that the index constants rely on: wastes, stock pile,
 * foundations. CalcHand::CanAccept and HasMovesLeft both ask NextStepRank which rank a foundation
 * wants, so they agree on what fits.
 */
#include "Card/solitaire/room/calculation.h"

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solstock.h"

namespace sol {

namespace {

constexpr int kFoundationY[] = {10, 136, 262, 388};

// Foundation 6 steps by 6 - 5 = 1 and foundation 9 by 4. The same number is also the rank of the
// foundation's fixed first card.
int StepOf(int foundation) { return foundation - Calculation::STOCK_PILE; }

}  // namespace

bool CalcHand::CanAccept(SolCard* card) {
  if (!card) return false;
  const SolHand* from = card->pile;
  if ((from && from->GetKind() == SOL_FOUNDATION) || Size() >= capacity) return false;
  if (m_nKind == SOL_FOUNDATION) {
    const int next = NextStepRank(this, StepOf(m_nIndex), StepOf(m_nIndex));
    return next != 0 && card->GetRank() == next;
  }
  // The empty rule is tested even when the waste holds cards, so EMPTY_NOTHING closes the pile
  // altogether. Cards from another waste are refused, which keeps wastes from being reordered.
  if (m_nIndex < Calculation::WASTES)
    return emptyRule != EMPTY_NOTHING && !(from && from->GetIndex() < Calculation::WASTES);
  return false;
}

std::vector<OpenPileSpec> Calculation::Layout() {
  static constexpr int kWasteX[] = {137, 227, 317, 406, 496};
  std::vector<OpenPileSpec> piles;
  for (int x : kWasteX) {
    OpenPileSpec waste = OpenColumn(x, 10, 18, SEQ_ALWAYS, EMPTY_ANY);
    waste.leaveRule = LEAVE_TO_FOUNDATIONS;
    piles.push_back(waste);
  }
  OpenPileSpec stockPile = OpenCell(20, 190, false);
  stockPile.kind = SOL_FLIP;
  piles.push_back(stockPile);
  AddFoundationColumn(piles, 633, kFoundationY, EMPTY_ANY, true, SEQ_UP);
  return piles;
}

std::vector<FixedCard> Calculation::FixedCards() const {
  std::vector<FixedCard> cards;
  for (int i = 0; i < 4; ++i) cards.push_back({i + 1, i, 713, kFoundationY[i], -1});
  return cards;
}

void Calculation::ApplyOptions() {
  fourColumns = IsOptionSet(0);
  cardsPerDraw = 1;
  // The four fixed foundation cards are out of the deck, so 52 - 4 remain.
  stockCardCount = 48;
}

void Calculation::ApplyRuleOptions() {
  GetHand(WASTES - 1)->emptyRule = fourColumns ? EMPTY_NOTHING : EMPTY_ANY;
  ShowOutline(WASTES - 1, !fourColumns);
}

void Calculation::StartPlay() {
  dealing = false;
  if (stock) stock->Refresh();
  MarkTime(true);
}

int Calculation::NextRank(int foundation) {
  return NextStepRank(GetHand(foundation), StepOf(foundation), StepOf(foundation));
}

bool Calculation::HasMovesLeft() {
  if (StockCardsLeft() > 0) return true;
  for (int p = 0; p <= STOCK_PILE; ++p) {
    const SolCard* top = GetHand(p)->GetTopCard();
    if (!top) continue;
    // A closed foundation reports 0, which must not be compared as a rank.
    for (int f = FIRST_FOUNDATION; f < PILES; ++f)
      if (const int next = NextRank(f); next != 0 && top->GetRank() == next) return true;
  }
  return false;
}

}  // namespace sol
