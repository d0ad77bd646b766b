// What the Pitch rules ask of the world around them: the player's Pitch
// settings, who sits where, names and texts, the room's replay flag, the
// special debug mode, the rewards-blocked flag, whether a seat's character
// may speak and a computer seat to speak for the table. The room answers for
// the program; tests and tools use these defaults (a person at south and
// three computers) or set their own, so the rules run without a window.
#pragma once

#include "Card/pitch/pitchsettings.h"

class PitchHooks {
 public:
  virtual ~PitchHooks() = default;
  virtual PitchSettings& GetSettings() { return settings; }
  virtual bool IsPlayerHuman(int seat) { return seat >= 0 && seat < 4 && human[seat]; }
  virtual bool IsPlayerAI(int seat) { return seat >= 0 && seat < 4 && !human[seat]; }
  // The room is replaying a hand from its trick review: nothing counts.
  virtual bool IsShowingStandings() { return replaying; }
  virtual bool IsSpecialDebugActive() { return specialDebug; }
  // A new game may earn rewards again, even after a restored one.
  virtual void ClearRewardsBlocked() { rewardsBlocked = false; }
  virtual const char* GetPlayerName(int seat) {
    static const char* const kNames[4] = {"South", "West", "North", "East"};
    return seat >= 0 && seat < 4 ? kNames[seat] : "";
  }
  virtual const char* GetString(const char* sid) { return sid; }
  // Whether the seat's character may say a line now.
  virtual bool CanSpeak(int /*seat*/) { return true; }
  // The computer player writes its estimates to the debug output only when
  // someone reads it (a simulator of thousands of games does not).
  virtual bool WantsDebugLog() { return true; }
  // A computer seat to voice a line that concerns nobody in particular (the
  // draw-th computer seat counting round them); -1 when none plays.
  virtual int PickRandomComputerSeat(int draw) {
    int seats[4];
    int n = 0;
    for (int seat = 0; seat < 4; ++seat)
      if (IsPlayerAI(seat)) seats[n++] = seat;
    return n == 0 ? -1 : seats[(draw < 0 ? -draw : draw) % n];
  }

  PitchSettings settings;
  bool human[4] = {true, false, false, false};
  bool replaying = false;
  bool specialDebug = false;
  bool rewardsBlocked = false;
};
