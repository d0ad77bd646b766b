/*
 * Lays out and deals the beds and bouquet, and keeps bouquet cards in their fan places when an
 * undo returns one or a saved game is restored.
 */
#include "Card/solitaire/room/flowergarden.h"

#include "Card/solitaire/room/solcard.h"

namespace sol {

void FlowerHand::AddCard(SolCard* card) {
  SolHand::AddCard(card);
  if (!card || !solGame || !solGame->undoing || m_nKind != SOL_RESERVE) return;
  // Taken out first so that the scan doesn't meet the card itself. Between cards at x 110 and 150,
  // one at 130 gets place 1 and goes in after the first.
  Delete(card);
  int place = 0;
  while (place < Size() && GetCard(place)->GetX() < card->GetX()) ++place;
  if (place == 0)
    AddToFront(card);
  else
    AddAfter(GetCard(place - 1), card);
}

std::vector<OpenPileSpec> Flower::Layout() {
  std::vector<OpenPileSpec> piles;
  for (int x : {111, 197, 283, 370, 456, 542}) {
    OpenPileSpec bed = OpenColumn(x, 11, 14, SEQ_DOWN, EMPTY_ANY);
    bed.wrap = true;
    piles.push_back(bed);
  }
  piles.push_back({.kind = SOL_RESERVE, .x = BOUQUET_X, .y = 390, .fan = FAN_RIGHT, .capacity = 22,
                   .sequenceRule = SEQ_NEVER, .emptyRule = EMPTY_ANY});
  AddFoundationColumn(piles, 671, std::array{26, 145, 265, 385});
  return piles;
}

int Flower::GetNextDealHand(int index) {
  if (index == BOUQUET) return BOUQUET;
  // Beds and bouquet use up the deck either way: 30 + 22 cards, or 36 + 16 with sixteen set.
  if (index == BEDS - 1) return GetHand(BEDS - 1)->Size() == (sixteen ? 6 : 5) ? BOUQUET : 0;
  return index + 1;
}

bool Flower::IsDealDone(SolHand*) { return GetHand(BOUQUET)->Size() == (sixteen ? 16 : 22); }

void Flower::RestoreCounters(const SolGameRecord&) {
  // A bouquet card keeps its own place in the fan, gaps and all, so that an
  // undo lays it back there.
  SolHand* bouquet = GetHand(BOUQUET);
  for (int k = 0; k < bouquet->Size(); ++k) {
    SolCard* card = bouquet->GetCard(k);
    // A card kept at x 150 has place 40 / 20 = 2 and priorities 10 and 11, above place 1's 8 and
    // 9.
    const int place = card->keepX > BOUQUET_X ? (card->keepX - BOUQUET_X) / 20 : 0;
    card->keepPriority = 2 * place + 6;
    card->SetPriority(2 * place + 7);
  }
}

}  // namespace sol
