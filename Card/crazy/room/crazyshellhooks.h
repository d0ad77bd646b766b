// The Crazy Eights turn controller's questions answered by the program: the
// seats, names, game speed, the room's flags and the rewards switch from the
// shared shell answers; the players' Crazy Eights blocks, the steps through
// the room script, speech, rewards, messages and the win animation of its
// own.
#pragma once

#include "Card/cardshellhooks.h"
#include "Card/crazy/crazygame.h"

class kivScript;

class ShellCrazyHooks : public CardShellHooks<CrazyGameHooks> {
 public:
  // The room script the controller steps through.
  explicit ShellCrazyHooks(kivScript* roomScript);

  // The options as the user's block holds them now (after the options page).
  void ReloadSettings();
  // Writes the five options back into the user's block (the statistics
  // there stay as they are).
  void StoreSettings();

  CrazySettings& GetSettings() override { return m_oSettings; }
  void CueNextStep(int ticks) override;
  void Speak(const CardRemark& chat, int delay) override;
  void ShowMessage(const char* textSid, const char* captionSid, const char* name) override;
  void PlayWinAnimation(int seat) override;
  void GiveReward(int seat, int32_t trigger) override;
  CrazySettings* GetPlayerSettings(int seat) override;
  // Writes the seat's statistics back into its player's block and saves the
  // profile.
  void SavePlayer(int seat) override;
  // The controller's topics, as the tutorial panel's record.
  void LoadTutorialTopics(const char* titleSid, const CrazyTutorialTopic* topics, int count, int width) override;

 private:
  kivScript* m_poRoomScript;
  CrazySettings m_oSettings;
  CrazySettings m_aSeatSettings[4];
};
