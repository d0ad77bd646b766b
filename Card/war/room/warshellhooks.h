// The War rules' questions answered by the program: the seats, the room's
// flags and the rewards switch from the shared shell answers; the users' War
// blocks and the rewards of its own.
#pragma once

#include "Card/cardshellhooks.h"
#include "Card/war/warhooks.h"

class ShellWarHooks : public CardShellHooks<WarHooks> {
 public:
  ShellWarHooks() : CardShellHooks(WAR_GAME_INDEX) {}

  // The options as the current user's block holds them now.
  WarSettings& GetSettings() override;
  // Writes the options back into the user's block (its statistics stay).
  void StoreSettings() override;
  void GiveReward(int seat, int32_t trigger) override;
  WarSettings* GetPlayerSettings(int seat) override;
  // Writes the seat's statistics back into its player's block and saves the
  // profile.
  void SavePlayer(int seat) override;
};
