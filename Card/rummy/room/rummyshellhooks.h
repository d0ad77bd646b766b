// The Rummy controller's questions answered by the program: the seats, the
// game speed, the room's flags and the rewards switch from the shared shell
// answers; the user's Rummy block, the rule messages, the game's sound,
// speech, the win animation, rewards and the room script of its own.
#pragma once

#include "Card/cardshellhooks.h"
#include "Card/rummy/rummygame.h"

class kivScript;

class ShellRummyHooks : public CardShellHooks<RummyGameHooks> {
 public:
  // The room script the controller steps through (none: nothing is cued).
  explicit ShellRummyHooks(kivScript* roomScript);

  // The options as the user's block holds them now (defaults without one).
  void ReloadSettings();
  // Writes the options back into the user's block (its statistics stay).
  void StoreSettings();

  RummySettings& GetSettings() override { return m_oSettings; }
  void CueNextStep(int ticks) override;
  void ShowRuleMessage(const char* titleSid, const char* textSid) override;
  void PlayGameSound(int sound) override;
  void Speak(const CardRemark& remark) override;
  void PlayWinAnimation(int seat) override;
  // Writes the statistics into the user's block and saves the profile.
  void SaveUser() override;
  bool AllowsRewards() override;
  void GiveReward(int seat, int32_t trigger) override;
  void LoadTutorialTopics(const char* titleSid, const char* textStem) override;

 private:
  kivScript* m_poRoomScript;
  RummySettings m_oSettings;
};
