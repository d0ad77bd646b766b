/*
 * Builds the cross, waste and foundations, and bases the foundations on the rank of the first card
 * dealt to them. That rank is set when play starts, decides what an empty foundation takes, and
 * travels with a saved game. The move search uses the same foundation test for the cross and for
 * the waste.
 */
#include "Card/solitaire/room/fourseasons.h"

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/solgamerecord.h"

namespace sol {

bool FourSeasonsHand::CanAccept(SolCard* card) {
  if (!card) return false;
  // A card without a pile comes from the stock, so the waste refuses one that already lies on a
  // pile.
  const SolHand* from = card->pile;
  if (m_nKind == SOL_FLIP && from) return false;
  if (from && from->GetKind() == SOL_FLIP && from->GetTopCard() != card) return false;
  return SolHand::CanAccept(card);
}

std::vector<OpenPileSpec> FourSeasons::Layout() {
  static constexpr int kCross[][2] = {{501, 80}, {361, 220}, {501, 220}, {641, 220}, {501, 360}};
  static constexpr int kCorners[][2] = {{361, 80}, {641, 80}, {361, 360}, {641, 360}};
  std::vector<OpenPileSpec> piles;
  // The order of pushing fixes the pile indexes: cross 0 to 4, waste 5, foundations 6 to 9.
  for (const auto& at : kCross) {
    OpenPileSpec column = OpenColumn(at[0], at[1], 15, SEQ_DOWN, EMPTY_ANY);
    column.spread = false;
    column.wrap = true;
    piles.push_back(column);
  }
  OpenPileSpec waste = OpenCell(127, 171, false);
  waste.kind = SOL_FLIP;
  waste.capacity = 52;
  waste.wrap = true;
  waste.target = true;
  piles.push_back(waste);
  for (const auto& at : kCorners) {
    OpenPileSpec foundation = OpenFoundation(at[0], at[1]);
    foundation.emptyRule = EMPTY_RANK;
    foundation.wrap = true;
    piles.push_back(foundation);
  }
  return piles;
}

void FourSeasons::ApplyOptions() {
  winnableDeals = IsOptionSet(0);
  cardsPerDraw = 1;
  // Five cross cards and one foundation card leave 52 - 6 = 46.
  stockCardCount = 46;
}

void FourSeasons::StartPlay() {
  score = 1;
  // Needs the deal to be finished, because the base rank is read from the card on the first
  // foundation.
  SolHand::SetFoundationBaseRank(GetHand(FIRST_FOUNDATION)->GetTopCard());
  if (stock) stock->Refresh();
  MarkTime(true);
}

bool FourSeasons::FitsFoundation(const SolCard* card) {
  if (!card) return false;
  for (int f = FIRST_FOUNDATION; f < PILES; ++f) {
    const SolHand* foundation = GetHand(f);
    const SolCard* top = foundation->GetTopCard();
    if (top ? foundation->Follows(top, card) : card->GetRank() == foundation->emptyRank) return true;
  }
  return false;
}

bool FourSeasons::HasMovesLeft() {
  if (StockCardsLeft() > 0) return true;
  bool anEmpty = false;
  bool aFull = false;
  for (int i = 0; i < CROSS; ++i) {
    const SolHand* pile = GetHand(i);
    if (pile->IsEmpty()) {
      anEmpty = true;
      continue;
    }
    aFull = true;
    if (FitsFoundation(pile->GetTopCard())) return true;
  }
  // aFull only means that some cross pile holds a card; with an empty pile beside it, that card
  // can move there.
  if (anEmpty && aFull) return true;
  for (int i = 0; i < CROSS; ++i)
    for (int j = 0; j < CROSS; ++j)
      if (i != j && GetHand(j)->Follows(GetHand(j)->GetTopCard(), GetHand(i)->GetTopCard())) return true;
  const SolCard* wasteTop = GetHand(WASTE)->GetTopCard();
  if (!wasteTop) return false;
  if (FitsFoundation(wasteTop)) return true;
  for (int i = 0; i < CROSS; ++i) {
    const SolHand* pile = GetHand(i);
    if (pile->IsEmpty() || pile->Follows(pile->GetTopCard(), wasteTop)) return true;
  }
  return false;
}

// The rank is saved because a foundation that is still empty has no card to tell it from.
void FourSeasons::SaveCounters(SolGameRecord& record) { record.baseRank = static_cast<int8_t>(FoundationBaseRank()); }

void FourSeasons::RestoreCounters(const SolGameRecord& record) { SetFoundationEmptyRank(record.baseRank); }

}  // namespace sol
