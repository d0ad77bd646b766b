// The Skat rules' and game flow's questions answered by the program: the
// seats, texts, game speed, tutorial and rewards from the shared shell
// answers; the person's Skat block, who may speak, the development keys,
// the steps and animations through the room, speech, message boxes, sounds
// and rewards of its own; the table's redraws and dialogs through the room's
// display.
#pragma once

#include "Card/cardshellhooks.h"
#include "Card/skat/skatgame.h"
#include "Card/skat/skathooks.h"

class SkatRoom;

class ShellSkatHooks : public CardShellHooks<SkatHooks>, public SkatGameHooks {
 public:
  explicit ShellSkatHooks(SkatRoom& room);
  // The person's block as the profile holds it now.
  void ReloadSettings();

  // --- SkatHooks ----------------------------------------------------------------
  SkatSettings& GetSettings() override { return m_oSettings; }
  bool IsPlayerHuman(int seat) override { return cardshell::IsPlayerHuman(seat); }
  bool IsPlayerAI(int seat) override { return cardshell::IsPlayerAI(seat); }
  const char* GetPlayerName(int seat) override { return cardshell::GetPlayerName(seat); }
  const char* GetString(const char* sid) override { return cardshell::GetString(sid); }
  bool IsReplaying() override;
  void SetReplaying(bool on) override;
  bool CanSpeak(int seat) override;
  void SaveProfile() override;
  void ClearRewardsBlocked() override { cardshell::ClearRewardsBlocked(); }

  // --- SkatGameHooks --------------------------------------------------------------
  void Advance(int ticks) override;
  bool RunScript(const SkatScriptCall& call) override;
  void StartNewGame() override;
  void Refresh(bool reveal) override;
  void ResetDisplay() override;
  void UpdateBidTexts() override;
  void UpdateDeclarerPlaque() override;
  void HideKontraButton() override;
  void HideScoreDialogs() override;
  void HideBidDialog() override;
  void CloseContractDialog() override;
  bool ShowScoreDialog() override;
  void OpenTrickReview(bool lastTrickOnly, bool keepTrick) override;
  void OpenBidDialog() override;
  void OpenRamschGrandDialog() override;
  void OpenPickupSkatDialog() override;
  void OpenContractDialog() override;
  void LoadTutorialTopics() override;
  void PlayWinAnimation() override;
  int GetGameSpeed() override { return cardshell::GetGameSpeed(0); }
  bool Speak(const SkatChat& chat, bool cue, int ticks) override;
  bool IsCharacterSpeechOn(bool forKontra) override;
  bool IsSoundOn() override;
  void PlaySound(int sound) override;
  void ShowMessage(const std::string& text, const char* captionSid) override;
  bool AskYesNo(const char* textSid, const char* captionSid) override;
  int PickRandomComputerSeat() override { return cardshell::PickRandomComputerSeat(); }
  void Log(const std::string& line) override;
  std::string GetIniString(const char* key) override { return cardshell::GetDevelopmentString(key, 255); }
  int GetIniInt(const char* key, int fallback) override { return cardshell::GetDevelopmentInt(key, fallback); }
  bool GetIniBool(const char* key) override { return cardshell::GetDevelopmentInt(key, 0) != 0; }
  bool AreRewardsEnabled() override { return cardshell::AreRewardsEnabled(); }
  bool IsTutorialActive() override { return cardshell::IsTutorialActive(); }
  void GiveReward(int seat, int triggerId) override;

 private:
  SkatRoom& m_rRoom;
  SkatSettings m_oSettings;
};
