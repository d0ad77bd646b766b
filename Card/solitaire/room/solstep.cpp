/*
 * Gives the step games their shared table work: laying fixed cards, shielding them from clicks,
 * placing the reset button and rebuilding a table from a record. FixedCards() is the common
 * source; IsFixed looks a card up in it by rank and suit on each call, so a game's list has to
 * stay the same while its cards lie on the table.
 */
#include "Card/solitaire/room/solstep.h"

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solroom.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/room/solwidgets.h"
#include "Card/solitaire/solgamerecord.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"

namespace sol {

namespace {

constexpr int kFixedPriority = 1;
constexpr int kKing = 13;
constexpr int32_t kResetButtonView = 1030;

}  // namespace

// With step 4, a jack (11) gives 15 - 13 = 2 and a nine gives 13, the king that closes the pile.
// One subtraction is enough for steps up to 13. A missing foundation also gives 0, so callers can
// treat 0 as "takes nothing".
int NextStepRank(const SolHand* foundation, int step, int empty) {
  if (!foundation) return 0;
  const SolCard* top = foundation->GetTopCard();
  const int rank = top ? top->GetRank() : empty;
  if (rank == kKing) return 0;
  const int next = rank + step;
  return next > kKing ? next - kKing : next;
}

StepGame::~StepGame() { delete resetButton; }

bool StepGame::IsFixed(const SolCard* card) const {
  if (!card) return false;
  for (const FixedCard& fixed : FixedCards())
    if (card->GetRank() == fixed.rank && card->GetSuit() == fixed.oldSuit) return true;
  return false;
}

int StepGame::StockCardsLeft() const { return stock ? stock->GetCardCount() : 0; }

void StepGame::ShowOutline(int pile, bool shown) {
  SolHand* hand = GetHand(pile);
  if (!hand || !hand->outlineView) return;
  if (shown)
    hand->outlineView->Show();
  else
    hand->outlineView->Hide();
}

void StepGame::LayFixedCards() {
  for (const FixedCard& fixed : FixedCards()) {
    for (int i = 0; i < deck->Size(); ++i) {
      SolCard* card = deck->GetCard(i);
      if (card->GetRank() != fixed.rank || card->GetSuit() != fixed.oldSuit) continue;
      // The stock's DrawCards skips cards in play; without the flag it would deal this card a
      // second time.
      card->inPlay = true;
      card->MoveTo(fixed.x, fixed.y);
      card->SetPriority(kFixedPriority);
      card->ShowFace();
      if (SolHand* pile = GetHand(fixed.pile)) pile->AddCard(card);
    }
  }
  // No card is dealt: the deal goes on to the start of play.
  kivScript* room = GetSolRoomScript();
  if (room && room->GetChild()) room->GetChild()->SetNextState(3);
}

void StepGame::OnCardClick(SolCard* card, int x, int y) {
  if (!IsFixed(card)) Solitaire_Game::OnCardClick(card, x, y);
}

void StepGame::OnCardDoubleClick(SolCard* card, int x, int y) {
  if (!IsFixed(card)) Solitaire_Game::OnCardDoubleClick(card, x, y);
}

void StepGame::PlaceResetButton(int x, int y) {
  if (!resetButton) resetButton = new StockResetButton;
  resetButton->SetView(kResetButtonView);
  // InitAt runs once; on later calls MoveTo alone brings the button to its new place.
  if (!resetButton->IsInitialised()) resetButton->InitAt(x, y, 1, -1);
  resetButton->MoveTo(x, y);
  resetButton->SetPriority(1);
  resetButton->Hide();
}

void StepGame::RestoreSnapshot(void* in) {
  SolGameRecord record(GameId());
  if (!ReadRecord(in, record)) return;
  dealing = true;
  // Stops at the shorter of the two lists, so a record with more or fewer piles than the table
  // does not index past either. The dealing flag is up just while cards are laid.
  for (size_t p = 0; p < hands.size() && p < record.cards.size(); ++p) LayRestoredPile(hands[p], record.cards[p]);
  dealing = false;
  for (int i = 0; i < deck->Size(); ++i) {
    SolCard* card = deck->GetCard(i);
    // A fixed card outside the piles is not reached by the pile loop, so its priority is set again
    // here.
    if (IsFixed(card) && !card->pile) card->SetPriority(kFixedPriority);
  }
  RestoreRecordPositions(record);
  RestoreCounters(record);
  MarkTime(true);
  AfterRestore();
  CueAfterMove();
}

}  // namespace sol
