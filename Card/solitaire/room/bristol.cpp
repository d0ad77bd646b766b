/*
 * Sets up a solitaire game of eight columns, three reserves and four foundations, and decides
 * whether any move remains. All piles share one run of indices, so an index alone tells SetUpHand
 * the kind, place and rules of a pile. CreateHands makes the piles first and then lets
 * ApplyPileRules adjust them to the options. HasMovesLeft looks at the top cards once the stock is
 * empty.
 */
#include "Card/solitaire/room/bristol.h"

#include "Card/solitaire/room/solcard.h"

namespace sol {

namespace {

constexpr int kColumnX[] = {50, 128, 206, 284, 363, 441, 520, 598};
constexpr int kFoundationY[] = {32, 158, 284, 410};
constexpr int kKing = 13;

}  // namespace

void BristolHand::SetUpHand(int index) {
  fanDown = 18;
  doublePriority = false;
  if (index < Bristol::COLUMNS) {
    Place(index, SOL_TABLEAU, kColumnX[index], 12, FAN_DOWN, true);
    SetRules(15, SEQ_DOWN, EMPTY_NOTHING, PICKUP_TOP, LEAVE_ANYWHERE);
    SetDeal(0, 3);
    CreateOutlineViews(false, true);
  } else if (index < Bristol::FIRST_FOUNDATION) {
    // The offset from the first reserve gives the place: index 9 stands at 272 + 90 * 1 = 362.
    Place(index, SOL_FLIP, 272 + 90 * (index - Bristol::FIRST_RESERVE), 424, FAN_DOWN, false);
    SetRules(13, SEQ_NEVER, EMPTY_ANY, PICKUP_TOP, LEAVE_ANYWHERE);
    SetDeal(0, 0);
    CreateOutlineViews(true, true);
  } else {
    Place(index, SOL_FOUNDATION, 711, kFoundationY[index - Bristol::FIRST_FOUNDATION], FAN_DOWN, false);
    SetRules(13, SEQ_UP, EMPTY_ACE, PICKUP_TOP, LEAVE_NEVER);
    SetDeal(0, 0);
    CreateOutlineViews(true, true);
  }
}

Bristol::Bristol() : SolFamilyGame(PILES) { spreadPiles = {8, 9, 10}; }

SolFamilyHand* Bristol::MakeHand(int index) {
  auto* hand = new BristolHand;
  hand->SetUpHand(index);
  return hand;
}

void Bristol::ApplyOptions() {
  kingsFill = IsOptionSet(0);
  inSuit = IsOptionSet(1);
  winnableDeals = IsOptionSet(2);
  cardsPerDraw = 3;
  // Eight columns of three cards take 24 of the 52, which leaves 28 for the stock.
  stockCardCount = 28;
}

void Bristol::ApplyPileRules() {
  // This overrides the rules given by SetUpHand, so it has to run after the piles exist.
  for (int i = 0; i < COLUMNS; ++i) Pile(i)->emptyRule = kingsFill ? EMPTY_KING : EMPTY_NOTHING;
  for (int i = FIRST_FOUNDATION; i < PILES; ++i) Pile(i)->sequenceRule = inSuit ? SEQ_UP_SAME_SUIT : SEQ_UP;
}

void Bristol::CreateHands() {
  CreatePiles();
  ApplyPileRules();
}

void Bristol::RefreshHands() {
  // The old value is kept because the base refresh may change winnableDeals, and a change calls
  // for a new deal.
  const bool wasWinnable = winnableDeals;
  Solitaire_Game::RefreshHands();
  if (!IsUndoUnavailable()) return;
  if (wasWinnable != winnableDeals) Solitaire_Game::RestartDeal();
  ApplyPileRules();
}

bool Bristol::FitsColumn(const SolCard* card, int column) {
  const SolHand* pile = Pile(column);
  if (!card || !pile) return false;
  if (pile->IsEmpty()) return kingsFill && card->GetRank() == kKing;
  // Ranks must differ by exactly one: a 9 (9 + 1 == 10) goes on a 10, whatever the suits. Nothing
  // fits on an ace, as no card has rank 0.
  return pile->Size() < 13 && card->GetRank() + 1 == pile->GetTopCard()->GetRank();
}

bool Bristol::HasMovesLeft() {
  if (StockCardsLeft() > 0) return true;
  const int lastFoundation = PILES - 1;
  for (int i = 0; i < COLUMNS; ++i)
    if (FitsAnyOf(Pile(i)->GetTopCard(), FIRST_FOUNDATION, lastFoundation)) return true;
  for (int i = 0; i < COLUMNS; ++i) {
    const SolCard* top = Pile(i)->GetTopCard();
    for (int j = 0; top && j < COLUMNS; ++j)
      if (j != i && FitsColumn(top, j)) return true;
  }
  for (int r = FIRST_RESERVE; r < FIRST_FOUNDATION; ++r) {
    const SolCard* top = Pile(r)->GetTopCard();
    if (FitsAnyOf(top, FIRST_FOUNDATION, lastFoundation)) return true;
    for (int j = 0; top && j < COLUMNS; ++j)
      if (FitsColumn(top, j)) return true;
  }
  return false;
}

}  // namespace sol
