#include "bonus/game/playergame.h"

#include "bonus/game/gamesettings.h"

void CPlayerGame::StartGame(CGameSettings& settings, int32_t jokers, int32_t removers) {
  CLevelState& level = GetLevelState();
  level.LoadParameters(settings.tune, jokers, removers);
  for (int32_t i = 0; i < level.GetMaxJokers(); ++i) AddJokerCard();
  for (int32_t i = 0; i < level.GetMaxRemovers(); ++i) AddRemoverCard();
  for (int32_t i = 0; i < GetPileCount(); ++i) {
    CTablePile* pile = GetPile(i);
    if (pile->GetKind() == PILE_STOCK) {
      const int32_t closed = settings.tune.GetI("RedealsNumber", 1) < 0 ? 1 : 0;
      pile->SetStockState(closed);
      SetStockState(closed);
    }
    pile->RunInit(i);
  }
  ArrangeDeal();
  ClearTopPriorityCards();
  SaveStartValues();
  RestartOpenStep();
}

void CPlayerGame::Undo() {
  if (!GetButtons().UseUndo()) return;
  GetLevelState().EmptyBar();
  if (GetHistory().GetCount() == 0) return;
  // A step that only brought a card from the pack or granted hints came
  // with the step before it, and goes with it.
  const CMoveStep newest = GetHistory().Last();
  ReplayStepBackwards();
  if (newest.GetCount() == 1) {
    const CMoveRecord& only = newest.At(0);
    if (only.kind == MOVE_FROM_PACK || (only.kind == MOVE_GRANT && only.card == 1)) {
      if (GetHistory().GetCount() > 0) ReplayStepBackwards();
    }
  }
  RestartOpenStep();
  UpdateStockStates();
  if (GetHistory().GetCount() == 0) GetButtons().EnableUndo(0);
}

int32_t CPlayerGame::AddScore(int32_t points, int32_t record) {
  const int32_t before = GetLevelState().GetTotalScore();
  const int32_t answer = CCardGame::AddScore(points, record);
  if (record) GetOpenStep().AddEarnedScore(GetLevelState().GetTotalScore() - before);
  return answer;
}

void CPlayerGame::AddToSequence(int32_t n) {
  CCardGame::AddToSequence(n);
  GetHistory().AddToSequence(n);
}

void CPlayerGame::CutSequence() {
  CCardGame::CutSequence();
  GetHistory().CutSequence();
}

std::unique_ptr<CIntList> CPlayerGame::GetSequenceList() {
  auto list = std::make_unique<CIntList>();
  CSequenceTally running;
  bool lastFinished = false;
  for (int32_t i = 0; i < GetHistory().GetCount(); ++i) {
    const CSequenceTally& step = GetHistory().At(i)->tally;
    const int32_t finished = running.Close(step.amount, step.cutMark);
    lastFinished = step.cutMark >= 0;
    if (finished > 0) list->Add(finished);
  }
  list->Add(lastFinished ? 0 : running.amount);
  return list;
}
