/*
 * Builds seven columns and four foundations and deals 52 cards into the columns. A column starts
 * with the other-suit rule; the option's rule is then written over it, when the piles are created
 * and again at a refresh before the first move. The deal runs from column to column until the last
 * one holds its 11 cards.
 */
#include "Card/solitaire/room/yukon.h"

#include "Card/solitaire/room/solcard.h"

namespace sol {

namespace {

constexpr int kFoundationY[] = {38, 151, 264, 377};

}  // namespace

void YukonHand::SetUpHand(int index) {
  if (index < Yukon::TABLEAU) {
    Place(index, SOL_TABLEAU, 67 + 82 * index, 6, FAN_DOWN, true);
    SetRules(Yukon::COLUMN_CAPACITY, SEQ_DOWN_OTHER_SUIT, EMPTY_KING, PICKUP_ANY, LEAVE_ANYWHERE);
    // Column 0 gets one card, column i gets i face down and 5 more: 1 + 6 + 7 + 8 + 9 + 10 + 11 =
    // 52.
    SetDeal(index, index == 0 ? 1 : 5);
    CreateOutlineViews(false, true);
    return;
  }
  Place(index, SOL_FOUNDATION, 703, kFoundationY[index - Yukon::FIRST_FOUNDATION], FAN_NONE, false);
  SetRules(13, SEQ_UP_SAME_SUIT, EMPTY_ACE, PICKUP_TOP, LEAVE_NEVER);
  SetDeal(0, 0);
  CreateOutlineViews(true, true);
}

SolFamilyHand* Yukon::MakeHand(int index) {
  auto* hand = new YukonHand;
  hand->SetUpHand(index);
  return hand;
}

void Yukon::ApplyOptions() { alternatingColours = IsOptionSet(0); }

void Yukon::ApplyColumnRule() {
  for (int i = 0; i < TABLEAU; ++i)
    if (SolHand* column = Pile(i)) column->sequenceRule = alternatingColours ? SEQ_DOWN_OTHER_COLOUR : SEQ_DOWN_OTHER_SUIT;
}

void Yukon::CreateHands() {
  CreatePiles();
  ApplyColumnRule();
}

bool Yukon::IsDealDone(SolHand* hand) { return hand && hand->GetIndex() == TABLEAU - 1 && hand->Size() == 11; }

int Yukon::GetNextDealHand(int index) {
  if (index < TABLEAU - 1) return index + 1;
  // A new round starts at the first column still short: at 1 once column 0 has its single card, at
  // 2 once column 1 has six. Shares grow to the right, so the sweep from there meets no full
  // column.
  for (int i = 0; i < TABLEAU; ++i) {
    const SolHand* column = Pile(i);
    if (column->Size() < column->m_nFaceDownCount + column->m_nDealCount) return i;
  }
  return TABLEAU - 1;
}

void Yukon::RefreshHands() {
  Solitaire_Game::RefreshHands();
  // Before the first move the option changes the rule of this deal.
  if (IsUndoUnavailable()) ApplyColumnRule();
}

int Yukon::FindTableauFor(SolCard* card) {
  return OtherColumnFor(card, TABLEAU);
}

bool Yukon::HasMovesLeft() {
  for (int i = 0; i < TABLEAU; ++i)
    if (FitsAnyOf(Pile(i)->GetTopCard(), FIRST_FOUNDATION, PILES - 1)) return true;
  // A face-up king counts for an empty column wherever it lies.
  return ColumnMoveLeft(TABLEAU, COLUMN_CAPACITY);
}

}  // namespace sol
