/*
 * Plays a game on a grid of 24 cells, with further piles for the next card, the discards and the
 * removed sets. A card enters the grid by a drop (OnCardDrop), by an automatic move (OnMotionDone)
 * or by SlideRow from an arrow button. Each successful entry raises deck->moveCounter and then
 * calls RemoveTriples, which raises it once more if sets left the grid; Undo finds the cards of a
 * step by that number. While a step is being carried out spiderRunRemoved is true, and the arrow
 * buttons ignore clicks.
 */
#include "Card/solitaire/room/slide.h"

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/room/solwidgets.h"
#include "Card/solitaire/solgridscore.h"
#include "kivlib/kivroom.h"
#include "kivlib/kivscript.h"

namespace sol {

namespace {

constexpr int kColumnX[Slide::COLUMNS] = {38, 117, 197, 277, 357, 437};
constexpr int kRowY[4] = {6, 118, 230, 341};

Slide* CurrentSlide() { return dynamic_cast<Slide*>(solGame); }

}  // namespace

bool SlideHand::CanAccept(SolCard* card) {
  return m_nKind == SOL_TABLEAU && IsEmpty() && card && card->pile && card->pile->GetKind() == SOL_FLIP;
}

int SlideHand::GetNextPriority() {
  // Set piles overlap, so each index has its own band of ten. Index 26 runs from 265 when empty to
  // 274 with nine cards, and index 27 starts at 275.
  return m_nKind == SOL_FOUNDATION ? Size() + 5 + 10 * m_nIndex : Size() + 5;
}

void SlideButton::Click() {
  Slide* game = CurrentSlide();
  if (!game || game->spiderRunRemoved || game->GetHand(Slide::NEXT)->IsEmpty()) return;
  game->SlideRow(direction, row);
}

Slide::~Slide() {
  for (SlideButton*& button : slideButtons) {
    delete button;
    button = nullptr;
  }
}

std::vector<OpenPileSpec> Slide::Layout() {
  std::vector<OpenPileSpec> piles;
  for (int i = 0; i < CELLS; ++i) {
    // Cells are numbered row by row: cell 8 is column 2 of row 1, at 197, 118.
    OpenPileSpec cell = OpenColumn(kColumnX[i % COLUMNS], kRowY[i / COLUMNS], 1, SEQ_ALWAYS, EMPTY_ANY);
    cell.spread = false;
    cell.leaveRule = LEAVE_NEVER;
    piles.push_back(cell);
  }
  OpenPileSpec next = OpenColumn(615, 213, 1, SEQ_ALWAYS, EMPTY_ANY);
  next.kind = SOL_FLIP;
  next.spread = false;
  piles.push_back(next);
  OpenPileSpec discards = OpenColumn(10, 460, 52, SEQ_ALWAYS, EMPTY_ANY);
  discards.kind = SOL_WASTE;
  discards.fan = FAN_RIGHT;
  discards.leaveRule = LEAVE_NEVER;
  discards.outline = false;
  piles.push_back(discards);
  for (int i = 0; i < SETS; ++i) {
    // These rules admit no card from the player; RemoveTriples fills the piles through MoveCard.
    // Five piles of nine have room for 15 sets, and 52 cards with four of each rank give at most
    // 13.
    OpenPileSpec set = OpenColumn(555, 11 + 20 * i, SET_CAPACITY, SEQ_NEVER, EMPTY_NOTHING);
    set.kind = SOL_FOUNDATION;
    set.fan = FAN_RIGHT;
    set.leaveRule = LEAVE_NEVER;
    set.outline = false;
    piles.push_back(set);
  }
  return piles;
}

void Slide::ApplyOptions() {
  allSlides = IsOptionSet(0);
  cardsPerDraw = 1;
  // The 52 cards less the 24 dealt to the cells.
  stockCardCount = 28;
}

void Slide::CreateExtras() {
  // The buttons are built once and kept for later deals; the destructor frees them.
  if (slideButtons[0]) return;
  for (int i = 0; i < 8; ++i) {
    const bool left = i < 4;
    const int row = left ? i : i - 4;
    auto* button = new SlideButton(left ? 0 : 1, row);
    button->SetView(SlideButton::VIEW);
    const int x = left ? kColumnX[0] - 25 : kColumnX[COLUMNS - 1] + 75;
    button->InitAt(x, kRowY[row] - 2, 1, -1);
    const int cel = left ? 0 : 1;
    button->SetCels(cel, cel, cel, cel);
    button->Show();
    slideButtons[static_cast<size_t>(i)] = button;
  }
}

void Slide::PlaceButtons() {
  if (newGameButton) newGameButton->MoveTo(700, 527);
  if (undoButton) undoButton->MoveTo(700, 497);
}

void Slide::StartPlay() {
  TurnUpFirstCard();
  // Sets the deal laid are cleared before play, outside the undo history.
  dealing = true;
  // With dealing set, RemoveTriples leaves moveCounter alone.
  RemoveTriples();
  dealing = false;
  if (stock) stock->Refresh();
  MarkTime(true);
}

void Slide::OnNextCardLeft() {
  if (stock) stock->DrawCards();
}

bool Slide::HasMovesLeft() { return (stock && stock->GetCardCount() > 0) || !GetHand(NEXT)->IsEmpty(); }

int Slide::FirstFreeSetPile() {
  for (int i = FIRST_SET; i < FIRST_SET + SETS; ++i)
    if (GetHand(i)->Size() < SET_CAPACITY) return i;
  return FIRST_SET + SETS - 1;
}

void Slide::MoveCard(SolCard* card, int to) {
  // Read before AddCard, so that the removal below works on the pile the card came from and not on
  // its new one.
  SolHand* from = card->pile;
  GetHand(to)->AddCard(card);
  if (from && from != GetHand(to)) from->RemoveCard(card);
}

void Slide::RemoveTriples() {
  bool removed = false;
  for (int c = 0; c < COLUMNS; ++c)
    for (int top : {c, c + COLUMNS}) {
      const int cells[3] = {top, top + COLUMNS, top + 2 * COLUMNS};
      SolCard* cards[3];
      bool same = true;
      for (int k = 0; k < 3; ++k) {
        cards[k] = GetHand(cells[k])->GetTopCard();
        // The null tests come first so that no rank is read from an empty cell; an empty first
        // cell rules out the whole set.
        if (!cards[k] || !cards[0] || cards[k]->GetRank() != cards[0]->GetRank()) same = false;
      }
      if (!same) continue;
      for (SolCard* card : cards) MoveCard(card, FirstFreeSetPile());
      removed = true;
    }
  // The sets are a step of their own that an undo joins to the move before.
  if (removed && !dealing) ++deck->moveCounter;
}

void Slide::OnCardDrop(SolCard* card) {
  if (!card) return;
  if (moveInProgress) {
    spiderRunRemoved = true;
    SolHand* from = card->pile;
    if (DropOnBestHand(card)) {
      if (from) from->RemoveCard(card);
      ++deck->moveCounter;
      RemoveTriples();
    } else {
      // A refused card goes back to where the drag began, with the priority it had there.
      card->MoveTo(card->dragOriginX, card->dragOriginY);
      card->SetPriority(card->dragPriority);
      if (from && from->targetView) from->RefreshTop(-1);
    }
    spiderRunRemoved = false;
    moveInProgress = false;
  }
  if (kivScript* script = GetSolRoomScript()) {
    script->SetNextState(SOL_ROOM_PLAY);
    script->CueAfter(5);
  }
}

// Does for an automatic move what OnCardDrop does for a drag. The target and card are cleared
// afterwards, so a second call moves nothing and only cues the script.
void Slide::OnMotionDone() {
  if (autoTarget && autoCard) {
    spiderRunRemoved = true;
    SolHand* from = autoCard->pile;
    autoTarget->AddCard(autoCard);
    if (from && from != autoTarget) from->RemoveCard(autoCard);
    ++deck->moveCounter;
    RemoveTriples();
    spiderRunRemoved = false;
  }
  moveInProgress = false;
  autoCard = nullptr;
  autoTarget = nullptr;
  if (kivScript* script = GetSolRoomScript()) {
    script->SetNextState(SOL_ROOM_PLAY);
    script->CueAfter(0);
  }
}

void Slide::PushBackToStock(SolCard* card) {
  // Recorded before the pile, index and inPlay change, so that an undo can bring the card back to
  // its cell.
  card->PushUndoRecord();
  if (SolHand* from = card->pile) from->RemoveCard(card);
  card->pile = nullptr;
  card->SetHandIndex(-1);
  card->inPlay = false;
  card->Hide();
  // Under the stock: drawn last.
  deck->Delete(card);
  deck->AddToFront(card);
  deck->SetTop(51);
  if (!stock) return;
  stock->SetCardCount(stock->GetCardCount() + 1);
  stock->Refresh();
  if (GetHand(NEXT)->IsEmpty() && stock->GetCardCount() == 1) stock->DrawCards();
}

// Finds the gap nearest the entry side, shifts the cards before it by one and puts the next card
// into the entry cell. From the left in row 1 with cell 8 as the first gap, 7 goes to 8, 6 to 7
// and the next card to 6.
void Slide::SlideRow(int direction, int row) {
  SolHand* nextPile = GetHand(NEXT);
  SolCard* next = nextPile->GetTopCard();
  if (!next || row < 0 || row > 3) return;
  spiderRunRemoved = true;
  const int left = COLUMNS * row;
  const int right = left + COLUMNS - 1;
  const int entry = direction == 0 ? left : right;
  const int far = direction == 0 ? right : left;
  const int step = direction == 0 ? 1 : -1;
  int gap = -1;
  // The far cell is not tested here: if it alone is empty, gap becomes far below, pushed is null
  // and nothing leaves the row.
  for (int c = entry; c != far; c += step)
    if (GetHand(c)->IsEmpty()) {
      gap = c;
      break;
    }
  SolCard* pushed = nullptr;
  bool matches = false;
  if (gap < 0) {
    gap = far;
    pushed = GetHand(far)->GetTopCard();
    if (pushed) {
      for (int c = left; c <= right; ++c) {
        const SolCard* other = c == far ? nullptr : GetHand(c)->GetTopCard();
        if (other && other->GetRank() == pushed->GetRank()) matches = true;
      }
      // A pushed-out card whose rank is also in the row or on the next card returns to the stock,
      // unless allSlides sends every one to the discards.
      if (next->GetRank() == pushed->GetRank()) matches = true;
      if (allSlides || !matches) {
        MoveCard(pushed, DISCARDS);
        pushed->ShowFace();
      } else {
        PushBackToStock(pushed);
      }
    }
  }
  // Runs from the gap back to the entry, so each card moves into a cell that has just become free.
  for (int c = gap - step; c != entry - step; c -= step)
    if (SolCard* card = GetHand(c)->GetTopCard()) MoveCard(card, c + step);
  // The next card enters last: its pile turns up the one after it.
  MoveCard(next, entry);
  EnableUndo(true);
  ++deck->moveCounter;
  RemoveTriples();
  spiderRunRemoved = false;
  if (kivScript* script = GetSolRoomScript()) {
    script->SetNextState(SOL_ROOM_PLAY);
    script->CueAfter(0);
  }
}

void Slide::Undo() {
  undoing = true;
  bool tripleUndone = false;
  if (deck->moveCounter > 0) {
    // The counter is raised after a step's cards have moved, so their records carry the number
    // before it: with the counter at 5, the last step is 4.
    const int stepNumber = deck->moveCounter - 1;
    for (int i = 0; i < deck->Size(); ++i) {
      SolCard* card = deck->GetCard(i);
      // A pushed-out card drawn again at once has two records of the step.
      for (int k = 0; k < SolCard::UNDO_RECORDS && card->GetUndoRecord(0).moveNumber == stepNumber; ++k) {
        if (card->GetUndoRecord(0).runRemoved) tripleUndone = true;
        card->PopUndoRecord();
      }
    }
  }
  if (stock) stock->Refresh();
  if (--deck->moveCounter < 1) {
    deck->moveCounter = 0;
    EnableUndo(false);
  }
  // Goes on to the step before, so that sets and the move that completed them come back together.
  // undoAgain is cleared first, so the next round decides anew.
  if ((undoAgain || tripleUndone) && deck->moveCounter > 0) {
    undoAgain = false;
    undoing = false;
    Undo();
    return;
  }
  UpdateHighlights();
  if (scoreDisplay) scoreDisplay->Hide();
  undoing = false;
}

int Slide::GetScore() {
  std::vector<int> ranks;
  for (int i = FIRST_SET; i < FIRST_SET + SETS; ++i) {
    SolHand* set = GetHand(i);
    // Each three cards are one set, and the first gives its rank. Piles fill in order, so the
    // ranks come in the order of removal, on which the rising factor depends.
    for (int k = 0; k + 2 < set->Size(); k += 3) ranks.push_back(set->GetCard(k)->GetRank());
  }
  return SlideScore(ranks);
}

bool Slide::IsWon() {
  score = GetScore();
  // The score alone does not win: the stock and the next pile must be empty too.
  return !HasMovesLeft() && score >= 300;
}

}  // namespace sol
