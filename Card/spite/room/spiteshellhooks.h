// The Spite and Malice turn flow's questions answered by the program: the
// seats, game speed, the room's flags and the rewards switch from the
// shared shell answers; the signed-in user's block of game 18 (read afresh
// each time, what the game changed written back first), the steps through
// the room script, speech, the message box, the win animation, sounds and
// rewards of its own.
#pragma once

#include "Card/cardshellhooks.h"
#include "Card/spite/spitegame.h"
#include "Card/spite/spitesettings.h"

class kivScript;

class ShellSpiteHooks : public CardShellHooks<SpiteGameHooks> {
 public:
  // The room script the flow steps through.
  explicit ShellSpiteHooks(kivScript* roomScript) : CardShellHooks(SPITE_GAME_NUMBER), m_poRoomScript(roomScript) {}

  SpiteSettings& GetSettings() override;
  void SaveUser() override;
  void PlaySound(int32_t id) override;
  void CueNextStep(int ticks) override;
  void Speak(const CardRemark& chat) override;
  void ShowMessage(const char* textSid, int seat) override;
  void PlayWinAnimation(int seat) override;
  bool AllowsRewards() override;
  void GiveReward(int seat, int32_t trigger) override;
  void LoadTutorialTopics() override;

 private:
  kivScript* m_poRoomScript;
  SpiteSettings m_oSettings;
  SpiteSettings m_oRead;
};
