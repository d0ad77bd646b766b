/*
 * Runs a game where one face-up card at a time travels to the pile of its rank, round twelve clock
 * piles, a kings pile and a centre. ClockHand::AddCard draws the next stock card when a king is
 * placed, and RemoveCard controls whether the card beneath turns up. After each move, AfterMove
 * clears cards that lie on their own pile and counts them. The score thus counts cards gone from
 * the table, not kings.
 */
#include "Card/solitaire/room/clock.h"

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/room/solwidgets.h"
#include "kivlib/kivview.h"

namespace sol {

namespace {

constexpr int kPileX[] = {462, 554, 596, 553, 462, 362, 262, 170, 128, 171, 262, 362};
constexpr int kPileY[] = {25, 98, 226, 354, 427, 448, 427, 354, 226, 98, 25, 2};
constexpr int kFaceX = 139;
constexpr int kFaceY = 22;

}  // namespace

bool ClockHand::CanAccept(SolCard* card) {
  // A king on the kings pile stays there. The rank test covers that pile too, as its index 12
  // gives 12 + 1 = 13.
  if (!card || (card->pile && card->pile->GetIndex() == Clock::KINGS)) return false;
  return card->GetRank() == m_nIndex + 1;
}

void ClockHand::AddCard(SolCard* card) {
  Solitaire_Game* game = solGame;
  if (card && game && m_nIndex == Clock::KINGS && !game->dealing) {
    // The king leaves the centre before the stock draws, because the drawn card lands in the
    // centre. It is added to the kings pile only afterwards.
    if (SolHand* centre = game->GetHand(Clock::CENTRE); centre && card->pile == centre) centre->RemoveCard(card);
    if (game->stock && game->stock->GetCardCount() > 0) {
      game->stock->DrawCards();
      game->stock->Refresh();
    }
  }
  SolHand::AddCard(card);
  // A card laid on an empty pile is the one card in play: it stays face
  // up, so that on its own pile it can leave.
  if (card && game && !game->dealing && !game->undoing) card->ShowFace();
}

void ClockHand::RemoveCard(SolCard* card) {
  if (!card) return;
  if ((solGame && solGame->undoing) || card->GetRank() == m_nIndex + 1) {
    SolHand::RemoveCard(card);
    return;
  }
  // A card of another rank is merely passing through, so the pile's next card must stay hidden
  // until a card of the pile's own rank leaves.
  Delete(card);
  if (m_bSpread) BackUpFan();
  if (SolCard* top = GetTopCard(); top && m_nIndex != Clock::CENTRE) top->ShowBack();
  RefreshTop(-1);
}

Clock::~Clock() {
  if (clockFace) clockFace->Hide();
  delete clockFace;
}

std::vector<OpenPileSpec> Clock::Layout() {
  std::vector<OpenPileSpec> piles;
  for (int i = 0; i < CLOCK_PILES; ++i) {
    OpenPileSpec pile = OpenCell(kPileX[i], kPileY[i], false);
    pile.kind = SOL_TABLEAU;
    pile.capacity = 13;
    pile.faceDown = 4;
    pile.target = true;
    piles.push_back(pile);
  }
  OpenPileSpec kings = OpenColumn(695, 385, 4, SEQ_NEVER, EMPTY_KING);
  kings.kind = SOL_WASTE;
  kings.leaveRule = LEAVE_NEVER;
  piles.push_back(kings);
  OpenPileSpec centre = OpenCell(417, 226, false);
  centre.kind = SOL_FLIP;
  centre.target = true;
  piles.push_back(centre);
  return piles;
}

void Clock::ApplyOptions() {
  winnableDeals = IsOptionSet(0);
  cardsPerDraw = 1;
  // Twelve piles of four and one centre card use 49 cards, leaving 3.
  stockCardCount = 3;
  if (undoButton) undoButton->Hide();
}

void Clock::PlaceButtons() {
  if (newGameButton) newGameButton->MoveTo(700, 527);
}

void Clock::CreateExtras() {
  if (!clockFace) {
    clockFace = new kivView;
    clockFace->SetView(FACE_VIEW);
    clockFace->InitAt(kFaceX, kFaceY, 1, -1);
  }
  clockFace->Show();
}

void Clock::RefreshHands() {
  StepGame::RefreshHands();
  if (undoButton) undoButton->Hide();
}

int Clock::FindTableauFor(SolCard* card) {
  for (int i = 0; i <= KINGS; ++i)
    if (GetHand(i)->CanAccept(card)) return i;
  return -1;
}

int Clock::GetNextDealHand(int index) {
  if (index < CLOCK_PILES - 1) return index + 1;
  // The deal goes round piles 0 to 11 until the last one holds four cards; the next card then goes
  // to the centre, which ends the deal.
  return GetHand(CLOCK_PILES - 1)->Size() > 3 ? CENTRE : 0;
}

void Clock::StartPlay() {
  MarkTime(true);
  if (stock) stock->Refresh();
}

void Clock::RemoveMatched(int pile) {
  SolHand* hand = GetHand(pile);
  SolCard* card = hand ? hand->GetTopCard() : nullptr;
  if (!card) return;
  // The undo record is pushed before the card loses its pile and hand index, while its old place
  // is still known.
  card->PushUndoRecord();
  hand->RemoveCard(card);
  card->Hide();
  card->SetHandIndex(-1);
  card->pile = nullptr;
}

void Clock::AfterMove() {
  // A card uncovered on its own pile leaves at once too: it could not be
  // moved anywhere else.
  for (bool matched = true; matched;) {
    matched = false;
    for (int i = 0; i < CLOCK_PILES && !matched; ++i) {
      const SolCard* top = GetHand(i)->GetTopCard();
      if (top && top->IsFaceUp() && top->GetRank() == i + 1) {
        RemoveMatched(i);
        ++score;
        matched = true;
      }
    }
  }
  // The base step comes last so that it works with the final score.
  StepGame::AfterMove();
}

}  // namespace sol
