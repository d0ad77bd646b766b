// The computer's seat at Old Maid: which of the neighbour's cards it takes
// (any, at random: it has no skill levels and remembers nothing) and which
// line a character says after an event of the game. It reads the state and
// never changes it; its draws come from the state's generator.
#pragma once

#include "Card/card.h"

class OldMaidState;

// The events a line is chosen for.
enum OldMaidChatEvent {
  OLDMAID_CHAT_PAIR_FOUND = 0,
  OLDMAID_CHAT_OUT_OF_CARDS = 1,
  OLDMAID_CHAT_NO_CHOICE = 2,
  OLDMAID_CHAT_BECAME_TROLL = 3,
};

class OldMaidAI {
 public:
  explicit OldMaidAI(OldMaidState& state) : m_rState(state) {}
  void Init() {}

  // The slot of the neighbour's hand the current player takes; -1 when the
  // neighbour holds no card.
  int PickCard();
  // Fills the line for the event at the seat; false when there is none.
  bool ChooseChatLine(int event, CardRemark& chat, int seat);

 private:
  // A computer seat drawn at random; -1 when none plays.
  int PickRandomOpponent();

  OldMaidState& m_rState;
};
