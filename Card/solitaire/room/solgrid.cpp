/*
 * Runs a placement game on a grid of one-card cells, from the first card turned up to the full
 * grid, or from a saved record. Taking the card off the next-card pile makes the game turn up
 * another, and AfterMove ends the game once FirstEmptyCell finds no empty cell. The dealing flag
 * is raised around setup and restoring, so that cards moved then do not count as play.
 */
#include "Card/solitaire/room/solgrid.h"

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solroom.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/solgamerecord.h"
#include "Card/solitaire/room/solwidgets.h"
#include "kivlib/kivroom.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"
#include "shell/room.h"

namespace sol {

void GridHand::RemoveCard(SolCard* card) {
  OpenHand::RemoveCard(card);
  auto* game = dynamic_cast<GridGame*>(solGame);
  // An undo or the table's setup also takes cards off this pile, and turning up another one then
  // would upset the order of the stock.
  if (game && !game->undoing && !game->dealing && m_nIndex == game->NextPile()) game->OnNextCardLeft();
}

void GridGame::PrepareDeck() {
  kivScript* room = GetSolRoomScript();
  if (room && room->GetChild()) room->GetChild()->SetNextState(3);
}

void GridGame::TurnUpFirstCard() {
  // While dealing is set, AddCard skips its own placing step, so the card is moved and turned up
  // below.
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
  // gameOver keeps a later AfterMove from ending the game twice. OnGridFull comes before IsWon, so
  // the final score is settled when the win is judged.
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

void GridGame::LayRestoredCard(SolHand* hand, SolCard* card) {
  // Read before AddCard, whose RefreshTop can move a lone card to the outline's position.
  const int x = card->GetX();
  const int y = card->GetY();
  hand->AddCard(card);
  // The card keeps the place it was saved at.
  card->MoveTo(x, y);
  card->ShowFace();
  card->Show();
}

void GridGame::RestoreSnapshot(void* in) {
  SolGameRecord record(GameId());
  if (!ReadRecord(in, record)) return;
  // With dealing set, AddCard pushes no undo record and leaves the score alone.
  dealing = true;
  for (size_t p = 0; p < hands.size() && p < record.cards.size(); ++p) LayRestoredPile(hands[p], record.cards[p]);
  dealing = false;
  RestoreRecordPositions(record);
  ApplyRuleOptions();
  RestoreCounters(record);
  MarkTime(true);
  CueAfterMove();
}

}  // namespace sol
