// The Memory Match rules' questions answered by the program: the signed-in
// user's block of the game, the occupied seats, the room's tutorial flag and
// the rewards switch, the rewards through the shell and
// each seat's own two-player statistics.
#pragma once

#include "Card/cardshellhooks.h"
#include "Card/memory/memoryhooks.h"
#include "Card/memory/memorysettings.h"

class ShellMemoryHooks : public CardShellHooks<MemoryHooks> {
 public:
  ShellMemoryHooks() : CardShellHooks(MEMORY_GAME_INDEX) {}

  // The block as the user's profile holds it now (the defaults when it is
  // missing or short); SettingsChanged writes it back and saves the profile.
  MemorySettings& GetSettings() override;
  void SettingsChanged() override;
  int GetNumPlayers() override;
  bool AreRewardsEnabled() override { return cardshell::AreRewardsEnabled(); }
  bool IsTutorialActive() override { return cardshell::IsTutorialActive(); }
  void ClearRewardsBlocked() override { cardshell::ClearRewardsBlocked(); }
  void GiveReward(int seat, int32_t trigger) override;
  void RecordTwoPlayerGame(int seat, bool won) override;

 private:
  MemorySettings m_oSettings;
};
