/*
 * Lays out the columns, the reserve cell and the foundations, and adapts their rules to the two
 * options. ApplyOptions reads the options into flags, ApplyRuleOptions writes them into the piles,
 * and CanAccept and HasMovesLeft follow the result.
 */
#include "Card/solitaire/room/eliminator.h"

#include "Card/solitaire/room/solcard.h"

namespace sol {

namespace {

constexpr int kWonScore = 52;
constexpr int kEmptyFoundationBonus = 10;

}  // namespace

bool EliminatorHand::CanAccept(SolCard* card) {
  if (m_nKind == SOL_RESERVE) {
    if (!solGame || !solGame->GetVariantFlag(1)) return false;
    // An empty cell takes any card but one already lying in it; an occupied cell falls through to
    // the general rules.
    if (IsEmpty()) return card && card->pile != this;
  }
  return SolHand::CanAccept(card);
}

std::vector<OpenPileSpec> Eliminator::Layout() {
  std::vector<OpenPileSpec> piles;
  for (int i = 0; i < COLUMNS; ++i) {
    OpenPileSpec column = OpenColumn(117 + 110 * i, 20, 13, SEQ_NEVER, EMPTY_NOTHING);
    column.leaveRule = LEAVE_TO_FOUNDATIONS;
    column.outline = false;
    piles.push_back(column);
  }
  OpenPileSpec cell = OpenCell(460, 365, false);
  cell.leaveRule = LEAVE_TO_FOUNDATIONS;
  piles.push_back(cell);
  for (int i = FIRST_FOUNDATION; i < PILES; ++i) {
    static constexpr int kRowY[] = {20, 146, 272, 398};
    // Two foundations share a row: piles 5 and 6 lie at 618 and 707 in the row at 20, piles 11 and
    // 12 in the row at 398.
    OpenPileSpec foundation = OpenDiscard(i % 2 == 1 ? 618 : 707, kRowY[(i - FIRST_FOUNDATION) / 2], SEQ_UP_OR_DOWN);
    foundation.wrap = true;
    piles.push_back(foundation);
  }
  return piles;
}

void Eliminator::ApplyOptions() {
  alternatingFoundations = IsOptionSet(0);
  oneCardReserve = IsOptionSet(1);
}

void Eliminator::ApplyRuleOptions() {
  for (int i = FIRST_FOUNDATION; i < PILES; ++i)
    GetHand(i)->sequenceRule = alternatingFoundations ? SEQ_UP_OR_DOWN_OTHER_COLOUR : SEQ_UP_OR_DOWN;
  GetHand(CELL)->emptyRule = oneCardReserve ? EMPTY_ANY : EMPTY_NOTHING;
  ShowOutline(CELL, oneCardReserve);
}

bool Eliminator::IsWon() {
  // A score above 52 already includes the bonus, so asking again does not add it twice: two empty
  // foundations turn 52 into 72.
  if (score > kWonScore) return true;
  if (score < kWonScore) return false;
  // Every card is up: each foundation left empty is worth a bonus.
  for (int i = FIRST_FOUNDATION; i < PILES; ++i)
    if (GetHand(i)->IsEmpty()) score += kEmptyFoundationBonus;
  return true;
}

bool Eliminator::HasMovesLeft() {
  if (oneCardReserve && GetHand(CELL)->IsEmpty()) return true;
  // The loop runs through the cell as well, because its card may also go to a foundation.
  for (int p = 0; p <= CELL; ++p) {
    const SolCard* card = GetHand(p)->GetTopCard();
    if (!card) continue;
    for (int f = FIRST_FOUNDATION; f < PILES; ++f) {
      const SolHand* foundation = GetHand(f);
      const SolCard* top = foundation->GetTopCard();
      if (!top) return true;
      if (foundation->sequenceRule == SEQ_UP_OR_DOWN_OTHER_COLOUR && !SolHand::IsOtherColour(top, card)) continue;
      if (foundation->IsStepUp(top, card) || foundation->IsStepDown(top, card)) return true;
    }
  }
  return false;
}

}  // namespace sol
