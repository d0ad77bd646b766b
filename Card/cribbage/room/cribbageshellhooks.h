// The cribbage turn flow's questions answered by the program: the seats,
// names, game speed, speech switch, the room's flags and the rewards switch
// from the shared shell answers; the user's Cribbage block, the steps through
// the room script, speech, rewards, messages and the win animation of its
// own.
#pragma once

#include "Card/cardshellhooks.h"
#include "Card/cribbage/cribbagegame.h"

class kivScript;

class ShellCribbageHooks : public CardShellHooks<CribbageGameHooks> {
 public:
  // The room script the flow steps through.
  explicit ShellCribbageHooks(kivScript* roomScript);

  // The options as the user's block holds them now (after the options page).
  void ReloadSettings();
  // Writes the options back into the user's block (the statistics there
  // stay as they are).
  void StoreOptions();

  CribbageSettings& GetSettings() override { return m_oSettings; }
  void StepLater(int ticks) override;
  bool CanSeatSpeak(int seat) override;
  void Speak(const CardRemark& chat, bool cue) override;
  void ShowMessage(const char* textSid, const char* captionSid, const char* name) override;
  void EnableSaveMenuItem(bool enable) override;
  // Writes the options and statistics back into the user's block and saves
  // the profile.
  void SaveUser() override;
  void PlayWinAnimation(int seat) override;
  void GiveReward(int seat, int32_t trigger) override;
  void LoadTutorialTopics() override;

 private:
  kivScript* m_poRoomScript;
  CribbageSettings m_oSettings;
};
