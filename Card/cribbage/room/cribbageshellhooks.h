// The cribbage turn flow's questions answered by the program: the seats and
// the user's Cribbage block from the shell, the steps through the room
// script, speech, rewards, messages and the win animation from the room.
#pragma once

#include "Card/cribbage/cribbagegame.h"

class kivScript;

class ShellCribbageHooks : public CribbageGameHooks {
 public:
  // The room script the flow steps through.
  explicit ShellCribbageHooks(kivScript* roomScript);

  // The options as the user's block holds them now (after the options page).
  void ReloadSettings();
  // Writes the options back into the user's block (the statistics there
  // stay as they are).
  void StoreOptions();

  bool IsPlayerHuman(int seat) override;
  bool IsPlayerAI(int seat) override;
  CribbageSettings& GetSettings() override { return m_oSettings; }
  void StepLater(int ticks) override;
  bool CanSeatSpeak(int seat) override;
  bool IsCharacterSpeechOn() override;
  int GetGameSpeed(int kind) override;
  const char* GetPlayerName(int seat) override;
  void Speak(const CardRemark& chat, bool cue) override;
  void ShowMessage(const char* textSid, const char* captionSid, const char* name) override;
  void EnableSaveMenuItem(bool enable) override;
  // Writes the options and statistics back into the user's block and saves
  // the profile.
  void SaveUser() override;
  void PlayWinAnimation(int seat) override;
  bool AreRewardsEnabled() override;
  bool IsTutorialActive() override;
  bool IsShowingStandings() override;
  void GiveReward(int seat, int32_t trigger) override;
  void ClearRewardsBlocked() override;

 private:
  kivScript* m_poRoomScript;
  CribbageSettings m_oSettings;
};
