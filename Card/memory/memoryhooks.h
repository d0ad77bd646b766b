// What the Memory Match rules ask of the world around them: the user's
// Memory Match settings, how many people play, the room's tutorial, replay
// and rewards flags, the rewards themselves and the two-player statistics of
// each seat's own player. The room answers for the program; tests and tools
// give their own answers, so the rules run without a window or a shell.
#pragma once

#include <cstdint>

struct MemorySettings;

class MemoryHooks {
 public:
  virtual ~MemoryHooks() = default;

  // Seat 0's (the signed-in user's) block of the game; the rules read the
  // options from it whenever they need them and keep no copy.
  virtual MemorySettings& GetSettings() = 0;
  // The rules changed the settings (statistics, or the options a restore
  // brings back): the profile is to be saved.
  virtual void SettingsChanged() {}
  // The occupied seats: 1 or 2.
  virtual int GetNumPlayers() = 0;
  virtual bool AreRewardsEnabled() { return true; }
  virtual bool IsTutorialActive() { return false; }
  virtual bool IsReplayMode() { return false; }
  // A new game may earn rewards again, even after a restored one.
  virtual void ClearRewardsBlocked() {}
  virtual void GiveReward(int /*seat*/, int32_t /*trigger*/) {}
  // A two-player game ended: the seat's own player's statistics.
  virtual void RecordTwoPlayerGame(int /*seat*/, bool /*won*/) {}
};
