#include "Card/bridge/bridgeai.h"

#include "Card/bridge/bridgestate.h"

int BridgeAI::GetCall(int, int, int) { return BRIDGE_CALL_PASS; }

CardCode BridgeAI::GetPlay(int seat, int, int) {
  if (seat < 0 || seat >= BRIDGE_NUM_PLAYERS) return EMPTY_CARD;
  const BridgeSeatCards& cards = m_rState.GetHandState().seats[seat];
  for (CardCode card : cards.hand) {
    int mustFollow = 0;
    if (card != EMPTY_CARD && m_rState.ValidPlay(seat, card, mustFollow)) return card;
  }
  return EMPTY_CARD;
}
