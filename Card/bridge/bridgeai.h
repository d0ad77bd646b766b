// The computer players' adapter: the game asks it for a seat's call or card
// and gets the answer in the game's own numbering. Until the adapter proper
// is built every computer passes and plays its first legal card.
#pragma once

#include "Card/card.h"
#include "kivlib/kivobject.h"

class BridgeState;

class BridgeAI : public kivObject {
 public:
  explicit BridgeAI(BridgeState& state) : m_rState(state) {}
  ~BridgeAI() override = default;

  // The seat's call: a pass.
  int GetCall(int seat, int strength, int opponentStrength);
  // The seat's card: the first card of its hand that may be played.
  CardCode GetPlay(int seat, int strength, int opponentStrength);

 private:
  BridgeState& m_rState;
};
