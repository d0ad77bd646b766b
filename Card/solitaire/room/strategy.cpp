/*
 * Deals the aces to four foundations, then feeds the other 48 cards one at a time through a
 * current-card pile onto the columns, and opens the foundations once that supply is gone.
 * CardsToPlace is the switch between the two phases, and both CanAccept and HasMovesLeft ask it.
 * The supply drives itself: taking the current card away makes StrategyHand::RemoveCard call
 * TurnNextCard. PrepareDeck has to order the deck before the deal, and StartPlay turns the first
 * card after it.
 */
#include "Card/solitaire/room/strategy.h"

#include <vector>

#include "Card/oldcardcode.h"
#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/room/solwidgets.h"
#include "kivlib/kivview.h"

namespace sol {

namespace {

constexpr int kColumnX[] = {78, 159, 241, 322, 404, 485, 567, 648};
constexpr int kFoundationX[] = {92, 182, 474, 566};
constexpr int kAce = 1;
// The deal lays the deck's last card first: spades, clubs, diamonds, hearts.
constexpr int kAceOrder[] = {3, 2, 1, 0};

Strategy* Game() { return dynamic_cast<Strategy*>(solGame); }

}  // namespace

void StrategyHand::SetUpHand(int index) {
  doublePriority = false;
  if (index < Strategy::COLUMNS) {
    Place(index, SOL_TABLEAU, kColumnX[index], 10, FAN_DOWN, true);
    SetRules(13, SEQ_ALWAYS, EMPTY_ANY, PICKUP_TOP, LEAVE_TO_FOUNDATIONS);
    SetDeal(0, 0);
    CreateOutlineViews(false, true);
  } else if (index == Strategy::CURRENT) {
    Place(index, SOL_FLIP, 365, 395, FAN_DOWN, false);
    SetRules(1, SEQ_ALWAYS, EMPTY_ANY, PICKUP_TOP, LEAVE_ANYWHERE);
    SetDeal(0, 0);
    CreateOutlineViews(false, true);
  } else {
    Place(index, SOL_FOUNDATION, kFoundationX[index - Strategy::FIRST_FOUNDATION], 393, FAN_DOWN, false);
    SetRules(13, SEQ_UP_SAME_SUIT, EMPTY_ANY, PICKUP_TOP, LEAVE_NEVER);
    SetDeal(0, 1);
    CreateOutlineViews(true, true);
  }
}

bool StrategyHand::CanAccept(SolCard* card) {
  Strategy* game = Game();
  // While cards remain, a card laid on a column stays there: the foundations refuse it and so do
  // the other columns. Afterwards only the ordinary pile rules apply.
  if (game && card && game->CardsToPlace()) {
    if (m_nKind == SOL_FOUNDATION) return false;
    if (m_nKind == SOL_TABLEAU && card->pile && card->pile->GetKind() == SOL_TABLEAU) return false;
  }
  return SolFamilyHand::CanAccept(card);
}

void StrategyHand::RemoveCard(SolCard* card) {
  SolFamilyHand::RemoveCard(card);
  Strategy* game = Game();
  // The base class removes the card first, so IsEmpty sees the pile without it. Undo is excluded
  // because taking a card back would otherwise turn another one from the stock.
  if (game && !game->undoing && !game->dealing && m_nIndex == Strategy::CURRENT && IsEmpty()) game->TurnNextCard();
}

SolFamilyHand* Strategy::MakeHand(int index) {
  auto* hand = new StrategyHand;
  hand->SetUpHand(index);
  return hand;
}

void Strategy::ApplyOptions() {
  sixColumns = IsOptionSet(0);
  cardsPerDraw = 1;
  stockCardCount = 48;
}

void Strategy::PlaceButtons() {
  if (newGameButton) newGameButton->MoveTo(700, 527);
  if (undoButton) undoButton->MoveTo(17, 527);
}

void Strategy::CreateHands() {
  CreatePiles();
  for (int i = 6; i < COLUMNS; ++i) {
    SolHand* column = Pile(i);
    // Both settings are written out, so columns 6 and 7 come back into use when the option is off.
    column->emptyRule = sixColumns ? EMPTY_NOTHING : EMPTY_ANY;
    if (column->outlineView) {
      if (sixColumns)
        column->outlineView->Hide();
      else
        column->outlineView->Show();
    }
  }
}

void Strategy::PrepareDeck() {
  std::vector<uint8_t> codes;
  for (int i = 0; i < deck->Size(); ++i) {
    const SolCard* card = deck->GetCard(i);
    if (card->GetRank() != kAce) codes.push_back(card->GetPackedCode());
  }
  // The other cards keep their order in places 0 to 47 and the aces fill 48 to 51, with suit 0 at
  // 51 to be dealt first.
  for (int suit : kAceOrder) codes.push_back(PackCard(kAce, suit));
  for (int i = 0; i < deck->Size() && i < static_cast<int>(codes.size()); ++i)
    deck->GetCard(i)->SetPackedCode(codes[static_cast<size_t>(i)]);
  // The four aces already count towards the 52 that wins.
  score = 4;
}

bool Strategy::CardsToPlace() const { return StockCardsLeft() > 0 || !Pile(CURRENT)->IsEmpty(); }

void Strategy::TurnNextCard() {
  if (!stock || stock->GetCardCount() <= 0) return;
  stock->DrawCards();
}

void Strategy::StartPlay() {
  if (stock) {
    stock->SetCardCount(deck->GetTop() + 1);
    // With dealing set, RemoveCard turns no further card while the first one is being drawn.
    dealing = true;
    stock->DrawCards();
    SolHand* current = Pile(CURRENT);
    if (SolCard* card = current->GetTopCard()) {
      card->MoveTo(current->m_nNextX, current->m_nNextY);
      card->ShowFace();
    }
    stock->Refresh();
  }
  dealing = false;
  MarkTime(true);
}

void Strategy::RefreshHands() {
  const bool wasSixColumns = sixColumns;
  Solitaire_Game::RefreshHands();
  if (IsUndoUnavailable() && wasSixColumns != sixColumns) Solitaire_Game::RestartDeal();
}

bool Strategy::HasMovesLeft() {
  if (CardsToPlace()) return true;
  for (int i = 0; i <= CURRENT; ++i) {
    // The current-card pile is empty by now, so only column tops can match: a five counts when the
    // four of its suit tops a foundation.
    const SolCard* top = Pile(i)->GetTopCard();
    for (int f = FIRST_FOUNDATION; top && f < PILES; ++f) {
      const SolCard* base = Pile(f)->GetTopCard();
      if (base && base->GetSuit() == top->GetSuit() && base->GetRank() + 1 == top->GetRank()) return true;
    }
  }
  return false;
}

}  // namespace sol
