/*
 * Runs a game with four tableau piles, a waste, a reserve and four foundations that start from a
 * rank set by the deal. The deal gives one card to each tableau pile and one to the first
 * foundation; StartPlay then fills the reserve, reads the base rank from that foundation card and
 * refreshes the stock. HasMovesLeft works from the cheap tests to the search of runs between
 * tableau piles. The base rank and reset count are saved and restored with the game.
 */
#include "Card/solitaire/room/canfield.h"

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/room/solwidgets.h"

namespace sol {

namespace {

constexpr int kPileX[] = {234, 319, 404, 489};

}  // namespace

void CanfieldHand::SetUpHand(int index) {
  if (index < Canfield::TABLEAU) {
    Place(index, SOL_TABLEAU, kPileX[index], 124, FAN_DOWN, true);
    SetRules(15, SEQ_DOWN_OTHER_COLOUR, EMPTY_ANY, PICKUP_ANY_RUN, LEAVE_ANYWHERE);
    wrap = true;
    SetDeal(0, 1);
    refillFrom = Canfield::RESERVE;
    CreateOutlineViews(false, true);
  } else if (index == Canfield::WASTE) {
    Place(index, SOL_FLIP, 76, 254, FAN_DOWN, false);
    SetRules(52, SEQ_ALWAYS, EMPTY_ANY, PICKUP_TOP, LEAVE_ANYWHERE);
    takesOnlyFromStock = true;
    SetDeal(0, 0);
    CreateOutlineViews(true, true);
  } else if (index == Canfield::RESERVE) {
    Place(index, SOL_RESERVE, 77, 74, FAN_DOWN, false);
    SetRules(13, SEQ_NEVER, EMPTY_ANY, PICKUP_TOP, LEAVE_ANYWHERE);
    SetDeal(0, 0);
    CreateOutlineViews(true, false);
  } else {
    Place(index, SOL_FOUNDATION, kPileX[index - Canfield::FIRST_FOUNDATION], 4, FAN_DOWN, false);
    SetRules(13, SEQ_UP_SAME_SUIT, EMPTY_RANK, PICKUP_TOP, LEAVE_NEVER);
    wrap = true;
    // Only the first foundation is dealt a card; its rank becomes the base rank for all four.
    SetDeal(0, index == Canfield::FIRST_FOUNDATION ? 1 : 0);
    CreateOutlineViews(true, true);
  }
}

Canfield::Canfield() : SolFamilyGame(PILES) { reserve = RESERVE; }

SolFamilyHand* Canfield::MakeHand(int index) {
  auto* hand = new CanfieldHand;
  hand->SetUpHand(index);
  return hand;
}

void Canfield::ApplyOptions() {
  thirteen = IsOptionSet(0);
  fullBuilds = IsOptionSet(1);
  winnableDeals = IsOptionSet(2);
  cardsPerDraw = 3;
  // Five cards are dealt to the tableau and first foundation: 52 - 5 - 13 = 34, or 52 - 5 - 10 =
  // 37 with the short reserve.
  stockCardCount = thirteen ? 34 : 37;
  redeals = 0;
}

void Canfield::PlaceButtons() {
  if (newGameButton) newGameButton->MoveTo(700, 527);
  if (undoButton) undoButton->MoveTo(17, 527);
}

void Canfield::ApplyBuildRule() {
  for (int i = 0; i < TABLEAU; ++i) Pile(i)->pickUpRule = fullBuilds ? PICKUP_WHOLE_RUN : PICKUP_ANY_RUN;
}

void Canfield::CreateHands() {
  CreatePiles();
  ApplyBuildRule();
  PlaceResetButton(75, 445);
}

void Canfield::StartPlay() {
  FillReserve(thirteen ? 13 : 10);
  // The card dealt to the first foundation already counts, so the score starts at 1 and reaches 52
  // when all cards are up.
  score = 1;
  TakeBaseRankFrom(FIRST_FOUNDATION);
  RefreshStockFromDeck();
  MarkTime(true);
  redeals = 0;
}

void Canfield::Undo() {
  // A stock reset that was taken back is fully handled here, so the ordinary undo must not run as
  // well and take back a second step.
  if (UndoStockReset(WASTE))
    --redeals;
  else
    Solitaire_Game::Undo();
}

void Canfield::RefreshHands() {
  const bool wasThirteen = thirteen;
  const bool wasWinnable = winnableDeals;
  Solitaire_Game::RefreshHands();
  if (!IsUndoUnavailable()) return;
  // Reserve size and winnable deals affect how the cards are laid, so changing them needs a new
  // deal. The build option affects only what may be picked up and can be applied to the piles in
  // place.
  if (wasThirteen != thirteen || wasWinnable != winnableDeals)
    Solitaire_Game::RestartDeal();
  else
    ApplyBuildRule();
}

void Canfield::ShowStockResetButton() {
  if (resetButton && Pile(WASTE)->Size() > 0) resetButton->Show();
}

bool Canfield::IsUsefulMove(const SolCard* card, int index) const {
  // Moving a bottom card empties the pile, which the reserve then refills.
  if (index == 0) return true;
  return UncoversSomething(card, index, FIRST_FOUNDATION, PILES - 1);
}

bool Canfield::HasMovesLeft() {
  if (StockCardsLeft() > 0 && StockHasPlayableCard()) return true;
  const SolHand* waste = Pile(WASTE);
  // The resets are unlimited: with two cards between stock and waste, a
  // pass after a reset brings up other cards than this one.
  if (waste->Size() + StockCardsLeft() >= 2) return true;
  const int lastFoundation = PILES - 1;
  for (int i = 0; i < TABLEAU; ++i)
    if (FitsAnyOf(Pile(i)->GetTopCard(), FIRST_FOUNDATION, lastFoundation)) return true;
  for (int i = 0; i < TABLEAU; ++i) {
    const SolHand* column = Pile(i);
    const SolCard* top = column->GetTopCard();
    if (!top) continue;
    for (int j = 0; j < TABLEAU; ++j) {
      const SolHand* other = Pile(j);
      // Column i has a top card here, so an empty pile is always another one, and that card can
      // move to it.
      if (other->IsEmpty()) return true;
      if (j == i) continue;
      // The search looks in the other pile for a card that may follow this column's top. Such a
      // card counts if it lies on top or starts a movable run, and if moving it is useful by
      // IsUsefulMove. Without that last test, shifting a run back and forth between two piles
      // would keep a lost game alive.
      if (HasCardUnder(other, 25 - column->Size(), [this, column, other, top](const SolCard* c, int k, int above) {
            return column->Follows(top, c) && (above == 0 || other->IsMovableRun(c)) && IsUsefulMove(c, k);
          }))
        return true;
    }
  }
  if (FitsAnyOf(Pile(RESERVE)->GetTopCard(), FIRST_FOUNDATION, lastFoundation)) return true;
  const SolCard* wasteTop = waste->GetTopCard();
  if (FitsAnyOf(wasteTop, FIRST_FOUNDATION, lastFoundation)) return true;
  for (int i = 0; wasteTop && i < TABLEAU; ++i) {
    const SolHand* column = Pile(i);
    if (column->IsEmpty() || column->Follows(column->GetTopCard(), wasteTop)) return true;
  }
  return false;
}

void Canfield::SaveCounters(std::vector<uint8_t>& counters) {
  // RestoreCounters reads the same slots: 0 holds the base rank, 1 the resets. Both are stored as
  // single bytes.
  counters[0] = static_cast<uint8_t>(BaseRank());
  counters[1] = static_cast<uint8_t>(redeals);
}

void Canfield::RestoreCounters(const std::vector<uint8_t>& counters) {
  SetBaseRank(counters[0]);
  redeals = counters[1];
}

void Canfield::AfterRestore() {
  // With the stock empty and cards on the waste, a restored game needs the reset button shown
  // again.
  if (StockCardsLeft() == 0 && Pile(WASTE)->Size() > 0 && resetButton) resetButton->Show();
}

}  // namespace sol
