/*
 * Plays moves on the Rummy state at once and turns a person's clicks, presses and drops into
 * moves. The Run methods share one order: change the state, redraw, then cue the controller, which
 * goes on from the changed state. Input that makes a move passes IsPersonsTurn first, then either
 * changes the state directly or hands the move to the game. Nothing is kept here between calls:
 * the seat, hands, pile and melds are read afresh from the state's block.
 */
#include "Card/rummy/rummytable.h"

#include "Card/rummy/rummygame.h"
#include "Card/rummy/rummystate.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"

RummyState& RummyTable::State() { return m_rGame.State(); }

void RummyTable::EndMove(int ticks) { m_rGame.CueNextStep(ticks); }

// --- The moves, at once ----------------------------------------------------------------

void RummyTable::RunDeal() {
  LogicalDeck deck;
  deck.Build(DECK_STANDARD);
  deck.Shuffle(true, &m_rGame.GetRandom());
  State().DealFrom(deck);
  Refresh();
  EndMove();
}

void RummyTable::RunDrawFromStock(int seat) {
  State().DrawFromStock(seat);
  Refresh();
  EndMove();
}

void RummyTable::RunTakeDiscards(int seat, int index) {
  const RummyBlock& b = State().block;
  // The card is copied out before the take, because b refers to the live block whose pile the take
  // changes. An index outside the pile becomes EMPTY_CARD instead of a read past the array.
  const CardCode card = index >= 0 && index < RUMMY_DECK_SIZE ? b.discards[index] : EMPTY_CARD;
  State().TakeDiscards(seat, card);
  Refresh();
  EndMove();
}

void RummyTable::RunMelds(int seat, const RummyMove* moves, int count) {
  for (int i = 0; i < count; ++i) State().PlayMove(moves, count, i);
  Refresh();
  // Set even when the plan holds no moves, and before EndMove, so that the controller's next step
  // finds this seat's melds finished.
  if (seat == 0 || seat == 1) State().block.seat[seat].meldsDone = 1;
  EndMove();
}

void RummyTable::RunDiscard(int seat, CardCode card, int, int) {
  State().Discard(seat, card);
  Refresh();
  EndMove();
}

void RummyTable::ShowResults() { EndMove(); }

// --- The person's input --------------------------------------------------------------------

bool RummyTable::IsPersonsTurn() {
  RummyState& state = State();
  return !state.IsHandOver() && !IsBusy() && !state.block.dealing && !state.block.dealPending &&
         m_rGame.IsPlayerHuman(state.block.currentSeat);
}

bool RummyTable::CanClickStock() {
  // The & 1 keeps the index within the two seats. The stock fills from index 0 with its top card
  // last, so an empty first slot means that no card is left.
  return IsPersonsTurn() && !State().block.seat[State().block.currentSeat & 1].hasDrawn &&
         State().block.stock[0] != EMPTY_CARD;
}

bool RummyTable::ClickStock() {
  if (!CanClickStock()) return false;
  m_rGame.DrawFromStock(State().block.currentSeat);
  Refresh();
  return true;
}

bool RummyTable::PressDiscard(int index) {
  RummyState& state = State();
  const RummyBlock& b = state.block;
  const int seat = b.currentSeat & 1;
  if (!IsPersonsTurn() || b.seat[seat].hasDrawn) return false;
  if (index < 0 || index >= RUMMY_DECK_SIZE || b.discards[index] == EMPTY_CARD) return false;
  // This test is asked for seat 0 only. The setting decides whether the message shows, not whether
  // the take is refused.
  if (seat == 0 && !state.CanTakeDiscardAt(b.discards[index])) {
    if (m_rGame.GetSettings().showRuleMessages)
      m_rGame.ShowRuleMessage(RUMMY_TITLE_CANNOT_TAKE, RUMMY_MESSAGE_CANNOT_TAKE);
    return false;
  }
  RunTakeDiscards(seat, index);
  return true;
}

bool RummyTable::RightClickCard(CardCode card) {
  RummyState& state = State();
  const int seat = state.block.currentSeat & 1;
  if (!IsPersonsTurn() || !state.block.seat[seat].hasDrawn) return false;
  if (!HasCardCode(state.block.seat[seat].hand, RUMMY_FULL_HAND_SIZE, card)) return false;
  if (seat == 0 && card == state.block.seat[0].mustMeldCard) {
    m_rGame.ShowRuleMessage(RUMMY_TITLE_KEEP_MUST_MELD, RUMMY_MESSAGE_KEEP_MUST_MELD);
    return false;
  }
  return m_rGame.Discard(seat, card, 0, 0);
}

RummyDropResult RummyTable::DropCard(CardCode card, const RummyDropPlace& place) {
  RummyState& state = State();
  RummyBlock& b = state.block;
  const int seat = b.currentSeat & 1;
  // The tests run in a fixed order, so a place with several marks set counts as the first that
  // matches. The later refusals call Refresh to put the dragged card back; this one leaves the
  // picture alone.
  if (place.onPilePicture) return RummyDropResult::Ignored;
  if (!IsPersonsTurn() || !HasCardCode(b.seat[seat].hand, RUMMY_FULL_HAND_SIZE, card)) {
    Refresh();
    return RummyDropResult::Ignored;
  }
  if (!b.seat[seat].hasDrawn) {
    Refresh();
    m_rGame.ShowRuleMessage(RUMMY_TITLE_NOT_DRAWN, RUMMY_MESSAGE_NOT_DRAWN);
    return RummyDropResult::NotDrawn;
  }
  if (place.onNewMeldMarker) {
    if (!state.CanStartMeldWith(b.seat[seat].hand, card)) {
      Refresh();
      return RummyDropResult::Refused;
    }
    const int meld = state.FindFreeMeld();
    // The meld gets its row and slot before its first card. With five cards in row 0 and three in
    // row 1, it goes to row 1 if a slot is free there.
    if (meld != -1) {
      int row = -1, slot = -1;
      state.ChooseMeldOwner(row, slot);
      b.meldPlace[meld] = {row, slot};
      state.MeldCard(meld, card);
    }
    Refresh();
    return meld != -1 ? RummyDropResult::NewMeld : RummyDropResult::Refused;
  }
  if (place.inDiscardArea) {
    if (seat == 0 && card == b.seat[0].mustMeldCard) {
      Refresh();
      m_rGame.ShowRuleMessage(RUMMY_TITLE_KEEP_MUST_MELD, RUMMY_MESSAGE_KEEP_MUST_MELD);
      return RummyDropResult::KeepMustMeld;
    }
    DebugPrintf("Card dropped in the DISCARD area.\n");
    m_rGame.Discard(seat, card, place.x, place.y);
    Refresh();
    return RummyDropResult::Discarded;
  }
  if (place.meld >= 0 && place.meld < RUMMY_MAX_MELDS && state.GetMeldSize(place.meld) > 0) {
    if (!state.CanMeldWith(b.seat[seat].hand, card, b.melds[place.meld])) {
      Refresh();
      return RummyDropResult::Refused;
    }
    state.MeldCard(place.meld, card);
    DebugPrintf("Card dropped in the MELDS area.\n");
    // An empty first slot means an empty hand. If a meld is still invalid or the must-meld card is
    // not laid, the result is Melded and the turn stays open.
    if (seat == 0 && b.seat[0].hand[0] == EMPTY_CARD && state.AreAllMeldsValid() && state.IsMustMeldSatisfied()) {
      // The last card laid out: the turn ends without a discard.
      Refresh();
      m_rGame.Discard(0, EMPTY_CARD, 0, 0);
      return RummyDropResult::WentOut;
    }
    Refresh();
    return RummyDropResult::Melded;
  }
  DebugPrintf("Card dropped in OTHER area.\n");
  Refresh();
  return RummyDropResult::Elsewhere;
}

bool RummyTable::PressButton(int id) {
  RummyState& state = State();
  if (!IsPersonsTurn()) return false;
  const int seat = state.block.currentSeat & 1;
  switch (id) {
    case RUMMY_BUTTON_UNDO_TURN:
      if (!state.CanUndo(seat)) return false;
      state.UndoTurn();
      break;
    case RUMMY_BUTTON_UNDO_MOVE:
      if (!state.CanUndoLastMove(seat)) return false;
      state.UndoLastMove();
      break;
    case RUMMY_BUTTON_PASS:
      if (!ShowsPassButton()) return false;
      state.Pass();
      break;
    default: return false;
  }
  Refresh();
  return true;
}

bool RummyTable::ShowsPassButton() {
  RummyState& state = State();
  return state.block.turnNumber > 1 && m_rGame.IsPlayerHuman(state.block.currentSeat) &&
         state.CanPass(state.block.currentSeat);
}

bool RummyTable::CanUndo() {
  RummyState& state = State();
  return m_rGame.IsPlayerHuman(state.block.currentSeat) && state.CanUndo(state.block.currentSeat);
}

bool RummyTable::IsBindingMustMeld(int seat, CardCode card) {
  const RummyBlock& b = State().block;
  if (seat != 0 || card == EMPTY_CARD || card != b.seat[0].mustMeldCard) return false;
  // With the setting off, one card taken from the pile does not bind, but a take of two or more
  // does. The EMPTY_CARD test above keeps an empty slot from matching when no must-meld card is
  // set.
  return m_rGame.GetSettings().topCardMustBeMelded || b.seat[0].discardsTaken >= 2;
}
