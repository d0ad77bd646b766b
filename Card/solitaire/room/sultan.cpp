#include "Card/solitaire/room/sultan.h"

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/room/solwidgets.h"

namespace sol {

namespace {

constexpr int kAce = 1;
constexpr int kKing = 13;
constexpr int kHearts = 3;

}  // namespace

void SultanHand::SetUpHand(int index) {
  constexpr int kRowY[] = {20, 135, 250, 365};
  if (index < Sultan::DIVAN) {
    SetUp(index, {SOL_TABLEAU, index < 4 ? 172 : 552, kRowY[index % 4], FAN_DOWN, true, 1, SEQ_ALWAYS, EMPTY_ANY,
                  LEAVE_TO_FOUNDATIONS, PICKUP_TOP, false, false});
  } else if (index == Sultan::FLIP) {
    SetUp(index, {SOL_FLIP, 57, 192, FAN_NONE, true, 104, SEQ_ALWAYS, EMPTY_ANY, LEAVE_ANYWHERE, PICKUP_TOP, true, true});
  } else if (index == Sultan::CENTRE) {
    SetUp(index, {SOL_FOUNDATION, 362, 188, FAN_DOWN, false, 1, SEQ_UP, EMPTY_ANY, LEAVE_NEVER, PICKUP_TOP, true, true});
  } else {
    // The square round the centre: three left, two above and below it,
    // three right.
    constexpr int kSquare[][2] = {{272, 64}, {272, 188}, {272, 312}, {362, 64}, {362, 312}, {452, 64}, {452, 188}, {452, 312}};
    const auto& at = kSquare[index - Sultan::FIRST_FOUNDATION];
    SetUp(index, {SOL_FOUNDATION, at[0], at[1], FAN_DOWN, false, 13, SEQ_UP_SAME_SUIT, EMPTY_ANY, LEAVE_NEVER,
                  PICKUP_TOP, true, true});
  }
}

Sultan::Sultan() : SolTwoDeckGame(PILES) {}

SolFamilyHand* Sultan::MakeHand(int index) {
  auto* hand = new SultanHand;
  hand->SetUpHand(index);
  return hand;
}

void Sultan::CreateHands() {
  SolTwoDeckGame::CreateHands();
  redeals = 0;
  PlaceResetButton(62, 411);
}

void Sultan::PrepareDeck() {
  // The last lifted is dealt first: kings of clubs, diamonds, spades and
  // hearts round the square twice, the ace of hearts below the centre and
  // the centre's king of hearts last.
  std::vector<std::pair<int, int>> cards;
  for (int suit : {3, 0, 2, 1}) cards.emplace_back(kKing, suit);
  cards.emplace_back(kAce, kHearts);
  for (int suit : {3, 0, 2, 1}) cards.emplace_back(kKing, suit);
  LiftToTop(cards);
  score = 9;
}

int Sultan::GetNextDealHand(int index) {
  if (index < CENTRE) return index + 1;
  if (index == CENTRE) return 0;
  return index - 1;
}

void Sultan::ShowStockResetButton() {
  if (resetButton && redeals < REDEALS && Pile(FLIP)->Size() > 0) resetButton->Show();
}

void Sultan::Undo() {
  if (UndoRedealOrMove(FLIP) && redeals > 0) {
    --redeals;
    ShowStockResetButton();
    UpdateRedealText();
  }
}

bool Sultan::HasMovesLeft() {
  const SolHand* flip = Pile(FLIP);
  // A redeal left is a move only while there is a flip pile to turn.
  if (StockCardsLeft() > 0 || (redeals < REDEALS && flip->Size() > 0)) return true;
  for (int i = 0; i <= FLIP; ++i) {
    const SolCard* card = Pile(i)->GetTopCard();
    for (int f = FIRST_FOUNDATION; card && f < PILES; ++f) {
      const SolHand* foundation = Pile(f);
      if (!foundation->IsEmpty() && foundation->Size() < foundation->capacity &&
          foundation->Follows(foundation->GetTopCard(), card))
        return true;
    }
  }
  if (flip->IsEmpty()) return false;
  return FirstEmpty(DIVAN) >= 0;
}

void Sultan::AfterRestore() {
  if (StockCardsLeft() > 0 || redeals >= REDEALS || Pile(FLIP)->IsEmpty())
    resetButton->Hide();
  else
    resetButton->Show();
}

}  // namespace sol
