/*
 * Supplies the piles and the game base for solitaire variants where an emptied column can refill
 * from a reserve, a stock click can spread over several piles, or finished king-to-ace runs leave
 * the table. CreatePiles has to run before the rules are asked, since the subclass makes its piles
 * there and Pile answers null until then. Moves go through the pile's CanAccept and RemoveCard,
 * while the game object tests for moves left, scores and steps undo back. The dealing and undoing
 * flags hold off the automatic refill, so code that lays cards itself sets dealing around the
 * work.
 */
#include "Card/solitaire/room/solfamily.h"

#include <algorithm>

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solroom.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/room/solwidgets.h"
#include "Card/solitaire/solgamerecord.h"
#include "kivlib/kivroom.h"
#include "kivlib/platform/osutil.h"

namespace sol {

// ---------------------------------------------------------------------------
void SolFamilyHand::Place(int index, int kind, int x, int y, int fan, bool spread) {
  SetIndex(index);
  SetKind(kind);
  SetX(x);
  SetY(y);
  SetFanDirection(fan);
  SetSpread(spread);
  // Placing also puts wrap and step back to their defaults, so a game that wants other values has
  // to set them after this call.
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
  // A null pile means the card lies on no pile yet. It skips the top-card test below and goes on
  // to the base rule.
  const SolHand* from = card->pile;
  if (from && from->GetKind() != SOL_TABLEAU && from->GetKind() != SOL_FOUNDATION && from->GetTopCard() != card)
    return false;
  // For a stock-fed pile the mere presence of a source pile is enough to refuse, whatever the
  // card's rank or suit.
  if (takesOnlyFromStock && from) return false;
  return SolHand::CanAccept(card);
}

void SolFamilyHand::RemoveCard(SolCard* card) {
  // The base removal comes first because the refill test below needs the size without this card.
  SolHand::RemoveCard(card);
  Solitaire_Game* game = solGame;
  // During undo or a deal an empty column is only a passing state, and a refill would pull a
  // reserve card into the middle of it. A refillFrom of -1 turns the refill off for this pile.
  if (!game || game->undoing || game->dealing || refillFrom < 0 || m_nKind != SOL_TABLEAU || Size() > 0) return;
  SolHand* from = game->GetHand(refillFrom);
  SolCard* top = from ? from->GetTopCard() : nullptr;
  if (!top) return;
  AddCard(top);
  from->RemoveCard(top);
  PlaySolitaireSound(SOUND_CARD_LAID);
}

// Both directions go through StepFan with the same step sizes and opposite signs, so backing up
// exactly cancels an advance.
void SolFamilyHand::AdvanceFan() { StepFan(1, fanDown, FAN_RIGHT_STEP); }
void SolFamilyHand::BackUpFan() { StepFan(-1, fanDown, FAN_RIGHT_STEP); }

// With doublePriority an empty pile gives 5 and one of three cards gives 11, so neighbouring cards
// stay two apart.
int SolFamilyHand::GetNextPriority() { return doublePriority ? 2 * Size() + 5 : GetTopPriority(); }

// ---------------------------------------------------------------------------
SolFamilyGame::SolFamilyGame(int pileCount) : hands(static_cast<size_t>(pileCount), nullptr) {}

SolFamilyGame::~SolFamilyGame() {
  if (resetButton) resetButton->Hide();
  delete resetButton;
  // The piles go here, before the base destructor deletes the deck. Each slot is nulled so that
  // Pile answers null for a pile already gone.
  for (SolFamilyHand*& hand : hands) {
    delete hand;
    hand = nullptr;
  }
}

// The range check lets callers pass -1 for "no such pile", as FillReserve does when the game has
// no reserve.
SolFamilyHand* SolFamilyGame::Pile(int index) const {
  return index >= 0 && index < PileCount() ? hands[static_cast<size_t>(index)] : nullptr;
}

SolHand* SolFamilyGame::GetHand(int index) { return Pile(index); }

void SolFamilyGame::CreatePiles() {
  for (int i = 0; i < PileCount(); ++i) {
    // A reference to the slot, so that the pile made below is stored in the vector itself.
    SolFamilyHand*& hand = hands[static_cast<size_t>(i)];
    if (!hand)
      hand = MakeHand(i);
    else
      hand->Release();
    hand->m_nNextX = hand->m_nBaseX;
    hand->m_nNextY = hand->m_nBaseY;
    // IsDealtFaceUp counts this up with each face-down card. Left at its old value, the next deal
    // would turn up cards that belong face down.
    hand->m_nFaceDownCounter = 0;
    hand->HideExtraViews();
    if (hand->targetView) hand->targetView->Hide();
  }
}

void SolFamilyGame::HideStockResetButton() {
  // An undo also hides the button, and must not add to the redeals it is taking back.
  if (countResetOnHide && !undoing) ++redeals;
  if (resetButton) resetButton->Hide();
}

void SolFamilyGame::PlaceResetButton(int x, int y) {
  if (!resetButton) resetButton = new StockResetButton;
  resetButton->SetView(RESET_BUTTON_VIEW);
  // The button outlives a deal, so it is initialised once and only moved on later calls.
  if (!resetButton->IsInitialised()) resetButton->InitAt(x, y, 1, -1);
  resetButton->MoveTo(x, y);
  resetButton->SetPriority(1);
  resetButton->Hide();
}

int SolFamilyGame::StockCardsLeft() const { return stock ? stock->GetCardCount() : 0; }

void SolFamilyGame::RefreshStockFromDeck() {
  if (!stock) return;
  // The deck's top is an index, not a count: a top of 23 leaves 24 cards, and -1 leaves none.
  stock->SetCardCount(deck->GetTop() + 1);
  stock->Refresh();
}

void SolFamilyGame::FillReserve(int cards) {
  SolFamilyHand* hand = Pile(reserve);
  if (!hand) return;
  // Set so that pile changes count as dealing, not as moves. It is false on return even if it was
  // true on entry, and SolDealScript reads that as the end of its deal.
  dealing = true;
  for (int i = 0; i < cards; ++i) {
    auto* card = static_cast<SolCard*>(deck->DealCard());
    if (!card) break;
    card->Hide();
    // The card takes the pile's next position before StackNextPosition shifts that position for
    // the one after it.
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
  // SetBaseRank writes the same rank to every foundation, so the first one with a rank speaks for
  // all. Zero means no base rank is set.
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
  // Outside a draw there are no laid cards to count, so the first spread pile stands for the
  // stock's target.
  if (!stock || !stock->drawing) return Pile(spreadPiles.front());
  // The click took its cards off the count before dealing: the cards it
  // has laid so far are those that have left the stock since.
  int notInPlay = 0;
  for (int i = 0; i < deck->Size(); ++i)
    if (!deck->GetCard(i)->inPlay) ++notInPlay;
  const int perDraw = std::max(1, stock->GetCardsPerDraw());
  // With 21 cards left after a click that draws 3, the stock began at 24. If 23 are still out of
  // play, one has been laid, and the next goes to the second spread pile.
  int atStart = stock->GetCardCount() + perDraw;
  if (stock->GetCardCount() == 0) {
    // The last click may have drawn fewer than a full set, which an empty count can't show. A
    // stock of 23 drawn by threes ends on 2 cards; one of 24 ends on 3.
    const int last = stockCardCount % perDraw;
    atStart = last ? last : perDraw;
  }
  const int laid = std::max(0, atStart - notInPlay);
  return Pile(spreadPiles[static_cast<size_t>(laid) % spreadPiles.size()]);
}

void SolFamilyGame::OnUndoCard(SolCard* card) {
  if (reserve < 0 || !card) return;
  const SolHand* now = card->pile;
  const bool toReserve = card->GetUndoRecord(0).sourcePile == reserve;
  // A card from the reserve standing alone in a column can only have filled an empty one, so the
  // step that emptied it must be undone too. This reads card->pile, so it has to run while the
  // card is still on the pile it is leaving.
  undoAgain = toReserve && now && now->GetKind() == SOL_TABLEAU && now->Size() == 1;
  // The reserve shows only its top card: the one this card covers again
  // turns back down, as it lay before the move turned it up.
  if (SolHand* pile = toReserve ? Pile(reserve) : nullptr)
    if (SolCard* covered = pile->GetTopCard()) covered->ShowBack();
}

bool SolFamilyGame::Fits(const SolCard* card, const SolHand* pile) {
  if (!card || !pile) return false;
  return pile->IsEmpty() ? pile->EmptyAccepts(card) : pile->Follows(pile->GetTopCard(), card);
}

// Both ends of the range are included, and a null card fits nowhere.
bool SolFamilyGame::FitsAnyOf(const SolCard* card, int first, int last) const {
  for (int i = first; card && i <= last; ++i)
    if (Fits(card, Pile(i))) return true;
  return false;
}

// Unlike FitsAnyOf, this asks CanAccept, so the source pile and the pile's other limits count too.
// The columns must all exist, as they are used without a null test.
int SolFamilyGame::OtherColumnFor(SolCard* card, int columns) {
  for (int i = 0; card && i < columns; ++i)
    if (Pile(i) != card->pile && Pile(i)->CanAccept(card)) return i;
  return -1;
}

namespace {

// Whether `fits(column, top, other)` holds for a column of the first
// `columns` piles, its top card (null when empty) and another of them that
// holds cards.
template <class Fits>
bool AnyColumnPair(const SolFamilyGame& game, int columns, Fits fits) {
  for (int i = 0; i < columns; ++i) {
    const SolHand* column = game.Pile(i);
    const SolCard* top = column->GetTopCard();
    for (int j = 0; j < columns; ++j) {
      const SolHand* other = game.Pile(j);
      if (j != i && !other->IsEmpty() && fits(column, top, other)) return true;
    }
  }
  return false;
}

}  // namespace

bool SolFamilyGame::ColumnMoveLeft(int columns, int capacity) const {
  constexpr int kKing = 13;
  auto fits = [this, capacity](const SolHand* column, const SolCard* top, const SolHand* other) {
    // The limit is the room left in the column. With a capacity of 20 and 15 cards lying there it
    // is 5, so a card may bring at most 4 others along.
    return top ? HasCardUnder(other, capacity - column->Size(),
                              [column, top](const SolCard* c, int, int) { return column->Follows(top, c); })
               : HasCardUnder(other, capacity, [](const SolCard* c, int, int) { return c->GetRank() == kKing; });
  };
  return AnyColumnPair(*this, columns, fits);
}

bool SolFamilyGame::UncoversSomething(const SolCard* card, int index, int firstFoundation, int lastFoundation) const {
  const SolCard* below = card && card->pile ? card->pile->GetCard(index - 1) : nullptr;
  // With nothing under the card the answer is also yes, since the move empties the column.
  if (!below || !below->IsFaceUp()) return true;
  return FitsAnyOf(below, firstFoundation, lastFoundation);
}

// ---------------------------------------------------------------------------
namespace {

// A column holding exactly a face-up run from king to ace.
bool IsCompleteRun(const SolHand* column) {
  constexpr int kKing = 13;
  if (column->Size() != kKing) return false;
  // Index 0 must hold rank 13 and index 12 rank 1.
  for (int k = 0; k < kKing; ++k) {
    const SolCard* card = column->GetCard(k);
    if (!card->IsFaceUp() || card->GetRank() != kKing - k) return false;
  }
  return true;
}

}  // namespace

bool SolFamilyGame::ClearRunsAndCheckWon(int columns) {
  for (int i = 0; i < columns; ++i) {
    SolHand* column = Pile(i);
    if (!IsCompleteRun(column)) continue;
    // Top card first, each its own step, so that an undo can lay them back.
    while (SolCard* card = column->GetTopCard()) {
      // The flag is up only while the record is pushed. UndoWithRunRemoval later tells these steps
      // from ordinary moves by the record's runRemoved.
      spiderRunRemoved = true;
      card->PushUndoRecord();
      spiderRunRemoved = false;
      column->RemoveCard(card);
      card->pile = nullptr;
      card->Hide();
      ++score;
    }
  }
  for (int i = 0; i < columns; ++i)
    if (!Pile(i)->IsEmpty()) return false;
  return true;
}

void SolFamilyGame::UndoWithRunRemoval() {
  auto lastStepRemovedCard = [this] {
    // The counter holds the number of the next step, so the last one made is one less.
    const int step = deck->moveCounter - 1;
    for (int i = 0; step >= 0 && i < deck->Size(); ++i) {
      const SolUndoRecord& record = deck->GetCard(i)->GetUndoRecord(0);
      if (record.moveNumber == step && record.runRemoved) return true;
    }
    return false;
  };
  int removed = 0;
  // A removed run is 13 steps, so this normally undoes 13 times and stops at the step of the move
  // that completed it.
  while (deck->moveCounter > 0 && lastStepRemovedCard()) {
    Solitaire_Game::Undo();
    ++removed;
  }
  if (removed == 0) {
    Solitaire_Game::Undo();
    return;
  }
  // The move that completed the run comes back with it.
  if (deck->moveCounter > 0) Solitaire_Game::Undo();
  // Each removed card had scored one point, which goes back here; the score never drops below
  // zero.
  score = score > removed ? score - removed : 0;
}

int SolFamilyGame::SpiderScore(int columns) {
  // IsUndoUnavailable is also true once the game is over, so gameOver is tested first to keep the
  // final score from reading as 0. On a fresh deal, runs that fell by chance score nothing.
  if (!gameOver && IsUndoUnavailable()) return 0;
  // Cards 9, 8, 7 in a column score 2 + 1 = 3. A whole king-to-ace run scores 2 + 11 = 13, the
  // same as its 13 cards bring once taken off.
  return score + ScoreRuns(*this, columns, [](const SolCard* under, const SolCard* card) {
           return card->GetRank() + 1 == under->GetRank();
         });
}

bool SolFamilyGame::SpiderMoveLeft(int columns, int capacity) {
  if (StockCardsLeft() > 0) return true;
  // Returning on an empty column also guarantees that top is not null in the test below.
  for (int i = 0; i < columns; ++i)
    if (Pile(i)->IsEmpty()) return true;
  auto fits = [this, capacity](const SolHand* column, const SolCard* top, const SolHand* other) {
    return HasCardUnder(other, capacity - column->Size(), [other, top](const SolCard* c, int, int above) {
      return c->GetRank() + 1 == top->GetRank() && (above == 0 || other->IsMovableRun(c));
    });
  };
  return AnyColumnPair(*this, columns, fits);
}

// ---------------------------------------------------------------------------
int SolFamilyGame::GetSnapshotSize() { return SolGameRecordSize(GameId()); }

void SolFamilyGame::SaveSnapshot(void* out) {
  if (!out) return;
  SolGameRecord record(GameId());
  if (!record.layout) return;
  // Colorado's tableau piles go into the record's stream.
  std::vector<std::vector<uint8_t>> streamed(static_cast<size_t>(record.layout->streamPiles));
  for (size_t i = 0; i < streamed.size(); ++i) {
    const SolHand* hand = Pile(static_cast<int>(i));
    for (int k = 0; hand && k < hand->Size(); ++k) {
      // Cards are stored as one-byte deck indices, from the bottom of the pile to its top.
      const int index = deck->IndexOf(hand->GetCard(k));
      if (index >= 0) streamed[i].push_back(static_cast<uint8_t>(index));
    }
  }
  if (!record.SetStreamPiles(streamed)) Assert("false", __FILE__, __LINE__);
  SaveRecordPiles(record);
  SaveCounters(record.counters);
  WriteRecord(record, out);
}

void SolFamilyGame::RestoreSnapshot(void* in) {
  SolGameRecord record(GameId());
  // A record that can't be read leaves the table as it was.
  if (!ReadRecord(in, record)) return;
  // Keeps the refill in RemoveCard quiet while piles are half laid.
  dealing = true;
  std::vector<std::vector<uint8_t>> streamed;
  record.StreamPiles(streamed);
  for (size_t i = 0; i < streamed.size(); ++i) LayRestoredPile(Pile(static_cast<int>(i)), streamed[i]);
  for (const SolRecordPile& stored : record.layout->piles) LayRestoredPile(Pile(stored.pile), *record.Slots(stored.pile));
  dealing = false;
  // Positions and counters come after the piles are filled, and the stock is redrawn only once the
  // counters are back.
  RestoreRecordPositions(record);
  RestoreCounters(record.counters);
  if (stock) stock->Refresh();
  AfterRestore();
  MarkTime(true);
  CueAfterMove();
}

}  // namespace sol
