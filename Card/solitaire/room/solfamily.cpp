#include "Card/solitaire/room/solfamily.h"

#include <algorithm>
#include <cstring>

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solroom.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/room/solwidgets.h"
#include "Card/solitaire/solfamilyrecord.h"
#include "kivlib/kivroom.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordstream.h"

namespace sol {

// ---------------------------------------------------------------------------
void SolFamilyHand::Place(int index, int kind, int x, int y, int fan, bool spread) {
  SetIndex(index);
  SetKind(kind);
  SetX(x);
  SetY(y);
  SetFanDirection(fan);
  SetSpread(spread);
  wrap = false;
  step = 1;
}

void SolFamilyHand::SetRules(int cards, int sequence, int empty, int pickUp, int leave) {
  capacity = cards;
  sequenceRule = sequence;
  emptyRule = empty;
  pickUpRule = pickUp;
  leaveRule = leave;
}

bool SolFamilyHand::CanAccept(SolCard* card) {
  if (!card) return false;
  const SolHand* from = card->pile;
  if (from && from->GetKind() != SOL_TABLEAU && from->GetKind() != SOL_FOUNDATION && from->GetTopCard() != card)
    return false;
  if (takesOnlyFromStock && from) return false;
  return SolHand::CanAccept(card);
}

void SolFamilyHand::RemoveCard(SolCard* card) {
  SolHand::RemoveCard(card);
  Solitaire_Game* game = solGame;
  if (!game || game->undoing || game->dealing || refillFrom < 0 || m_nKind != SOL_TABLEAU || Size() > 0) return;
  SolHand* from = game->GetHand(refillFrom);
  SolCard* top = from ? from->GetTopCard() : nullptr;
  if (!top) return;
  AddCard(top);
  from->RemoveCard(top);
  PlaySolitaireSound(SOUND_CARD_LAID);
}

void SolFamilyHand::AdvanceFan() {
  if (m_nFanDirection == FAN_DOWN) m_nNextY += fanDown;
  if (m_nFanDirection == FAN_RIGHT) m_nNextX += FAN_RIGHT_STEP;
}

void SolFamilyHand::BackUpFan() {
  if (m_nFanDirection == FAN_DOWN) m_nNextY -= fanDown;
  if (m_nFanDirection == FAN_RIGHT) m_nNextX -= FAN_RIGHT_STEP;
}

int SolFamilyHand::GetNextPriority() { return doublePriority ? 2 * Size() + 5 : GetTopPriority(); }

// ---------------------------------------------------------------------------
SolFamilyGame::SolFamilyGame(int pileCount) : hands(static_cast<size_t>(pileCount), nullptr) {}

SolFamilyGame::~SolFamilyGame() {
  if (resetButton) resetButton->Hide();
  delete resetButton;
  for (SolFamilyHand*& hand : hands) {
    delete hand;
    hand = nullptr;
  }
}

SolFamilyHand* SolFamilyGame::Pile(int index) const {
  return index >= 0 && index < PileCount() ? hands[static_cast<size_t>(index)] : nullptr;
}

SolHand* SolFamilyGame::GetHand(int index) { return Pile(index); }

void SolFamilyGame::CreatePiles() {
  for (int i = 0; i < PileCount(); ++i) {
    SolFamilyHand*& hand = hands[static_cast<size_t>(i)];
    if (!hand)
      hand = MakeHand(i);
    else
      hand->Release();
    hand->m_nNextX = hand->m_nBaseX;
    hand->m_nNextY = hand->m_nBaseY;
    hand->m_nFaceDownCounter = 0;
    hand->HideExtraViews();
    if (hand->targetView) hand->targetView->Hide();
  }
}

void SolFamilyGame::HideStockResetButton() {
  if (countResetOnHide && !undoing) ++redeals;
  if (resetButton) resetButton->Hide();
}

void SolFamilyGame::PlaceResetButton(int x, int y) {
  if (!resetButton) resetButton = new StockResetButton;
  resetButton->SetView(RESET_BUTTON_VIEW);
  if (!resetButton->IsInitialised()) resetButton->InitAt(x, y, 1, -1);
  resetButton->MoveTo(x, y);
  resetButton->SetPriority(1);
  resetButton->Hide();
}

int SolFamilyGame::StockCardsLeft() const { return stock ? stock->GetCardCount() : 0; }

void SolFamilyGame::RefreshStockFromDeck() {
  if (!stock) return;
  stock->SetCardCount(deck->GetTop() + 1);
  stock->Refresh();
}

void SolFamilyGame::FillReserve(int cards) {
  SolFamilyHand* hand = Pile(reserve);
  if (!hand) return;
  dealing = true;
  for (int i = 0; i < cards; ++i) {
    auto* card = static_cast<SolCard*>(deck->DealCard());
    if (!card) break;
    card->Hide();
    card->MoveTo(hand->m_nNextX, hand->m_nNextY);
    hand->AddCard(card);
    hand->StackNextPosition();
    hand->ShowStackEdge();
  }
  if (SolCard* top = hand->GetTopCard()) top->ShowFace();
  hand->RefreshTop(-1);
  dealing = false;
}

void SolFamilyGame::TakeBaseRankFrom(int pile) {
  if (const SolHand* hand = Pile(pile)) SolHand::SetFoundationBaseRank(hand->GetTopCard());
}

int SolFamilyGame::BaseRank() const {
  for (const SolFamilyHand* hand : hands)
    if (hand && hand->GetKind() == SOL_FOUNDATION && hand->emptyRank > 0) return hand->emptyRank;
  return 0;
}

void SolFamilyGame::SetBaseRank(int rank) {
  for (SolFamilyHand* hand : hands)
    if (hand && hand->GetKind() == SOL_FOUNDATION) hand->emptyRank = rank;
}

void SolFamilyGame::StartPlay() {
  RefreshStockFromDeck();
  MarkTime(true);
}

SolHand* SolFamilyGame::GetStockHand() {
  if (spreadPiles.empty()) return nullptr;
  if (!stock || !stock->drawing) return Pile(spreadPiles.front());
  // The click took its cards off the count before dealing: the cards it
  // has laid so far are those that have left the stock since.
  int notInPlay = 0;
  for (int i = 0; i < deck->Size(); ++i)
    if (!deck->GetCard(i)->inPlay) ++notInPlay;
  const int perDraw = std::max(1, stock->GetCardsPerDraw());
  int atStart = stock->GetCardCount() + perDraw;
  if (stock->GetCardCount() == 0) {
    const int last = stockCardCount % perDraw;
    atStart = last ? last : perDraw;
  }
  const int laid = std::max(0, atStart - notInPlay);
  return Pile(spreadPiles[static_cast<size_t>(laid) % spreadPiles.size()]);
}

void SolFamilyGame::OnUndoCard(SolCard* card) {
  if (reserve < 0 || !card) return;
  const SolHand* now = card->pile;
  undoAgain = card->GetUndoRecord(0).sourcePile == reserve && now && now->GetKind() == SOL_TABLEAU && now->Size() == 1;
}

bool SolFamilyGame::Fits(const SolCard* card, const SolHand* pile) {
  if (!card || !pile) return false;
  return pile->IsEmpty() ? pile->EmptyAccepts(card) : pile->Follows(pile->GetTopCard(), card);
}

bool SolFamilyGame::FitsAnyOf(const SolCard* card, int first, int last) const {
  for (int i = first; card && i <= last; ++i)
    if (Fits(card, Pile(i))) return true;
  return false;
}

int SolFamilyGame::OtherColumnFor(SolCard* card, int columns) {
  for (int i = 0; card && i < columns; ++i)
    if (Pile(i) != card->pile && Pile(i)->CanAccept(card)) return i;
  return -1;
}

bool SolFamilyGame::ColumnMoveLeft(int columns, int capacity) const {
  constexpr int kKing = 13;
  for (int i = 0; i < columns; ++i) {
    const SolHand* column = Pile(i);
    const SolCard* top = column->GetTopCard();
    for (int j = 0; j < columns; ++j) {
      const SolHand* other = Pile(j);
      if (j == i || other->IsEmpty()) continue;
      const bool fits =
          top ? HasCardUnder(other, capacity - column->Size(),
                             [column, top](const SolCard* c, int, int) { return column->Follows(top, c); })
              : HasCardUnder(other, capacity, [](const SolCard* c, int, int) { return c->GetRank() == kKing; });
      if (fits) return true;
    }
  }
  return false;
}

bool SolFamilyGame::UncoversSomething(const SolCard* card, int index, int firstFoundation, int lastFoundation) const {
  const SolCard* below = card && card->pile ? card->pile->GetCard(index - 1) : nullptr;
  if (!below || !below->IsFaceUp()) return true;
  return FitsAnyOf(below, firstFoundation, lastFoundation);
}

bool SolFamilyGame::UndoStockReset(int waste) {
  const int step = deck->moveCounter - 1;
  if (step < 0) return false;
  bool reset = false;
  for (int i = 0; i < deck->Size(); ++i) {
    const SolCard* card = deck->GetCard(i);
    const SolUndoRecord& record = card->GetUndoRecord(0);
    if (record.moveNumber == step && record.sourcePile == waste && card->GetHandIndex() == -1) reset = true;
  }
  if (!reset) return false;
  // The waste's bottom card has the highest deck index: the cards go back
  // from there so that the waste lies as it lay.
  undoing = true;
  for (int i = deck->Size() - 1; i >= 0; --i) {
    SolCard* card = deck->GetCard(i);
    if (card->GetUndoRecord(0).moveNumber == step) card->PopUndoRecord();
  }
  if (stock) stock->Refresh();
  if (--deck->moveCounter <= 0) {
    deck->moveCounter = 0;
    if (kivRoom* room = g_poCurRoom) room->EnableMenuItem(COMMAND_UNDO, false);
    if (undoButton) undoButton->SetEnabled(false);
  }
  UpdateHighlights();
  undoing = false;
  scoreDisplay->Hide();
  return true;
}

// ---------------------------------------------------------------------------
int SolFamilyGame::GetSnapshotSize() { return FamilyRecordSize(GameId()); }

void SolFamilyGame::SaveSnapshot(void* out) {
  if (!out) return;
  SolFamilyRecord record(GameId());
  if (!record.layout) return;
  for (const SolRecordPile& stored : record.layout->piles) {
    std::vector<uint8_t>& slots = *record.Slots(stored.pile);
    const SolHand* hand = Pile(stored.pile);
    for (size_t i = 0; i < slots.size(); ++i) {
      SolCard* card = hand ? hand->GetCard(static_cast<int>(i)) : nullptr;
      const int index = card ? deck->IndexOf(card) : -1;
      slots[i] = index >= 0 ? static_cast<uint8_t>(index) : SOL_NO_CARD;
    }
  }
  for (size_t i = 0; i < record.nextX.size(); ++i) {
    const SolHand* hand = Pile(static_cast<int>(i));
    record.nextX[i] = hand ? hand->m_nNextX : 0;
    record.nextY[i] = hand ? hand->m_nNextY : 0;
  }
  SaveCounters(record.counters);
  SaveCommonSnapshot(record.common);
  RecordStream stream;
  record.Sync(stream);
  std::memcpy(out, stream.Bytes().data(), stream.Bytes().size());
}

void SolFamilyGame::RestoreSnapshot(void* in) {
  const int id = GameId();
  SolFamilyRecord record(id);
  if (!in || !ReadFamilyRecord(id, static_cast<const uint8_t*>(in), static_cast<size_t>(FamilyRecordSize(id)), record)) {
    // The room checks every record before it builds a game for it.
    Assert("false", __FILE__, __LINE__);
    return;
  }
  Solitaire_Game::RestoreSnapshot(in);
  RestoreCommonSnapshot(record.common);
  dealing = true;
  for (const SolRecordPile& stored : record.layout->piles) {
    SolHand* hand = Pile(stored.pile);
    for (uint8_t slot : *record.Slots(stored.pile)) {
      if (!hand || slot == SOL_NO_CARD) break;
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
  for (int i = 0; i < PileCount(); ++i) {
    SolHand* hand = Pile(i);
    hand->m_nNextX = record.nextX[static_cast<size_t>(i)];
    hand->m_nNextY = record.nextY[static_cast<size_t>(i)];
    hand->RefreshTop(-1);
  }
  RestoreCounters(record.counters);
  if (stock) stock->Refresh();
  AfterRestore();
  MarkTime(true);
  if (kivScript* script = GetSolRoomScript()) {
    script->SetNextState(SOL_ROOM_PLAY);
    script->CueAfter(0);
  }
}

}  // namespace sol
