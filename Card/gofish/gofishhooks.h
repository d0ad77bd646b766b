// What the Go Fish rules ask of the world around them: who sits at a seat,
// whether a seat's character can speak, the options, names and texts, and
// the moment a new hand makes the computer player forget. The turn flow
// answers for the program; tests and tools use these defaults (a person at
// south, three computers), so the rules run without a window.
#pragma once

#include "Card/gofish/gofishsettings.h"

// "SOUTH", "WEST", "NORTH", "EAST"; "" for no seat.
const char* GoFishSeatName(int seat);

class GoFishHooks {
 public:
  enum SeatKind { SEAT_HUMAN = 1, SEAT_COMPUTER = 2 };

  virtual ~GoFishHooks() = default;
  virtual bool IsPlayerHuman(int seat) { return seatKinds[seat & 3] == SEAT_HUMAN; }
  virtual bool IsPlayerAI(int seat) { return seatKinds[seat & 3] == SEAT_COMPUTER; }
  // Whether the character of a person's seat has a speaking face.
  virtual bool CanCharacterSpeak(int /*seat*/) { return false; }
  // The situation in the given column of the seat's character's row of the
  // characters' situation table; -1 when the seat has no character.
  virtual int GetCharacterSituation(int /*seat*/, int /*column*/) { return -1; }
  virtual GoFishSettings& GetSettings() { return settings; }
  virtual void ClearRewardsBlocked() {}
  virtual const char* GetPlayerName(int seat) { return GoFishSeatName(seat); }
  virtual const char* GetString(const char* sid) { return sid; }
  // A new hand: what the computer player remembered no longer holds.
  virtual void ForgetHand() {}

  int seatKinds[4] = {SEAT_HUMAN, SEAT_COMPUTER, SEAT_COMPUTER, SEAT_COMPUTER};
  GoFishSettings settings;
};
