// What the War rules ask of the world around them: who sits at the two
// seats, the user's War block, the reward switches and the rewards, and the
// players' statistics. The room answers for the program (ShellWarHooks);
// these defaults answer for the tests and tools, so the rules run without a
// window or a shell.
#pragma once

#include <cstdint>

#include "Card/war/warsettings.h"

class WarHooks {
 public:
  enum SeatKind { SEAT_HUMAN = 1, SEAT_COMPUTER = 2 };

  virtual ~WarHooks() = default;
  virtual bool IsPlayerHuman(int seat) { return seatKinds[seat & 1] == SEAT_HUMAN; }
  virtual bool IsPlayerAI(int seat) { return seatKinds[seat & 1] == SEAT_COMPUTER; }
  // The current user's War block (the options are read from it each time).
  virtual WarSettings& GetSettings() { return settings; }
  // Writes GetSettings() back where it came from after an option changed.
  virtual void StoreSettings() {}
  virtual bool AreRewardsEnabled() { return true; }
  virtual bool IsTutorialActive() { return false; }
  virtual bool IsShowingStandings() { return false; }
  virtual void GiveReward(int /*seat*/, int32_t /*trigger*/) {}
  // A new deal may earn rewards again, even after a restored game.
  virtual void ClearRewardsBlocked() {}
  // The War block of the player at the seat (null when none), and saving
  // that player's profile after its statistics changed.
  virtual WarSettings* GetPlayerSettings(int seat) { return &seatSettings[seat & 1]; }
  virtual void SavePlayer(int /*seat*/) {}

  // The defaults: a person at South, a computer at North.
  int seatKinds[2] = {SEAT_HUMAN, SEAT_COMPUTER};
  WarSettings settings;
  WarSettings seatSettings[2];
};
