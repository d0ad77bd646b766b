/*
 * Plays a game with one waste pile and four foundations, each taking the single rank that
 * NextStepRank names for it. Layout and FixedCards set the table from the same row positions, and
 * play then goes from stock to waste to foundation through BetsyHand::CanAccept. The count of
 * recycles, redeals, ties the rest together: it limits the reset button, decides whether moves are
 * left, is saved with the game and is taken back by Undo.
 */
#include "Card/solitaire/room/betsyross.h"

#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/room/solwidgets.h"
#include "Card/solitaire/solgamerecord.h"
#include "kivlib/kivroom.h"

namespace sol {

namespace {

constexpr int kRowY[] = {44, 164, 284, 404};

}  // namespace

// Only a foundation can accept here, so the waste gets its cards by the stock's draw and not by a
// drop. A buried waste card and a card already on a foundation are refused. A closed foundation
// gives 0, which must not be taken for a rank.
bool BetsyHand::CanAccept(SolCard* card) {
  if (!card) return false;
  const SolHand* from = card->pile;
  if (from && from->GetKind() == SOL_FLIP && from->GetTopCard() != card) return false;
  if (from && from->GetKind() == SOL_FOUNDATION) return false;
  if (Size() >= capacity) return false;
  if (m_nKind != SOL_FOUNDATION) return false;
  const int next = NextStepRank(this, m_nIndex, m_nIndex);
  return next != 0 && card->GetRank() == next;
}

// The waste is pushed first to be pile 0 (WASTE), which makes the foundations 1 to 4, the numbers
// that NextRank and the fixed cards use.
std::vector<OpenPileSpec> Betsy::Layout() {
  std::vector<OpenPileSpec> piles;
  OpenPileSpec waste = OpenCell(264, 224, false);
  waste.kind = SOL_FLIP;
  waste.capacity = 52;
  waste.target = true;
  piles.push_back(waste);
  AddFoundationColumn(piles, 514, kRowY, EMPTY_ANY, true, SEQ_UP);
  return piles;
}

std::vector<FixedCard> Betsy::FixedCards() const {
  // Spades 0, clubs 1, diamonds 2, hearts 3: the keys A S, 2 C, 3 D, 4 H
  // and the first cards 2 H, 4 D, 6 C, 8 S.
  std::vector<FixedCard> cards;
  // The last field is the foundation number, or -1 for a key card, which belongs to no pile. With
  // i = 2 the key is the three at the third row, and the six goes to foundation 3.
  for (int i = 0; i < FOUNDATIONS; ++i) {
    cards.push_back({i + 1, i, 599, kRowY[i], -1});
    cards.push_back({2 * (i + 1), 3 - i, 534, kRowY[i], i + 1});
  }
  return cards;
}

// Eight cards are laid out by FixedCards, so 52 - 8 = 44 remain for the stock.
void Betsy::ApplyOptions() {
  cardsPerDraw = 1;
  stockCardCount = 44;
}

void Betsy::CreateHands() {
  StepGame::CreateHands();
  if (stock) PlaceResetButton(stock->anchorX - 3, stock->anchorY + 45);
  redeals = 0;
}

void Betsy::StartPlay() {
  dealing = false;
  if (stock) stock->Refresh();
  redeals = 0;
  MarkTime(true);
}

int Betsy::NextRank(int foundation) { return NextStepRank(GetHand(foundation), foundation, foundation); }

bool Betsy::HasMovesLeft() {
  if (StockCardsLeft() > 0) return true;
  const SolHand* waste = GetHand(WASTE);
  // A recycle helps only with two or more cards in the waste; a single card would just come up
  // again, so it is left to the test against the foundations.
  if (waste->Size() >= 2 && redeals < MOST_RECYCLES) return true;
  const SolCard* top = waste->GetTopCard();
  for (int f = 1; top && f <= FOUNDATIONS; ++f)
    if (const int next = NextRank(f); next != 0 && top->GetRank() == next) return true;
  return false;
}

void Betsy::Undo() {
  // Read before any record is popped, since popping a recycle empties the stock. Stock cards
  // before and none after are what show, further down, that a recycle was undone.
  const bool recycleUndoable = redeals > 0 && StockCardsLeft() > 0;
  undoing = true;
  if (deck->moveCounter > 0) {
    const int step = deck->moveCounter - 1;
    bool recycle = false;
    // The move was a recycle if one of its cards came from the waste and now lies in no hand, that
    // is, in the stock.
    for (int i = 0; i < deck->Size() && !recycle; ++i) {
      const SolCard* card = deck->GetCard(i);
      const SolUndoRecord& record = card->GetUndoRecord(0);
      recycle = record.moveNumber == step && record.sourcePile == WASTE && card->GetHandIndex() == -1;
    }
    // A recycle comes back from the waste's bottom card (the highest deck
    // index) up, so that the waste lies as it lay.
    if (recycle) {
      for (int i = deck->Size() - 1; i >= 0; --i)
        if (deck->GetCard(i)->GetUndoRecord(0).moveNumber == step) deck->GetCard(i)->PopUndoRecord();
    } else {
      for (int i = 0; i < deck->Size(); ++i)
        if (deck->GetCard(i)->GetUndoRecord(0).moveNumber == step) deck->GetCard(i)->PopUndoRecord();
    }
  }
  if (stock) stock->Refresh();
  if (--deck->moveCounter <= 0) {
    deck->moveCounter = 0;
    if (kivRoom* room = g_poCurRoom) room->EnableMenuItem(COMMAND_UNDO, false);
    if (undoButton) undoButton->SetEnabled(false);
  }
  undoing = false;
  UpdateHighlights();
  scoreDisplay->Hide();
  if (recycleUndoable && StockCardsLeft() == 0) {
    // The count must drop before the button is asked for: after the second recycle redeals is 2,
    // and ShowStockResetButton would refuse until it is back to 1.
    --redeals;
    ShowStockResetButton();
  }
  UpdateRedealText();
}

void Betsy::ShowStockResetButton() {
  if (resetButton && GetHand(WASTE)->Size() > 0 && redeals < MOST_RECYCLES) resetButton->Show();
}

void Betsy::HideStockResetButton() {
  // Only the reset button's own click counts a recycle: a play that empties
  // the waste with the stock empty is no recycle.
  if (countResetOnHide && !undoing) ++redeals;
  deck->SetTop(51);
  if (resetButton) resetButton->Hide();
}

void Betsy::SaveCounters(SolGameRecord& record) { record.redeals = static_cast<int8_t>(redeals); }

void Betsy::RestoreCounters(const SolGameRecord& record) { redeals = record.redeals; }

// Reads redeals, so the counters must be restored before this runs.
void Betsy::AfterRestore() {
  if (!resetButton) return;
  if (StockCardsLeft() > 0 || GetHand(WASTE)->IsEmpty() || redeals >= MOST_RECYCLES)
    resetButton->Hide();
  else
    resetButton->Show();
}

}  // namespace sol
