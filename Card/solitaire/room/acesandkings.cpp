/*
 * Lays out the piles of a two-deck solitaire by index and adds its own rules to the shared
 * two-deck game. A hand judges the cards offered to it and reports when a column runs empty; the
 * game then draws from the stock through the flip pile to fill it. The score is recounted from the
 * foundations, because cards may move between them. Column refills are held back during a deal or
 * an undo, which move cards themselves.
 */
#include "Card/solitaire/room/acesandkings.h"

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solstock.h"

namespace sol {

void AcesKingsHand::SetUpHand(int index) {
  // The tests run upward through the index ranges, so their order matters. Positions count from
  // the start of each range: index 7 stands at x 1, index 11 at 403.
  if (index < AcesKings::TABLEAU) {
    SetUp(index, {SOL_TABLEAU, 403 + 98 * index, 380, FAN_DOWN, true, 1, SEQ_DOWN_SAME_SUIT, EMPTY_ANY, LEAVE_ANYWHERE,
                  PICKUP_TOP, false, false});
  } else if (index == AcesKings::FLIP) {
    SetUp(index, {SOL_FLIP, 143, 380, FAN_NONE, false, 104, SEQ_ALWAYS, EMPTY_ANY, LEAVE_ANYWHERE, PICKUP_TOP, true, true});
  } else if (index < AcesKings::FIRST_UP) {
    // The reserves lie fanned with no outline under them.
    Place(index, SOL_RESERVE, index == AcesKings::FIRST_RESERVE ? 31 : 423, 20, FAN_RIGHT, true);
    SetRules(AcesKings::RESERVE_CARDS, SEQ_NEVER, EMPTY_ANY, PICKUP_TOP, LEAVE_TO_FOUNDATIONS);
    doublePriority = false;
    CreateOutlineViews(false, false);
  } else if (index < AcesKings::FIRST_DOWN) {
    SetUp(index, {SOL_FOUNDATION, 1 + 98 * (index - AcesKings::FIRST_UP), 200, FAN_NONE, false, 13, SEQ_UP, EMPTY_ACE,
                  LEAVE_TO_FOUNDATIONS, PICKUP_TOP, false, true});
  } else {
    SetUp(index, {SOL_FOUNDATION, 403 + 98 * (index - AcesKings::FIRST_DOWN), 200, FAN_NONE, false, 13, SEQ_DOWN,
                  EMPTY_KING, LEAVE_TO_FOUNDATIONS, PICKUP_TOP, false, true});
  }
}

bool AcesKingsHand::CanAccept(SolCard* card) {
  if (!card) return false;
  const SolHand* from = card->pile;
  if (from && from->GetKind() == SOL_RESERVE) {
    if (from->GetTopCard() != card) return false;
    if (m_nKind == SOL_TABLEAU) {
      const auto* game = dynamic_cast<const AcesKings*>(solGame);
      // A reserve card may enter a column only if it is empty and the stock is spent. For other
      // targets the base class decides.
      return IsEmpty() && game && game->StockCardsLeft() == 0;
    }
  }
  return SolTwoDeckHand::CanAccept(card);
}

void AcesKingsHand::RemoveCard(SolCard* card) {
  SolTwoDeckHand::RemoveCard(card);
  auto* game = dynamic_cast<AcesKings*>(solGame);
  // Without the undoing and dealing tests, a column emptied by taking back a move would draw a
  // fresh card from the stock.
  if (!game || game->undoing || game->dealing || m_nKind != SOL_TABLEAU || Size() > 0) return;
  game->RefillFromStock(this);
}

AcesKings::AcesKings() : SolTwoDeckGame(PILES) {}

SolFamilyHand* AcesKings::MakeHand(int index) {
  auto* hand = new AcesKingsHand;
  hand->SetUpHand(index);
  return hand;
}

void AcesKings::CreateHands() {
  SolTwoDeckGame::CreateHands();
  refillSteps.clear();
}

int AcesKings::GetNextDealHand(int index) {
  // The reserves in turn until both hold thirteen, then a card to each
  // column.
  if (index != FIRST_RESERVE + 1) return index + 1;
  // The deal alternates between piles 5 and 6 until pile 6 holds thirteen, then gives one card
  // each to columns 0 to 3, where IsDealDone ends it.
  return Pile(index)->Size() < RESERVE_CARDS ? FIRST_RESERVE : 0;
}

void AcesKings::RefillFromStock(SolHand* emptied) {
  if (!emptied || StockCardsLeft() <= 0) return;
  DrawOneFromStock();
  SolHand* flip = Pile(FLIP);
  if (SolCard* top = flip->GetTopCard()) {
    emptied->AddCard(top);
    // Removing the card from the flip pile starts no further refill, since RemoveCard reacts only
    // to columns.
    flip->RemoveCard(top);
    NoteRefill(emptied);
  }
}

void AcesKings::Undo() {
  SolTwoDeckGame::Undo();
  // The base takes a card off the count whenever it leaves a foundation,
  // even for another foundation.
  score = FoundationCards();
}

int AcesKings::FoundationCards() const {
  int cards = 0;
  for (int i = FIRST_UP; i < PILES; ++i) cards += Pile(i)->Size();
  return cards;
}

bool AcesKings::HasMovesLeft() {
  if (StockCardsLeft() > 0) return true;
  // Covers the columns, the flip pile and both reserves in one run, indexes 0 to 6.
  for (int i = 0; i < FIRST_UP; ++i)
    if (FitsAnyOf(Pile(i)->GetTopCard(), FIRST_UP, PILES - 1)) return true;
  const bool waiting = !Pile(FLIP)->IsEmpty() || !Pile(FIRST_RESERVE)->IsEmpty() || !Pile(FIRST_RESERVE + 1)->IsEmpty();
  // With the stock spent, an empty column can take a card from the flip pile or a reserve.
  if (waiting && FirstEmpty(TABLEAU) >= 0) return true;
  // Last come moves from one foundation to another, tried in both directions.
  for (int i = FIRST_UP; i < FIRST_DOWN; ++i)
    if (FitsAnyOf(Pile(i)->GetTopCard(), FIRST_DOWN, PILES - 1)) return true;
  for (int i = FIRST_DOWN; i < PILES; ++i)
    if (FitsAnyOf(Pile(i)->GetTopCard(), FIRST_UP, FIRST_DOWN - 1)) return true;
  return false;
}

}  // namespace sol
