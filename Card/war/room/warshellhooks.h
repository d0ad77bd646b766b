// The War rules' and turn flow's questions answered by the program: the
// seats, the game speed, the room's flags and the rewards switch from the
// shared shell answers; the users' War blocks, the rewards, the steps
// through the room script, speech, the win animation, the development keys
// and the tutorial panel of its own.
#pragma once

#include "Card/cardshellhooks.h"
#include "Card/war/wargame.h"

class WarRoom;

class ShellWarHooks : public CardShellHooks<WarGameHooks> {
 public:
  // Without a room the flow's steps and lines go nowhere.
  explicit ShellWarHooks(WarRoom* room = nullptr) : CardShellHooks(WAR_GAME_INDEX), m_pRoom(room) {}

  // The options as the current user's block holds them now.
  WarSettings& GetSettings() override;
  // Writes the options back into the user's block (its statistics stay).
  void StoreSettings() override;
  void GiveReward(int seat, int32_t trigger) override;
  WarSettings* GetPlayerSettings(int seat) override;
  // Writes the seat's statistics back into its player's block and saves the
  // profile.
  void SavePlayer(int seat) override;

  void CueNextStep(int ticks) override;
  bool IsWinAnimationOn() override;
  void Speak(const CardRemark& chat, bool cueStep) override;
  void PlayWinAnimation(int seat) override;
  void GetIniString(const char* key, char* buffer, int size) override;
  void DebugHook(int point) override;
  void LoadTutorialTopics() override;

 private:
  WarRoom* m_pRoom;
};
