/*
 * Sets up and deals a game built around one beak rank, whose cards start the foundations.
 * PrepareDeck settles that rank, from a searched deal, a replay or a random draw, and places its
 * cards at the end of the deck to be dealt first. StartPlay then takes the foundations' base rank
 * from the first card there, and PenguinHand uses the same card to limit what may fill an empty
 * column.
 */
#include "Card/solitaire/room/penguin.h"

#include <vector>

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solwidgets.h"
#include "Card/solitaire/solgamerecord.h"
#include "kivlib/platform/services.h"

namespace sol {

bool PenguinHand::CanAccept(SolCard* card) {
  auto* game = dynamic_cast<Penguin*>(solGame);
  if (game && card && game->GetVariantFlag(0) && m_nKind == SOL_TABLEAU && IsEmpty() && card->pile &&
      card->pile->GetKind() != SOL_FOUNDATION) {
    // The rank wraps below the ace: beak 5 asks for a 4, beak 1 for a king (13).
    const int beak = game->BeakRank();
    return card->GetRank() == (beak == 1 ? 13 : beak - 1);
  }
  return SolHand::CanAccept(card);
}

void Penguin::ApplyOptions() {
  fillingRestricted = IsOptionSet(0);
  fourthFirst = IsOptionSet(1);
  winnableDeals = IsOptionSet(2);
  replayingDeal = sameDeal;
}

void Penguin::PlaceButtons() {
  if (newGameButton) newGameButton->MoveTo(700, 527);
  if (undoButton) undoButton->MoveTo(17, 527);
}

bool Penguin::GetVariantFlag(int k) {
  if (k == 0) return fillingRestricted;
  if (k == 1) return fourthFirst;
  return winnableDeals;
}

std::vector<OpenPileSpec> Penguin::Layout() {
  std::vector<OpenPileSpec> piles;
  for (int i = 0; i < COLUMNS; ++i) {
    OpenPileSpec column = OpenColumn(127 + 79 * i, 5, 18, SEQ_DOWN_SAME_SUIT, EMPTY_ANY);
    column.wrap = true;
    column.pickUpRule = PICKUP_WHOLE_RUN;
    piles.push_back(column);
  }
  for (int i = 0; i < COLUMNS; ++i) piles.push_back(OpenCell(127 + 79 * i, 448, true));
  AddFoundationColumn(piles, 20, std::array{55, 168, 281, 394}, EMPTY_RANK, true);
  return piles;
}

void Penguin::PrepareDeck() {
  // searchApplied serves one deal only; dealSearched carries the fact on, so that a replay takes
  // this path again.
  const bool searched = searchApplied || (replayingDeal && dealSearched);
  searchApplied = false;
  dealSearched = searched;
  if (searched && deck->Size() >= 3) {
    // The search laid its three foundation cards at deck positions 2, 1
    // and 0 (dealt last); they go to the end, to be dealt first. A fourth
    // of their rank stays where the search put it.
    beakRank = static_cast<int8_t>(deck->GetCard(2)->GetRank());
    for (int i = 0; i < 3; ++i) {
      // Position 0 each time, since the deck closes up after the deletion. The card from position
      // 2 ends up last and is dealt first.
      SolCard* card = deck->GetCard(0);
      deck->Delete(card);
      deck->AddToEnd(card);
    }
    score = 3;
    return;
  }
  int rank = RandomNumber(13) + 1;
  // beakRank is -1 until a beak has been chosen; a replay without one falls back on the rank just
  // drawn.
  if (beakRank == -1) beakRank = static_cast<int8_t>(rank);
  if (replayingDeal)
    rank = beakRank;
  else
    beakRank = static_cast<int8_t>(rank);
  // The cards are collected before they are moved, so the deletions cannot upset the scan.
  std::vector<SolCard*> beak;
  for (int i = 0; i < deck->Size() && beak.size() < 4; ++i)
    if (deck->GetCard(i)->GetRank() == rank) beak.push_back(deck->GetCard(i));
  // Only three foundations are dealt to, so a fourth beak card moved here becomes the first card
  // of column 0.
  const size_t moved = fourthFirst ? 4 : 3;
  for (size_t i = 0; i < moved && i < beak.size(); ++i) {
    deck->Delete(beak[i]);
    deck->AddToEnd(beak[i]);
  }
  score = 3;
}

int Penguin::GetNextDealHand(int index) {
  // After foundation 16 the deal turns to the columns and circles them: 3 + 7 * 7 = 52.
  if (index == FIRST_FOUNDATION + 2 || index == COLUMNS - 1) return 0;
  return index + 1;
}

bool Penguin::IsDealDone(SolHand*) { return GetHand(COLUMNS - 1)->Size() == 7; }

int Penguin::BeakRank() {
  SolCard* first = GetHand(FIRST_FOUNDATION) ? GetHand(FIRST_FOUNDATION)->GetCard(0) : nullptr;
  return first ? first->GetRank() : 0;
}

void Penguin::StartPlay() {
  if (SolCard* first = GetHand(FIRST_FOUNDATION)->GetCard(0)) SolHand::SetFoundationBaseRank(first);
  MarkTime(true);
}

void Penguin::SaveCounters(SolGameRecord& record) {
  record.emptyRank = static_cast<int8_t>(FoundationBaseRank());
  record.beakRank = beakRank;
}

void Penguin::RestoreCounters(const SolGameRecord& record) {
  SetFoundationEmptyRank(record.emptyRank);
  beakRank = record.beakRank;
}

}  // namespace sol
