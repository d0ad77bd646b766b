// What the Crazy Eights rules ask of the world around them: which seats are
// taken and by whom, the options, a computer seat to speak for the table, and
// the room's rewards-blocked flag. The turn flow answers for the program;
// tests and tools give their own, so the rules run without a window.
#pragma once

#include "Card/crazy/crazysettings.h"

// The draw-th of the seats that isComputer names (counting round them); -1
// when no computer plays.
template <class IsComputer>
int PickComputerSeat(int draw, IsComputer isComputer) {
  int seats[4];
  int n = 0;
  for (int s = 0; s < 4; ++s)
    if (isComputer(s)) seats[n++] = s;
  return n == 0 ? -1 : seats[draw % n];
}

class CrazyHooks {
 public:
  // Who sits at a seat in the defaults.
  enum SeatKind { SEAT_EMPTY = 0, SEAT_HUMAN = 1, SEAT_COMPUTER = 2 };

  virtual ~CrazyHooks() = default;
  virtual bool IsPlayerEmpty(int seat) { return seatKinds[seat & 3] == SEAT_EMPTY; }
  virtual bool IsPlayerHuman(int seat) { return seatKinds[seat & 3] == SEAT_HUMAN; }
  virtual bool IsPlayerAI(int seat) { return seatKinds[seat & 3] == SEAT_COMPUTER; }
  virtual CrazySettings& GetSettings() { return settings; }
  // A computer seat to voice a line that concerns nobody in particular; -1
  // when no computer plays. The value is drawn from 0 .. count - 1.
  virtual int PickRandomComputerSeat(int draw) {
    return PickComputerSeat(draw, [this](int seat) { return IsPlayerAI(seat); });
  }
  virtual void ClearRewardsBlocked() {}

  // The defaults: a person at south and three computers.
  int seatKinds[4] = {SEAT_HUMAN, SEAT_COMPUTER, SEAT_COMPUTER, SEAT_COMPUTER};
  CrazySettings settings;
};
