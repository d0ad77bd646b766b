// What the bridge rules ask of the world around them: the user's Bridge
// options, who sits where, texts, and the room's tutorial, replay and reward
// flags. The room installs the shell's answers (ShellBridgeHooks); tests and
// tools may give their own, so the rules run without a window or a shell.
#pragma once

#include <cstdint>

class BridgeHooks {
 public:
  virtual ~BridgeHooks() = default;

  // The user's Bridge block of BridgeSettings::SIZE bytes, or none.
  virtual uint8_t* GetSettingsBlock() = 0;
  // A table room is open; four-deal bridge and double dummy hold only there.
  virtual bool HasRoom() = 0;
  virtual bool IsTutorialActive() = 0;
  // The room shows a finished hand again (its replay mode).
  virtual bool IsShowingStandings() = 0;
  // A new rubber may earn rewards again, even after a restored game.
  virtual void ClearRewardsBlocked() = 0;
  virtual bool IsPlayerHuman(int seat) = 0;
  virtual const char* GetPlayerName(int seat) = 0;
  virtual const char* GetString(const char* sid) = 0;
};
