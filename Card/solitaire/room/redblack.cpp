/*
 * Runs a two-deck game of eight columns, a flip pile and eight foundations that start with their
 * aces. PrepareDeck puts the aces on top of the deck, and the deal order then carries them to the
 * foundations before the columns and the flip pile. The flag redealUsed ties the reset button,
 * undo, saved games and the search for moves together: it is set when the redeal is spent and
 * cleared when that is undone.
 */
#include "Card/solitaire/room/redblack.h"

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/room/solwidgets.h"

namespace sol {

namespace {

constexpr int kAce = 1;
constexpr int kFullColumn = 13;

}  // namespace

void RedBlackHand::SetUpHand(int index) {
  if (index < RedBlack::TABLEAU) {
    SetUp(index, {SOL_TABLEAU, 64 + 85 * index, 120, FAN_DOWN, true, 100, SEQ_DOWN_OTHER_COLOUR, EMPTY_ANY,
                  LEAVE_ANYWHERE, PICKUP_TOP, false, false});
    refills = true;
  } else if (index == RedBlack::FLIP) {
    SetUp(index, {SOL_FLIP, 100, 398, FAN_NONE, true, 100, SEQ_NEVER, EMPTY_ANY, LEAVE_ANYWHERE, PICKUP_TOP, false, true});
  } else {
    // Foundations start at index 9 and use the columns' spacing, so foundation 9 stands above
    // column 0.
    SetUp(index, {SOL_FOUNDATION, 64 + 85 * (index - RedBlack::FIRST_FOUNDATION), 5, FAN_NONE, false, 13,
                  SEQ_UP_OTHER_COLOUR, EMPTY_ACE, LEAVE_NEVER, PICKUP_TOP, false, true});
  }
  fanDown = 18;
}

RedBlack::RedBlack() : SolTwoDeckGame(PILES) { refillFlip = FLIP; }

SolFamilyHand* RedBlack::MakeHand(int index) {
  auto* hand = new RedBlackHand;
  hand->SetUpHand(index);
  return hand;
}

void RedBlack::CreateHands() {
  SolTwoDeckGame::CreateHands();
  redealUsed = false;
  refillSteps.clear();
  PlaceResetButton(10, 446);
}

void RedBlack::PrepareDeck() {
  // The last lifted is dealt first, to the rightmost foundation: the
  // foundations show clubs, diamonds, hearts, spades twice from the left.
  std::vector<std::pair<int, int>> aces;
  for (int pass = 0; pass < 2; ++pass)
    for (int suit : {1, 2, 3, 0}) aces.emplace_back(kAce, suit);
  LiftToTop(aces);
  // The eight aces count as already played to the foundations.
  score = 8;
}

// The deal starts at pile 16, goes down to 9, jumps to column 0 and runs up to the flip pile, 8,
// where IsDealDone ends it.
int RedBlack::GetNextDealHand(int index) {
  if (index < FIRST_FOUNDATION) return index + 1;
  if (index == FIRST_FOUNDATION) return 0;
  return index - 1;
}

void RedBlack::ShowStockResetButton() {
  if (resetButton && !redealUsed && Pile(FLIP)->Size() > 0) resetButton->Show();
}

void RedBlack::HideStockResetButton() {
  // Only the reset button's own click uses the redeal.
  if (countResetOnHide && !undoing) redealUsed = true;
  if (resetButton) resetButton->Hide();
}

void RedBlack::Undo() {
  // The redeal is given back only when UndoRedealOrMove returns true; the button is then shown
  // again if the flip pile has cards.
  if (UndoRedealOrMove(FLIP) && redealUsed) {
    redealUsed = false;
    ShowStockResetButton();
  }
}

bool RedBlack::HasMovesLeft() {
  const SolHand* flip = Pile(FLIP);
  // The unused redeal is a move only while there is a flip pile to turn.
  if (StockCardsLeft() > 0 || (!redealUsed && flip->Size() > 0)) return true;
  for (int i = 0; i <= FLIP; ++i) {
    const SolCard* card = Pile(i)->GetTopCard();
    for (int f = FIRST_FOUNDATION; card && f < PILES; ++f) {
      const SolHand* foundation = Pile(f);
      if (!foundation->IsEmpty() && foundation->Follows(foundation->GetTopCard(), card)) return true;
    }
  }
  for (int i = 0; i <= FLIP; ++i) {
    const SolCard* card = Pile(i)->GetTopCard();
    for (int j = 0; j < TABLEAU; ++j) {
      const SolHand* other = Pile(j);
      if (j == i) continue;
      if (!card) {
        // An empty pile offers a move only if some other column has more than one card; moving a
        // lone card would just empty its own column.
        if (other->Size() > 1) return true;
        continue;
      }
      // A column from king down to ace has 13 cards and can take no more.
      if (other->Size() >= 1 && other->Size() < kFullColumn && other->Follows(other->GetTopCard(), card)) return true;
    }
  }
  return false;
}

void RedBlack::AfterRestore() {
  if (StockCardsLeft() > 0 || redealUsed || Pile(FLIP)->IsEmpty())
    resetButton->Hide();
  else
    resetButton->Show();
}

}  // namespace sol
