/*
 * Turns the release over a card into a choice and moves completed choices onto a discard pile.
 * OnCardDrop hands the card to the game's own SelectCard, which may call Choose, LetGo or
 * ChooseForThirteen, and AfterSelect follows. The choice lives in two card pointers, each paired
 * with a mark view. CreateExtras has to run before a mark can show; without marks the pointers
 * still work.
 */
#include "Card/solitaire/room/solremoval.h"

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solroom.h"
#include "Card/solitaire/room/solwidgets.h"
#include "Card/solitaire/solgamerecord.h"
#include "kivlib/kivroom.h"
#include "kivlib/kivtext.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"

namespace sol {

namespace {

// Takes the pointer by reference and leaves it null, so a second call does nothing.
void DropView(kivView*& view) {
  if (view) view->Hide();
  delete view;
  view = nullptr;
}

// Builds the view once and reuses it afterwards. Priority and visibility are reset on each call,
// because Choose may have changed both.
void MakeMark(kivView*& mark) {
  if (!mark) {
    mark = new kivView;
    mark->SetView(SolCard::OVERLAY_VIEW);
    mark->InitAt(0, 0, RemovalGame::MARK_PRIORITY, -1);
    mark->SetCel(0);
  }
  mark->SetPriority(RemovalGame::MARK_PRIORITY);
  mark->Hide();
}

}  // namespace

RemovalGame::~RemovalGame() {
  DropView(selectionMark);
  DropView(secondSelectionMark);
}

void RemovalGame::CreateExtras() {
  selectedCard = secondSelectedCard = nullptr;
  MakeMark(selectionMark);
  if (TwoChoices()) MakeMark(secondSelectionMark);
}

void RemovalGame::OnCardClick(SolCard* card, int, int) {
  if (card && card->pile) card->dragged = true;
}

void RemovalGame::OnCardDrop(SolCard* card) {
  if (!card) return;
  SelectCard(card);
  AfterSelect();
}

// The pointer is set even when the mark is missing. A null card is stored but leaves the mark as
// it was; LetGo is the call that hides it.
void RemovalGame::Choose(SolCard* card, bool second) {
  (second ? secondSelectedCard : selectedCard) = card;
  kivView* mark = ChoiceMark(second);
  if (!mark || !card) return;
  mark->MoveTo(card->GetX(), card->GetY());
  mark->SetPriority(ChoiceMarkPriority(card));
  mark->Show();
}

void RemovalGame::LetGo(bool second) {
  (second ? secondSelectedCard : selectedCard) = nullptr;
  if (kivView* mark = ChoiceMark(second)) mark->Hide();
}

void RemovalGame::ClearSelection() {
  LetGo(false);
  LetGo(true);
}

void RemovalGame::Undo() {
  ClearSelection();
  Solitaire_Game::Undo();
  AfterUndo();
}

// Hides the marks but keeps the chosen card pointers, so the choice itself survives.
void RemovalGame::HideHighlights() {
  if (solRoom)
    if (kivText* label = solRoom->GetRolloverLabel()) label->Hide();
  if (selectionMark) selectionMark->Hide();
  if (secondSelectionMark) secondSelectionMark->Hide();
  for (SolHand* hand : hands) {
    hand->HideExtraViews();
    if (hand->targetView) hand->targetView->Hide();
  }
  Solitaire_Game::HideHighlights();
}

bool RemovalGame::IsTop(const SolCard* card) { return card && card->pile && card->pile->GetTopCard() == card; }

bool RemovalGame::MakeThirteen(const SolCard* a, const SolCard* b) {
  return a && b && a->GetRank() + b->GetRank() == 13;
}

// Both ends are included. Missing and empty piles are skipped, so a position in the result does
// not tell the pile's number.
std::vector<SolCard*> RemovalGame::TopCards(int first, int last) {
  std::vector<SolCard*> tops;
  for (int i = first; i <= last; ++i)
    if (SolHand* hand = GetHand(i))
      if (SolCard* top = hand->GetTopCard()) tops.push_back(top);
  return tops;
}

// With takeFirst, all the cards leave their piles before the first one lands on the discard pile.
// Otherwise each card is added first and then taken from its old pile. Null entries are skipped.
void RemovalGame::Discard(std::initializer_list<SolCard*> cards, SolHand* discard, bool takeFirst) {
  if (!discard) return;
  if (takeFirst) {
    for (SolCard* card : cards)
      if (card && card->pile) card->pile->RemoveCard(card);
    for (SolCard* card : cards)
      if (card) discard->AddCard(card);
    return;
  }
  for (SolCard* card : cards) {
    if (!card) continue;
    // Remembered before AddCard, after which card->pile may name another pile.
    SolHand* from = card->pile;
    discard->AddCard(card);
    if (from && from != discard) from->RemoveCard(card);
  }
}

OpenPileSpec RemovalGame::DiscardPile(int x, int y) { return OpenDiscard(x, y); }

// With a 5 chosen, an 8 removes both (5 + 8 = 13), while a 9 becomes the new choice. A king
// pressed then makes 18, so it takes the choice and leaves alone in the last step.
void RemovalGame::ChooseForThirteen(SolCard* card) {
  if (!selectedCard)
    Choose(card);
  else if (MakeThirteen(selectedCard, card))
    RemoveThirteen(selectedCard, card);
  else if (card == selectedCard)
    LetGo();
  else
    Choose(card);
  if (IsKing(selectedCard)) RemoveThirteen(selectedCard, nullptr);
}

void RemovalGame::RemoveThirteen(SolCard* a, SolCard* b) {
  if (selectionMark) selectionMark->Hide();
  if (b)
    Discard({a, b}, Discarded(), true);
  else
    Discard({a}, Discarded(), true);
  PlaySolitaireSound(SOUND_CARD_LAID);
  selectedCard = nullptr;
}

void RemovalGame::EnableUndoByCounter() {
  const bool enable = !IsUndoUnavailable() && deck->moveCounter > 0;
  if (kivRoom* room = g_poCurRoom) room->EnableMenuItem(COMMAND_UNDO, enable);
  if (undoButton) undoButton->SetEnabled(enable);
}

void RemovalGame::RestoreSnapshot(void* in) {
  SolGameRecord record(GameId());
  if (!ReadRecord(in, record)) return;
  ClearSelection();
  RestoreCounters(record);
  dealing = true;
  // Stops at the shorter of the two lists, so neither is read past its end.
  for (size_t p = 0; p < hands.size() && p < record.cards.size(); ++p) LayRestoredPile(hands[p], record.cards[p]);
  dealing = false;
  RestoreRecordPositions(record);
  MarkTime(true);
  CueAfterMove();
}

}  // namespace sol
