/*
 * Carries out the deal, the moves and the refills on the game's SpiteState at once, then cues the
 * turn flow. A move goes through ApplyMove, which tells whether the hand needs cards, then a loop
 * of DrawForRefill and AddToHand, and ends in FinishMove. The person's input passes CanPlay and
 * IsLegalMove first. A click then takes the whole path through RunMove, while a drop moves its
 * card itself and leaves the rest to RunRefill.
 */
#include "Card/spite/spitetable.h"

#include "Card/spite/spitegame.h"

void SpiteTable::RunDeal() {
  m_rGame.State().Deal();
  Refresh();
  m_rGame.CueNextStep(0);
}

bool SpiteTable::ApplyMove(int seat, int from, int to, bool& turnEnded) {
  SpiteState& state = m_rGame.State();
  state.MoveCard(from, to, turnEnded, false);
  if (turnEnded) return true;
  if (state.CountHandCards(seat) != 0) return false;
  state.block.chatEvent = SPITE_CHAT_GOOD_PLAY;
  state.block.chatSeat = seat;
  return true;
}

CardCode SpiteTable::DrawForRefill(int seat) {
  SpiteState& state = m_rGame.State();
  const int need = state.GetHandSpace(seat);
  // Tidied even when the hand is full, so the call that ends a refill loop still clears up the
  // centre.
  state.TidyCenter();
  if (need < 1) return EMPTY_CARD;
  return state.DrawFromStock();
}

void SpiteTable::FinishMove(int seat, bool turnEnded) {
  SpiteState& state = m_rGame.State();
  // The seat changes before the redraw and the cue, so both find the new seat to move.
  if (turnEnded) state.block.currentSeat = SpiteOtherSeat(seat);
  Refresh();
  m_rGame.CueNextStep(0);
}

void SpiteTable::RunMove(int seat, int from, int to) {
  bool turnEnded = false;
  if (ApplyMove(seat, from, to, turnEnded))
    for (CardCode card = DrawForRefill(seat); card != EMPTY_CARD; card = DrawForRefill(seat))
      m_rGame.State().AddToHand(seat, card);
  FinishMove(seat, turnEnded);
}

void SpiteTable::RunRefill(int seat, bool turnEnded) {
  SpiteState& state = m_rGame.State();
  if (turnEnded || state.CountHandCards(seat) == 0)
    for (CardCode card = DrawForRefill(seat); card != EMPTY_CARD; card = DrawForRefill(seat)) state.AddToHand(seat, card);
  FinishMove(seat, turnEnded);
}

void SpiteTable::ShowStandings() {
  // Closing the standings steps the flow.
  m_rGame.CueNextStep(0);
}

// --- The person's input ------------------------------------------------------------

bool SpiteTable::CanPlay(int pile) {
  SpiteState& state = m_rGame.State();
  // The range is tested first because GetPile asserts on a bad number.
  if (pile < 0 || pile >= SPITE_NUM_PILES || state.GetPile(pile).GetOwner() != 0) return false;
  if (state.IsDealNeeded() || state.IsGameOver() || IsBusy()) return false;
  return state.block.currentSeat == 0 && m_rGame.IsPlayerHuman(0);
}

bool SpiteTable::DropCard(int pile, int target) {
  SpiteState& state = m_rGame.State();
  if (!CanPlay(pile) || !state.IsLegalMove(0, pile, target)) {
    Refresh();
    return false;
  }
  bool turnEnded = false;
  state.MoveCard(pile, target, turnEnded, true);
  Refresh();
  // The refill (and the turn's end) follows the move's own checks.
  RunRefill(0, turnEnded);
  return true;
}

bool SpiteTable::ClickCard(int pile, int target) {
  SpiteState& state = m_rGame.State();
  if (!CanPlay(pile)) return false;
  const SpitePile& from = state.GetPile(pile);
  // With its target dropped, a clicked hand card can only go to the centre and is never discarded
  // by a click.
  if (from.GetKind() == SPITE_HAND) target = -1;
  if (target < 0) {
    // A king is wild and could fit several stacks, so the person must choose one.
    if (from.IsKingOnTop()) return false;
    for (int stack = 1; stack <= state.GetCenterStacks() && target < 0; ++stack)
      if (state.IsLegalMove(0, pile, SpiteCenterPile(stack))) target = SpiteCenterPile(stack);
    if (target < 0) return false;
  } else if (!state.IsLegalMove(0, pile, target)) {
    return false;
  }
  RunMove(0, pile, target);
  return true;
}
