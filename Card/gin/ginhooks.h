// What the Gin rules ask of the world around them: the player's Gin options
// and statistics, whether the tutorial runs, who is human, and the room's
// rewards-blocked flag. The room installs the shell's answers
// (ShellGinHooks); tests and tools give their own, so the rules run without a
// window or a shell.
#pragma once

#include <cstdint>

// The Gin block of a player's settings is this many bytes.
constexpr int GIN_SETTINGS_SIZE = 44;

class GinHooks {
 public:
  virtual ~GinHooks() = default;

  // The user's Gin settings block (GIN_SETTINGS_SIZE bytes), or none.
  virtual uint8_t* GetSettingsBlock() = 0;
  virtual bool IsTutorialActive() = 0;
  virtual bool IsPlayerHuman(int seat) = 0;
  // A fresh match may earn rewards again, even after a restored game.
  virtual void ClearRewardsBlocked() = 0;
};
