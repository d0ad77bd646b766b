/*
 * Describes three games that share one pattern: columns, single-card cells and foundations, pushed
 * in the order that the index constants in the header expect. The dealing methods pick the next
 * pile from how full certain piles are, and the deal ends when the pile due to get the 52nd card
 * has it. No separate count of dealt cards is kept here.
 */
#include "Card/solitaire/room/freecell.h"

#include "Card/solitaire/room/solwidgets.h"

namespace sol {

// ---------------------------------------------------------------------------
void FreeCell::ApplyOptions() { winnableDeals = IsOptionSet(0); }

std::vector<OpenPileSpec> FreeCell::Layout() {
  static constexpr int kColumnX[] = {85, 163, 241, 319, 398, 476, 555, 633};
  std::vector<OpenPileSpec> piles;
  // Columns become piles 0 to 7, cells 8 to 11 and foundations 12 to 15; changing the order would
  // break those indexes.
  for (int x : kColumnX) piles.push_back(OpenColumn(x, 115, 18, SEQ_DOWN_OTHER_COLOUR, EMPTY_ANY));
  for (int i = 0; i < 4; ++i) piles.push_back(OpenCell(kColumnX[i], 3, true));
  for (int i = 4; i < 8; ++i) piles.push_back(OpenFoundation(kColumnX[i], 3));
  return piles;
}

// Six rounds of eight make 48 cards and the last four go to columns 0 to 3, so column 3 gets the
// final one.
bool FreeCell::IsDealDone(SolHand*) { return GetHand(3)->Size() == 7 && GetHand(7)->Size() == 6; }

// ---------------------------------------------------------------------------
void SeaHaven::ApplyOptions() { winnableDeals = IsOptionSet(0); }

std::vector<OpenPileSpec> SeaHaven::Layout() {
  static constexpr int kColumnX[] = {10, 88, 166, 244, 323, 401, 480, 558, 636, 714};
  std::vector<OpenPileSpec> piles;
  for (int x : kColumnX) piles.push_back(OpenColumn(x, 130, 18, SEQ_DOWN_SAME_SUIT, EMPTY_KING));
  for (int i = 3; i < 7; ++i) piles.push_back(OpenCell(kColumnX[i], 10, true));
  for (int i : {0, 1, 8, 9}) piles.push_back(OpenFoundation(kColumnX[i], 10));
  return piles;
}

int SeaHaven::GetNextDealHand(int index) {
  // Ten columns of five take 50 cards; the last two go to the first and second cells.
  if (GetHand(COLUMNS - 1)->Size() < 5) return index >= COLUMNS - 1 ? 0 : index + 1;
  return GetHand(FIRST_CELL)->Size() == 0 ? FIRST_CELL : FIRST_CELL + 1;
}

bool SeaHaven::IsDealDone(SolHand*) { return GetHand(FIRST_CELL + 1)->Size() > 0; }

// ---------------------------------------------------------------------------
void Eight::ApplyOptions() {
  onlyKings = IsOptionSet(0);
  fourToReserves = IsOptionSet(1);
  winnableDeals = IsOptionSet(2);
}

void Eight::PlaceButtons() {
  if (newGameButton) newGameButton->MoveTo(700, 527);
  if (undoButton) undoButton->MoveTo(17, 527);
}

std::vector<OpenPileSpec> Eight::Layout() {
  std::vector<OpenPileSpec> piles;
  for (int i = 0; i < 8; ++i) piles.push_back(OpenColumn(20 + 85 * i, 5, 11, SEQ_DOWN_SAME_SUIT, EMPTY_ANY));
  for (int i = 0; i < 8; ++i) piles.push_back(OpenCell(20 + 85 * i, 425, false));
  AddFoundationColumn(piles, 711, std::array{21, 147, 273, 399});
  return piles;
}

void Eight::ApplyRuleOptions() {
  // Layout gives every column EMPTY_ANY; this sets the chosen rule on the piles already made.
  for (int i = 0; i < COLUMNS; ++i)
    if (SolHand* column = GetHand(i)) column->emptyRule = onlyKings ? EMPTY_KING : EMPTY_ANY;
}

int Eight::GetNextDealHand(int index) {
  // With fourToReserves set, the columns stop at 8 * 6 = 48 cards. Index 7 then leads to reserve
  // 8, and the deal runs on to reserve 11.
  if (!fourToReserves || GetHand(COLUMNS - 1)->Size() < 6) return index >= COLUMNS - 1 ? 0 : index + 1;
  return index < FIRST_RESERVE ? FIRST_RESERVE : index + 1;
}

bool Eight::IsDealDone(SolHand*) {
  if (fourToReserves) return GetHand(FIRST_RESERVE + 3)->Size() > 0;
  return GetHand(3)->Size() == 7 && GetHand(7)->Size() == 6;
}

}  // namespace sol
