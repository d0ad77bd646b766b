/*
 * Plays a game on four rows of thirteen in which the only move swaps a chosen card with a gap, a
 * gap being a card of rank 1. SelectCard holds the choice in selectedCard, CanPlace judges the fit
 * and PlaceInGap makes the swap. Undo runs the same swap backwards, finding the two cards by the
 * deck's moveCounter, so that counter and the cards' undo records must stay in step. Redeal keeps
 * the finished start of each row, deals the rest again and wipes the undo history. The redeals
 * count decides whether the button shows and whether a stuck table still counts as playable.
 */
#include "Card/solitaire/room/gaps.h"

#include <vector>

#include "Card/carddisplay.h"
#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solwidgets.h"
#include "Card/solitaire/solgamerecord.h"
#include "kivlib/kivroom.h"
#include "kivlib/kivview.h"
#include "kivlib/platform/osutil.h"

namespace sol {

namespace {

int ColumnOf(const SolCard* card) { return card && card->pile ? card->pile->IndexOf(card) : -1; }

}  // namespace

// ---------------------------------------------------------------------------
void GapsHand::AddCard(SolCard* card) {
  // PlaceInGap puts cards back with SetAt during an undo, so adding one here as well would enter
  // it in the row twice.
  if (solGame && solGame->undoing) return;
  OpenHand::AddCard(card);
}

// ---------------------------------------------------------------------------
Gaps::~Gaps() {
  if (redealButton) redealButton->Hide();
  delete redealButton;
}

void Gaps::ApplyOptions() {
  playHigher = IsOptionSet(0);
  twoRedeals = IsOptionSet(1);
}

std::vector<OpenPileSpec> Gaps::Layout() {
  std::vector<OpenPileSpec> rows;
  // The rows themselves accept any card; the real rule for a move lives in CanPlace.
  for (int y : {34, 149, 264, 377})
    rows.push_back({.x = 61, .y = y, .fan = FAN_RIGHT, .capacity = COLUMNS, .sequenceRule = SEQ_ALWAYS,
                    .emptyRule = EMPTY_ANY});
  return rows;
}

void Gaps::CreateExtras() {
  RemovalGame::CreateExtras();
  redeals = 0;
  if (selectionMark) selectionMark->SetPriority(GAP_MARK_PRIORITY);
  // The button is built once and kept for later deals, which only move it and set its state again.
  if (!redealButton) {
    redealButton = new ReDealButton;
    redealButton->SetView(ReDealButton::VIEW);
    redealButton->InitAt(BUTTON_X, BUTTON_Y, 1, -1);
  }
  redealButton->MoveTo(BUTTON_X, BUTTON_Y);
  redealButton->SetPriority(1);
  ShowRedealButton(twoRedeals);
}

void Gaps::ShowRedealButton(bool shown) {
  if (!redealButton) return;
  redealButton->SetEnabled(shown);
  if (shown)
    redealButton->Show();
  else
    redealButton->Hide();
}

void Gaps::ShowAsGapOrFace(SolCard* card) {
  if (IsGap(card)) {
    card->SetFaceView(PellorCard::KEPT_FACE_VIEW);
    card->SetView(PellorCard::KEPT_FACE_VIEW);
    card->SetCel(0);
  } else if (card->GetView() == PellorCard::KEPT_FACE_VIEW) {
    // A card that was a gap before shows its own face again.
    const int32_t face = GetCardViewNumber(MakeCard(card->GetRank(), OldSuitToSuit(card->GetSuit())), false, card->GetDesign());
    card->SetFaceView(face);
    card->SetView(face);
  }
}

void Gaps::PrepareDeck() {
  // The twos are gathered first and moved afterwards, because Delete and AddToEnd shift the
  // indexes the loop above walks by.
  std::vector<SolCard*> twos;
  for (int i = 0; i < deck->Size(); ++i) {
    SolCard* card = deck->GetCard(i);
    ShowAsGapOrFace(card);
    card->ShowFace();
    card->Hide();
    if (card->GetRank() == 2) twos.push_back(card);
  }
  // The deck deals from its end: the twos lead the four rows.
  for (SolCard* two : twos) {
    deck->Delete(two);
    deck->AddToEnd(two);
  }
}

// Once a redeal has happened this is false even though Redeal sets moveCounter to 0, so
// RefreshHands no longer takes the game for an untouched one.
bool Gaps::IsUndoUnavailable() { return redeals == 0 && Solitaire_Game::IsUndoUnavailable(); }

bool Gaps::CanPlace(const SolCard* card, const SolCard* gap) {
  // Twos never move.
  if (!card || !gap || !IsGap(gap) || card->GetRank() == 2 || IsGap(card) || !gap->pile) return false;
  const int column = ColumnOf(gap);
  const SolCard* left = column > 0 ? gap->pile->GetCard(column - 1) : nullptr;
  const SolCard* right = column < COLUMNS - 1 ? gap->pile->GetCard(column + 1) : nullptr;
  // With the six of hearts left of the gap, the seven of hearts fits. A gap right of a king stays
  // dead, since no card has rank 14, and so does one right of another gap, since only a two would
  // follow an ace.
  if (left && left->GetSuit() == card->GetSuit() && left->GetRank() + 1 == card->GetRank()) return true;
  // Without playHigher the right neighbour counts too: a nine of clubs there lets in the eight of
  // clubs. This is also the only way to fill a gap in column 0, which has no left neighbour.
  return !playHigher && right && !IsGap(right) && right->GetSuit() == card->GetSuit() &&
         right->GetRank() == card->GetRank() + 1;
}

bool Gaps::HasMovesLeft() {
  // A redeal still in hand counts as a move, so the game cannot end as stuck before both are used.
  if (twoRedeals && redeals < 2) return true;
  for (int r = 0; r < ROWS; ++r)
    for (int c = 0; c < GetHand(r)->Size(); ++c) {
      SolCard* gap = GetHand(r)->GetCard(c);
      if (!IsGap(gap)) continue;
      for (int i = 0; i < deck->Size(); ++i)
        if (CanPlace(deck->GetCard(i), gap)) return true;
    }
  return false;
}

bool Gaps::IsPlayable(SolCard* card) {
  if (!card || IsGap(card)) return false;
  for (int r = 0; r < ROWS; ++r)
    for (int c = 0; c < GetHand(r)->Size(); ++c)
      if (CanPlace(card, GetHand(r)->GetCard(c))) return true;
  return false;
}

bool Gaps::IsWon() {
  for (int r = 0; r < ROWS; ++r) {
    SolHand* row = GetHand(r);
    const SolCard* lead = row->GetCard(0);
    if (!lead) return false;
    // Columns 0 to 11 must hold ranks 2 to 13 of the lead's suit. Column 12 needs no test: with
    // all four rows in order only the aces are left for it.
    for (int c = 0; c < COLUMNS - 1; ++c) {
      const SolCard* card = row->GetCard(c);
      if (!card || card->GetSuit() != lead->GetSuit() || card->GetRank() != c + 2) return false;
    }
  }
  return true;
}

int Gaps::GetScore() {
  int total = 0;
  for (int r = 0; r < ROWS; ++r) {
    SolHand* row = GetHand(r);
    const SolCard* lead = row->GetCard(0);
    if (!lead || lead->GetRank() != 2) continue;
    for (int c = 0; c < COLUMNS - 1; ++c) {
      const SolCard* card = row->GetCard(c);
      // Counting stops at the first break: a row of 2, 3, 4, 9 in one suit scores 3. Four full
      // rows give 4 * 12 = 48.
      if (!card || card->GetSuit() != lead->GetSuit() || card->GetRank() != c + 2) break;
      ++total;
    }
  }
  return total;
}

bool Gaps::SelectCard(SolCard* card) {
  if (gameOver) return false;
  if (!selectedCard && IsGap(card)) return false;
  if (card == selectedCard) {
    LetGo();
    return true;
  }
  // A gap that does not fit still counts as handled, and the chosen card stays chosen.
  if (selectedCard && IsGap(card)) {
    if (CanPlaceInGap(card)) PlaceInGap(card);
    return true;
  }
  Choose(card);
  AfterMove();
  return true;
}

void Gaps::PlaceInGap(SolCard* gap) {
  SolCard* card = selectedCard;
  // Both columns are read before anything moves, so the swap also works when card and gap share a
  // row.
  const int gapIndex = ColumnOf(gap);
  const int selIndex = ColumnOf(card);
  if (!(gapIndex > -1 && gapIndex < COLUMNS)) Assert("gapIndex > -1 && gapIndex < 13", __FILE__, __LINE__);
  if (!(selIndex > -1 && selIndex < COLUMNS)) Assert("selIndex > -1 && selIndex < 13", __FILE__, __LINE__);
  if (gapIndex < 0 || selIndex < 0) return;
  // A swap is its own inverse, so Undo shares this code; only the record keeping differs. An undo
  // takes the records off and leaves moveCounter to Undo.
  if (undoing) {
    card->PopUndoRecord();
    gap->PopUndoRecord();
  } else {
    batchMove = true;
    card->PushUndoRecord();
    gap->PushUndoRecord();
    batchMove = false;
    // The counter rises once for the pair, after both records are pushed. Undo expects exactly
    // these two cards to carry the number just below it.
    ++deck->moveCounter;
  }
  SolHand* cardRow = card->pile;
  SolHand* gapRow = gap->pile;
  cardRow->SetAt(selIndex, gap);
  gapRow->SetAt(gapIndex, card);
  // The card's place is saved first, because MoveTo and SetPriority overwrite what the gap must
  // take over.
  const int cardX = card->GetX();
  const int cardY = card->GetY();
  const int cardPriority = card->GetPriority();
  card->MoveTo(gap->GetX(), gap->GetY());
  card->SetPriority(gap->GetPriority());
  gap->MoveTo(cardX, cardY);
  gap->SetPriority(cardPriority);
  card->pile = gapRow;
  card->SetHandIndex(gapRow->GetIndex());
  gap->pile = cardRow;
  gap->SetHandIndex(cardRow->GetIndex());
  LetGo();
  EnableUndoByCounter();
  if (!HasMovesLeft() || IsWon()) CueAfterMove();
  PlaySolitaireSound(DEAL_SOUND);
  UpdateHighlights();
}

void Gaps::Undo() {
  undoing = true;
  if (deck->moveCounter > 0) {
    LetGo();
    SolCard* gap = nullptr;
    SolCard* other = nullptr;
    for (int i = 0; i < deck->Size(); ++i) {
      SolCard* card = deck->GetCard(i);
      // The last step's cards carry the number one below the counter: with moveCounter at 5, those
      // whose record 0 says 4.
      if (card->GetUndoRecord(0).moveNumber != deck->moveCounter - 1) continue;
      (IsGap(card) ? gap : other) = card;
    }
    if (gap && other) {
      // PlaceInGap takes the card to move from selectedCard, so the choice is set here; LetGo
      // inside it clears the choice again.
      selectedCard = other;
      PlaceInGap(gap);
    }
  }
  // With nothing to take back the counter falls to -1 and is set to 0 again.
  if (--deck->moveCounter < 1) {
    deck->moveCounter = 0;
    if (kivRoom* room = g_poCurRoom) room->EnableMenuItem(COMMAND_UNDO, false);
    if (undoButton) undoButton->SetEnabled(false);
  }
  UpdateHighlights();
  if (scoreDisplay) scoreDisplay->Hide();
  undoing = false;
}

void Gaps::RefreshHands() {
  Solitaire_Game::RefreshHands();
  if (IsUndoUnavailable()) ShowRedealButton(twoRedeals);
}

void Gaps::Redeal() {
  dealing = true;
  LetGo();
  deck->Shuffle();
  deck->SetTop(51);
  PlaySolitaireSound(DEAL_SOUND);
  int staying[ROWS] = {};
  for (int r = 0; r < ROWS; ++r) {
    SolHand* row = GetHand(r);
    const SolCard* lead = row->GetCard(0);
    if (!lead || lead->GetRank() != 2) continue;
    // The run to keep can be twelve cards at most, since column 12 would need rank 14.
    for (int c = 0; c < COLUMNS; ++c) {
      SolCard* card = row->GetCard(c);
      if (!card || card->GetSuit() != lead->GetSuit() || card->GetRank() != c + 2) break;
      ++staying[r];
      deck->Delete(card);
      // Dealing takes cards from the deck's end, so kept cards wait at the front, out of its
      // reach. With six kept, the 46 others are dealt and the deal stops before them.
      deck->AddToFront(card);
    }
  }
  for (int r = 0; r < ROWS; ++r) {
    SolHand* row = GetHand(r);
    // Going from the right end keeps the indexes of the cards still to be removed valid.
    for (int c = row->Size() - 1; c >= staying[r]; --c) {
      SolCard* card = row->GetCard(c);
      card->Hide();
      row->RemoveCard(card);
    }
  }
  for (int r = 0; r < ROWS; ++r) {
    SolHand* row = GetHand(r);
    // New cards start right of the kept run: three kept cards shift the first one by 150, at 50 a
    // card.
    row->m_nNextX = row->m_nBaseX + 50 * staying[r];
    row->m_nNextY = row->m_nBaseY;
    for (int c = staying[r]; c < COLUMNS; ++c) {
      auto* card = static_cast<SolCard*>(deck->DealCard());
      if (!card) break;
      row->AddCard(card);
      card->MoveTo(row->m_nNextX, row->m_nNextY);
      card->ShowFace();
      row->AdvanceFan();
    }
  }
  if (++redeals >= 2) ShowRedealButton(false);
  dealing = false;
  // Undo cannot reach back past a redeal: the counter restarts and the old records go, so none can
  // match a new move number.
  deck->moveCounter = 0;
  if (kivRoom* room = g_poCurRoom) room->EnableMenuItem(COMMAND_UNDO, false);
  if (undoButton) undoButton->SetEnabled(false);
  for (int i = 0; i < deck->Size(); ++i) deck->GetCard(i)->ClearUndoRecords();
  // The last redeal may leave nothing that fits: the end test runs.
  CueAfterMove();
}

bool Gaps::IsRedealButtonShown() { return redealButton && !redealButton->IsHidden(); }

void Gaps::HideRedealButton() { ShowRedealButton(false); }

void Gaps::SaveCounters(SolGameRecord& record) { record.redeals = static_cast<int8_t>(redeals); }

void Gaps::RestoreCounters(const SolGameRecord& record) {
  for (int i = 0; i < deck->Size(); ++i) ShowAsGapOrFace(deck->GetCard(i));
  redeals = record.redeals;
  // This needs the restored count, so redeals is read first; a game saved after its second redeal
  // comes back without the button.
  ShowRedealButton(twoRedeals && redeals < 2);
}

}  // namespace sol
