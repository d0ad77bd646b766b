/*
 * Runs a seven-column game whose deal depends on one option, leaving run removal, undo, scoring
 * and the search for moves to shared routines.
 */
#include "Card/solitaire/room/spider.h"

#include "Card/solitaire/room/solcard.h"

namespace sol {

void SpiderHand::SetUpHand(int index) {
  Place(index, SOL_TABLEAU, 113 + 83 * index, 9, FAN_DOWN, true);
  SetRules(Spider::COLUMN_CAPACITY, SEQ_DOWN, EMPTY_ANY, PICKUP_WHOLE_RUN, LEAVE_ANYWHERE);
  SetDeal(2, 1);
  CreateOutlineViews(false, true);
}

Spider::Spider() : SolFamilyGame(COLUMNS) { spreadPiles = {0, 1, 2, 3, 4, 5, 6}; }

SolFamilyHand* Spider::MakeHand(int index) {
  auto* hand = new SpiderHand;
  hand->SetUpHand(index);
  return hand;
}

void Spider::ApplyOptions() {
  threeFaceDown = IsOptionSet(0);
  cardsPerDraw = COLUMNS;
  // Seven columns of four cards use 28 of the 52 and leave 24; columns of three use 21 and leave
  // 31.
  stockCardCount = threeFaceDown ? 24 : 31;
}

void Spider::CreateHands() {
  CreatePiles();
  for (int i = 0; i < COLUMNS; ++i) Pile(i)->SetDeal(threeFaceDown ? 3 : 2, 1);
}

bool Spider::IsDealDone(SolHand* hand) {
  return hand && hand->GetIndex() == COLUMNS - 1 && hand->Size() == (threeFaceDown ? 4 : 3);
}

void Spider::RefreshHands() {
  // The old setting is kept because the base refresh can change it; a changed setting brings a new
  // deal only while undo is unavailable.
  const bool wasThreeFaceDown = threeFaceDown;
  Solitaire_Game::RefreshHands();
  if (IsUndoUnavailable() && wasThreeFaceDown != threeFaceDown) Solitaire_Game::RestartDeal();
}

bool Spider::IsWon() { return ClearRunsAndCheckWon(COLUMNS); }

void Spider::Undo() { UndoWithRunRemoval(); }

int Spider::GetScore() { return SpiderScore(COLUMNS); }

bool Spider::HasMovesLeft() { return SpiderMoveLeft(COLUMNS, COLUMN_CAPACITY); }

}  // namespace sol
