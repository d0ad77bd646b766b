#include "Card/gin/room/ginscripts.h"

#include "Card/gin/room/gingame.h"

void GinDealScript::Arrive() {
  GinState& state = m_rGame.State();
  GinStateRecord& r = state.m_oRecord;
  LogicalDeck deck;
  deck.Build(DECK_ACES_LOW);
  deck.Shuffle(true, &m_rGame.Generator());
  int seat = GinState::Opponent(r.dealer);
  for (int i = 0; i < 2 * GIN_DEAL_SIZE; ++i) {
    AddCard(r.seats[seat].hand, GIN_HAND_SIZE, deck.DealCard());
    seat = GinState::Opponent(seat);
  }
  // The next card of the deck is the top of the stock, its last entry.
  const int rest = GIN_DECK_SIZE - 2 * GIN_DEAL_SIZE;
  for (int i = rest - 1; i >= 0; --i) r.stock[i] = deck.DealCard();
  for (GinSeat& s : r.seats) SortCardsByRank(s.hand, GIN_HAND_SIZE);
  m_rGame.ApplyDebugDeal();
  state.TurnUpCard();
  m_rGame.Room().RefreshDisplay();
  m_rGame.Room().CueStep(0);
}

void GinDrawCardScript::Arrive() {
  GinState& state = m_rGame.State();
  if (m_bFromDiscards)
    state.DrawFromDiscards(m_nSeat);
  else
    state.DrawFromStock(m_nSeat);
  m_rGame.Room().RefreshDisplay();
  m_rGame.Room().CueStep(0);
}

void GinDiscardScript::Arrive() {
  GinState& state = m_rGame.State();
  // The drawn card joins the hand's rank order once the turn ends.
  state.SortDrawnCard(m_nSeat);
  state.Discard(m_nSeat, m_nCard, m_bKnock);
  m_rGame.Room().RefreshDisplay();
  m_rGame.Room().CueStep(0);
}
