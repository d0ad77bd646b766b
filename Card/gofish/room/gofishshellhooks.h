// The Go Fish turn flow's questions answered by the program: the seats,
// names, texts, game speed, speech switch, the room's flags and the rewards
// switch from the shared shell answers; the user's Go Fish block, the steps
// through the room script, speech, rewards, the win animation, the tutorial
// panel and the development keys of its own.
#pragma once

#include <functional>

#include "Card/cardshellhooks.h"
#include "Card/gofish/gofishgame.h"

class kivScript;

class ShellGoFishHooks : public CardShellHooks<GoFishGameHooks> {
 public:
  // The room script the controller steps through.
  explicit ShellGoFishHooks(kivScript* roomScript);

  // The options as the user's block holds them now.
  void ReloadSettings();

  GoFishSettings& GetSettings() override { return m_oSettings; }
  void CueNextStep(int ticks) override;
  bool CanCharacterSpeak(int seat) override;
  void Speak(const GoFishChat& chat, bool cueNextStep, int delay) override;
  void PlayWinAnimation(int seat) override;
  // The room's replay look.
  bool IsReplaying() override { return IsShowingStandings(); }
  void GiveReward(int seat, int32_t trigger) override;
  GoFishSettings* GetUserRecord() override;
  // Writes the statistics back into the user's block and saves the profile.
  void SaveUser() override;
  // Writes the skill of the options page into the user's block.
  void StoreSkill();
  void LoadTutorialTopics() override;
  std::string GetDevelopmentString(const char* key, size_t maxLength) override {
    return cardshell::GetDevelopmentString(key, maxLength);
  }
  int GetDevelopmentInt(const char* key, int fallback) override {
    return cardshell::GetDevelopmentInt(key, fallback);
  }

 private:
  // Reads the user's block, changes it, writes it back and saves the
  // profile; nothing without a user.
  void StoreInUserBlock(const std::function<void(GoFishSettings&)>& change);

  kivScript* m_poRoomScript;
  GoFishSettings m_oSettings;
  GoFishSettings m_oUserRecord;
};
