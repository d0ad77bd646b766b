// The Crazy Eights turn controller's questions answered by the program: the
// seats and the players' Crazy Eights blocks from the shell, the steps
// through the room script, speech, rewards, messages and the win animation
// from the room.
#pragma once

#include "Card/crazy/crazygame.h"

class kivScript;

class ShellCrazyHooks : public CrazyGameHooks {
 public:
  // The room script the controller steps through.
  explicit ShellCrazyHooks(kivScript* roomScript);

  // The options as the user's block holds them now (after the options page).
  void ReloadSettings();
  // Writes the five options back into the user's block (the statistics
  // there stay as they are).
  void StoreSettings();

  bool IsPlayerEmpty(int seat) override;
  bool IsPlayerHuman(int seat) override;
  bool IsPlayerAI(int seat) override;
  CrazySettings& GetSettings() override { return m_oSettings; }
  void CueNextStep(int ticks) override;
  int PickRandomComputerSeat(int draw) override;
  int GetGameSpeed(int kind) override;
  const char* GetPlayerName(int seat) override;
  void Speak(const CardRemark& chat, int delay) override;
  void ShowMessage(const char* textSid, const char* captionSid, const char* name) override;
  void RedrawAll() override;
  void PlayWinAnimation(int seat) override;
  bool AreRewardsEnabled() override;
  bool IsTutorialActive() override;
  bool IsShowingStandings() override;
  void GiveReward(int seat, int32_t trigger) override;
  void ClearRewardsBlocked() override;
  CrazySettings* GetPlayerSettings(int seat) override;
  // Writes the seat's statistics back into its player's block and saves the
  // profile.
  void SavePlayer(int seat) override;

 private:
  kivScript* m_poRoomScript;
  CrazySettings m_oSettings;
  CrazySettings m_aSeatSettings[4];
};
