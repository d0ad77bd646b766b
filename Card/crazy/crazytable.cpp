/*
 * Carries out the flow's requests directly on the state and turns a person's input into moves.
 * RunDeal and RunPlayCard finish their change before cueing the next step, so the flow finds the
 * result in place. The click methods change nothing themselves: they check whose turn it is, hand
 * the move to the game and return false when they refuse it.
 */
#include "Card/crazy/crazytable.h"

#include "Card/crazy/crazygame.h"
#include "kivlib/platform/random.h"

void CrazyTable::ShowStandings() {
  // Closing the standings steps the flow.
  m_rGame.CueNextStep(0);
}

bool CrazyTable::IsPersonToMove() const {
  CrazyState& state = m_rGame.State();
  const CrazyStateBlock& b = state.block;
  return b.waitingSeat == b.currentSeat && state.IsCurrentPlayerHuman() && !state.IsHandOver() &&
         !state.IsDealPending();
}

bool CrazyTable::ClickCard(CardCode card) {
  CrazyState& state = m_rGame.State();
  int seat = state.block.currentSeat;
  // While the suit is still ANY_SUIT a wild eight waits for its suit, so ClickSuit alone can go
  // on.
  if (!IsPersonToMove() || state.GetChosenSuit() == ANY_SUIT) return false;
  if (!HasCardCode(state.block.seats[seat].hand, 52, card) || !state.CanPlayCard(card)) return false;
  m_rGame.TakeTurn(seat, card);
  return true;
}

bool CrazyTable::ClickDrawPile() {
  CrazyState& state = m_rGame.State();
  if (!IsPersonToMove() || !state.CanDraw() || state.GetChosenSuit() == ANY_SUIT) return false;
  if (state.block.drawPileTop < 0) return false;
  m_rGame.TakeTurn(state.block.currentSeat, EMPTY_CARD);
  return true;
}

bool CrazyTable::ClickSuit(int suit) {
  CrazyState& state = m_rGame.State();
  if (!IsPersonToMove() || state.GetChosenSuit() != ANY_SUIT || suit < CLUBS || suit > SPADES) return false;
  m_rGame.ChooseSuit(state.block.currentSeat, suit);
  return true;
}

void CrazyTable::RunDeal() {
  CrazyGame& game = m_rGame;
  CrazyState& state = game.State();
  LogicalDeck deck;
  deck.Build(DECK_ACES_LOW);
  deck.Shuffle(true, &state.GetRandom());
  state.DealFrom(deck);
  game.CueNextStep(0);
}

void CrazyTable::RunPlayCard(int seat, CardCode card) {
  CrazyGame& game = m_rGame;
  CrazyState& state = game.State();
  game.GameHooks().Moving(seat, card);
  // EMPTY_CARD as the card stands for a draw, as ClickDrawPile passes it.
  if (card == EMPTY_CARD) state.DrawCard();
  else state.PlayCard(card);
  state.ReshuffleDiscards();
  game.CueNextStep(0);
}

void CrazyTable::RunChooseSuit() {
  // The named suit shows over the discards for a moment.
  m_rGame.CueNextStep(30);
}
