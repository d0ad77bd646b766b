#include "Card/solitaire/room/solgrid.h"

#include <cstring>

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solroom.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/solgridrecord.h"
#include "Card/solitaire/room/solwidgets.h"
#include "kivlib/kivroom.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordstream.h"
#include "shell/room.h"

namespace sol {

void GridHand::RemoveCard(SolCard* card) {
  OpenHand::RemoveCard(card);
  auto* game = dynamic_cast<GridGame*>(solGame);
  if (game && !game->undoing && !game->dealing && m_nIndex == game->NextPile()) game->OnNextCardLeft();
}

void GridGame::PrepareDeck() {
  kivScript* room = GetSolRoomScript();
  if (room && room->GetChild()) room->GetChild()->SetNextState(3);
}

void GridGame::TurnUpFirstCard() {
  dealing = true;
  if (stock) stock->DrawCards();
  SolHand* next = GetHand(NextPile());
  if (SolCard* card = next ? next->GetTopCard() : nullptr) {
    card->MoveTo(next->m_nNextX, next->m_nNextY);
    card->ShowFace();
    card->Show();
  }
  dealing = false;
}

void GridGame::StartPlay() {
  TurnUpFirstCard();
  if (stock) stock->Refresh();
  MarkTime(true);
}

void GridGame::EnableUndo(bool enable) {
  if (kivRoom* room = g_poCurRoom) room->EnableMenuItem(COMMAND_UNDO, enable);
  if (undoButton) undoButton->SetEnabled(enable);
}

void GridGame::AfterMove() {
  if (Room* room = GetCurrentRoom()) room->EnableSaveMenuItem(true);
  EnableUndo(!IsUndoUnavailable() && deck->moveCounter >= 1);
  if (!HasMovesLeft() && !gameOver) {
    MarkTime(false);
    gameOver = true;
    OnGridFull();
    if (kivScript* script = GetSolRoomScript()) {
      script->SetNextState(IsWon() && !winRecorded ? SOL_ROOM_WIN : SOL_ROOM_GAME_OVER);
      script->CueAfter(0);
    }
  }
  ShowHandScores();
  UpdateHighlights();
}

bool GridGame::HasMovesLeft() { return FirstEmptyCell() >= 0; }

int GridGame::FirstEmptyCell() {
  for (int i = 0; i < Cells(); ++i)
    if (GetHand(i)->Size() == 0) return i;
  return -1;
}

bool GridGame::OnNextPile(const SolCard* card) { return card && card->pile && card->pile == GetHand(NextPile()); }

bool GridGame::DiscardTakes(const SolCard* card) {
  SolHand* discard = GetHand(DiscardPile());
  return OnNextPile(card) && !noWastePile && discard && discard->Size() < discard->capacity;
}

void GridGame::ApplyRuleOptions() {
  SolHand* discard = GetHand(DiscardPile());
  if (!discard) return;
  discard->emptyRule = noWastePile ? EMPTY_NOTHING : EMPTY_ANY;
  if (!discard->outlineView) return;
  if (noWastePile)
    discard->outlineView->Hide();
  else
    discard->outlineView->Show();
}

int GridGame::GetSnapshotSize() {
  const GridRecordLayout* layout = FindGridRecordLayout(GameId());
  return layout ? layout->size : 0;
}

void GridGame::SaveSnapshot(void* out) {
  if (!out) return;
  GridRecord record(GameId());
  for (size_t p = 0; p < hands.size() && p < record.cards.size(); ++p) {
    std::vector<uint8_t>& slots = record.cards[p];
    for (size_t k = 0; k < slots.size(); ++k) {
      SolCard* card = hands[p]->GetCard(static_cast<int>(k));
      const int index = card ? deck->IndexOf(card) : -1;
      slots[k] = index >= 0 ? static_cast<uint8_t>(index) : SOL_NO_CARD;
    }
    record.nextX[p] = hands[p]->m_nNextX;
    record.nextY[p] = hands[p]->m_nNextY;
  }
  SaveExtras(record);
  SaveCommonSnapshot(record.common);
  RecordStream stream;
  record.Sync(stream);
  std::memcpy(out, stream.Bytes().data(), stream.Bytes().size());
}

void GridGame::RestoreSnapshot(void* in) {
  const int size = GetSnapshotSize();
  GridRecord record(GameId());
  if (!in || !ReadGridRecord(GameId(), static_cast<const uint8_t*>(in), static_cast<size_t>(size), record)) {
    // The room checks every record before it builds a game for it.
    Assert("false", __FILE__, __LINE__);
    return;
  }
  Solitaire_Game::RestoreSnapshot(in);
  RestoreCommonSnapshot(record.common);
  dealing = true;
  for (size_t p = 0; p < hands.size() && p < record.cards.size(); ++p) {
    for (uint8_t slot : record.cards[p]) {
      if (slot == SOL_NO_CARD) break;
      SolCard* card = deck->GetCard(slot);
      const int x = card->GetX();
      const int y = card->GetY();
      hands[p]->AddCard(card);
      // The card keeps the place it was saved at.
      card->MoveTo(x, y);
      card->ShowFace();
      card->Show();
    }
  }
  dealing = false;
  for (size_t p = 0; p < hands.size() && p < record.nextX.size(); ++p) {
    hands[p]->m_nNextX = record.nextX[p];
    hands[p]->m_nNextY = record.nextY[p];
    hands[p]->RefreshTop(-1);
  }
  ApplyRuleOptions();
  RestoreExtras(record);
  MarkTime(true);
  if (kivScript* script = GetSolRoomScript()) {
    script->SetNextState(SOL_ROOM_PLAY);
    script->CueAfter(0);
  }
}

}  // namespace sol
