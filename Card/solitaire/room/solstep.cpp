#include "Card/solitaire/room/solstep.h"

#include <cstring>

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solroom.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/room/solwidgets.h"
#include "Card/solitaire/solsteprecord.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordstream.h"

namespace sol {

namespace {

constexpr int kFixedPriority = 1;
constexpr int kKing = 13;
constexpr int32_t kResetButtonView = 1030;

}  // namespace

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
  if (!resetButton->IsInitialised()) resetButton->InitAt(x, y, 1, -1);
  resetButton->MoveTo(x, y);
  resetButton->SetPriority(1);
  resetButton->Hide();
}

int StepGame::GetSnapshotSize() {
  const StepRecordLayout* layout = FindStepRecordLayout(GameId());
  return layout ? layout->size : 0;
}

void StepGame::SaveSnapshot(void* out) {
  if (!out) return;
  StepGameRecord record(GameId());
  for (size_t p = 0; p < hands.size(); ++p) {
    if (p < record.cards.size()) {
      std::vector<uint8_t>& slots = record.cards[p];
      for (size_t k = 0; k < slots.size(); ++k) {
        SolCard* card = hands[p]->GetCard(static_cast<int>(k));
        const int index = card ? deck->IndexOf(card) : -1;
        slots[k] = index >= 0 ? static_cast<uint8_t>(index) : SOL_NO_CARD;
      }
    }
    if (p < record.nextX.size()) {
      record.nextX[p] = hands[p]->m_nNextX;
      record.nextY[p] = hands[p]->m_nNextY;
    }
  }
  SaveCounters(record);
  SaveCommonSnapshot(record.common);
  RecordStream stream;
  record.Sync(stream);
  std::memcpy(out, stream.Bytes().data(), stream.Bytes().size());
}

void StepGame::RestoreSnapshot(void* in) {
  const int size = GetSnapshotSize();
  StepGameRecord record(GameId());
  if (!in || !ReadStepGameRecord(GameId(), static_cast<const uint8_t*>(in), static_cast<size_t>(size), record)) {
    // The room checks every record before it builds a game for it.
    Assert("false", __FILE__, __LINE__);
    return;
  }
  Solitaire_Game::RestoreSnapshot(in);
  RestoreCommonSnapshot(record.common);
  dealing = true;
  for (size_t p = 0; p < hands.size() && p < record.cards.size(); ++p) {
    SolHand* hand = hands[p];
    for (uint8_t slot : record.cards[p]) {
      if (slot == SOL_NO_CARD) break;
      SolCard* card = deck->GetCard(slot);
      const int x = card->GetX();
      const int y = card->GetY();
      const bool faceUp = card->IsFaceUp();
      hand->AddCard(card);
      // The card keeps the place and the side it was saved with.
      card->MoveTo(x, y);
      if (faceUp)
        card->ShowFace();
      else
        card->ShowBack();
    }
  }
  dealing = false;
  for (int i = 0; i < deck->Size(); ++i) {
    SolCard* card = deck->GetCard(i);
    if (IsFixed(card) && !card->pile) card->SetPriority(kFixedPriority);
  }
  for (size_t p = 0; p < hands.size() && p < record.nextX.size(); ++p) {
    hands[p]->m_nNextX = record.nextX[p];
    hands[p]->m_nNextY = record.nextY[p];
    hands[p]->RefreshTop(-1);
  }
  RestoreCounters(record);
  MarkTime(true);
  AfterRestore();
  if (kivScript* script = GetSolRoomScript()) {
    script->SetNextState(SOL_ROOM_PLAY);
    script->CueAfter(0);
  }
}

}  // namespace sol
