/*
 * Runs a two-deck game in which the first card on a foundation fixes the base rank and frees both
 * the reserve and moves between columns. TerraceHand holds the pile rules: CanAccept asks
 * Terrace::FoundationsEmpty, AddCard sets the base rank, and RemoveCard has an emptied column
 * start RefillEmptyColumns. AddCard and RemoveCard skip this extra work during undo, when the
 * cards are only going back.
 */
#include "Card/solitaire/room/terrace.h"

#include "Card/cardfaceindex.h"
#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/room/solwidgets.h"

namespace sol {

namespace {

// A column's first cards lie 20 pixels apart, the rest closer, still
// showing each card's index (Card/cardfaceindex.h): a full column of
// thirteen ends above the menu bar along the window's foot.
constexpr int kWideStep = 20;
constexpr int kCloseStep = cardface::FAN_STRIP_HEIGHT;
constexpr int kWideCards = 3;  // cards laid 20 pixels apart
constexpr int kFullColumn = 13;

}  // namespace

void TerraceHand::SetUpHand(int index) {
  if (index < Terrace::TABLEAU) {
    SetUp(index, {SOL_TABLEAU, 42 + 80 * index, 253, FAN_DOWN, true, 15, SEQ_DOWN_OTHER_COLOUR, EMPTY_ANY,
                  LEAVE_ANYWHERE, PICKUP_TOP, true, false});
  } else if (index == Terrace::FLIP) {
    SetUp(index, {SOL_FLIP, 103, 20, FAN_NONE, false, 104, SEQ_ALWAYS, EMPTY_ANY, LEAVE_ANYWHERE, PICKUP_TOP, true, true});
  } else if (index == Terrace::RESERVE) {
    // The terrace lies fanned with no outline under it.
    Place(index, SOL_RESERVE, 200, 20, FAN_RIGHT, true);
    SetRules(Terrace::RESERVE_CARDS, SEQ_NEVER, EMPTY_ANY, PICKUP_TOP, LEAVE_ANYWHERE);
    doublePriority = false;
    CreateOutlineViews(false, false);
  } else {
    // Four foundations left of the middle, four right of it.
    constexpr int kX[] = {42, 122, 202, 282, 442, 522, 602, 682};
    SetUp(index, {SOL_FOUNDATION, kX[index - Terrace::FIRST_FOUNDATION], 137, FAN_NONE, false, 13, SEQ_UP_OTHER_COLOUR,
                  EMPTY_RANK, LEAVE_NEVER, PICKUP_TOP, true, true});
  }
}

bool TerraceHand::CanAccept(SolCard* card) {
  if (!card) return false;
  const auto* game = dynamic_cast<const Terrace*>(solGame);
  const SolHand* from = card->pile;
  // Without a Terrace game the foundations count as empty, the stricter answer: it bars moves
  // between columns and plays from the reserve.
  const bool waiting = !game || game->FoundationsEmpty();
  if (from && from->GetKind() == SOL_TABLEAU && m_nKind == SOL_TABLEAU && waiting) return false;
  if (from && from->GetKind() == SOL_RESERVE) {
    // A reserve card must be the top one and can go only to a foundation, and the next test bars
    // even that until another pile has supplied the first foundation card.
    if (m_nKind == SOL_FLIP || m_nKind == SOL_TABLEAU || from->GetTopCard() != card) return false;
    if (m_nKind == SOL_FOUNDATION && waiting) return false;
  }
  return SolTwoDeckHand::CanAccept(card);
}

void TerraceHand::AddCard(SolCard* card) {
  // CreateHands sets the rank to 0, so only the first foundation card of a deal gets here; later
  // ones find a rank already fixed.
  if (card && solGame && !solGame->undoing && m_nKind == SOL_FOUNDATION && emptyRank == 0)
    SetFoundationBaseRank(card);
  SolTwoDeckHand::AddCard(card);
}

void TerraceHand::RemoveCard(SolCard* card) {
  SolTwoDeckHand::RemoveCard(card);
  auto* game = dynamic_cast<Terrace*>(solGame);
  // The size is read after the base class has removed the card, so it is zero exactly when the
  // last card has left the column.
  if (!game || game->undoing || game->dealing || m_nKind != SOL_TABLEAU || Size() > 0) return;
  game->RefillEmptyColumns();
}

void TerraceHand::AdvanceFan() {
  if (m_nFanDirection == FAN_DOWN)
    m_nNextY += Size() <= kWideCards ? kWideStep : kCloseStep;
  else
    SolTwoDeckHand::AdvanceFan();
}

void TerraceHand::BackUpFan() {
  // The test is < here but <= in AdvanceFan. If each runs after the size has changed, the third
  // card is size 3 going on and size 2 coming off; both give 20, and the next position returns to
  // where it was.
  if (m_nFanDirection == FAN_DOWN)
    m_nNextY -= Size() < kWideCards ? kWideStep : kCloseStep;
  else
    SolTwoDeckHand::BackUpFan();
}

Terrace::Terrace() : SolTwoDeckGame(PILES) { refillFlip = FLIP; }

SolFamilyHand* Terrace::MakeHand(int index) {
  auto* hand = new TerraceHand;
  hand->SetUpHand(index);
  return hand;
}

void Terrace::CreateHands() {
  SolTwoDeckGame::CreateHands();
  // Each deal's first foundation card chooses its base rank afresh.
  SetBaseRank(0);
  refillSteps.clear();
}

void Terrace::PlaceButtons() {
  if (newGameButton) newGameButton->MoveTo(657, 61);
  if (undoButton) undoButton->MoveTo(557, 61);
}

int Terrace::GetNextDealHand(int index) {
  // The reserve is dealt to repeatedly until it holds 11 cards; then columns 0, 1 and 2 take one
  // each and IsDealDone stops the deal after 14 cards.
  if (index != RESERVE) return index + 1;
  return Pile(RESERVE)->Size() < RESERVE_CARDS ? RESERVE : 0;
}

bool Terrace::FoundationsEmpty() const {
  for (int i = FIRST_FOUNDATION; i < PILES; ++i)
    if (!Pile(i)->IsEmpty()) return false;
  return true;
}

void Terrace::RefillEmptyColumns() {
  // All the columns are checked, not just the one that was emptied, so the first refill also
  // reaches columns 3 to 8, which the deal leaves bare.
  for (int i = 0; i < TABLEAU; ++i) {
    SolHand* column = Pile(i);
    if (!column->IsEmpty()) continue;
    Refill(column);
    NoteRefill(column);
  }
}

bool Terrace::Takes(const SolHand* pile, const SolCard* card) const {
  if (!card || !pile || pile->Size() >= pile->capacity) return false;
  return Fits(card, pile);
}

bool Terrace::HasMovesLeft() {
  if (StockCardsLeft() > 0) return true;
  auto toFoundation = [this](const SolCard* card) {
    for (int f = FIRST_FOUNDATION; card && f < PILES; ++f) {
      const SolHand* foundation = Pile(f);
      // An empty foundation wants the base rank itself (none before the
      // first foundation card).
      if (foundation->IsEmpty() ? card->GetRank() == foundation->emptyRank : Takes(foundation, card)) return true;
    }
    return false;
  };
  for (int i = 0; i <= FLIP; ++i)
    if (toFoundation(Pile(i)->GetTopCard())) return true;
  if (toFoundation(Pile(RESERVE)->GetTopCard())) return true;
  // The reserve is left out because CanAccept bars it from the columns. A move to an empty column
  // is not counted either.
  for (int i = 0; i <= FLIP; ++i) {
    const SolCard* card = Pile(i)->GetTopCard();
    for (int j = 0; card && j < TABLEAU; ++j) {
      const SolHand* column = Pile(j);
      if (j != i && column->Size() >= 1 && column->Size() < kFullColumn && column->Follows(column->GetTopCard(), card))
        return true;
    }
  }
  return false;
}

}  // namespace sol
