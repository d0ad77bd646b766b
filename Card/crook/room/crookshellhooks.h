// The Crook rules' and flow's questions answered by the program: the seats,
// names, texts, game speed, the room's flags and the rewards switch from the
// shared shell answers; the user's Crook block, the seat count, sounds, the
// table's refresh, the room script's steps, the win animation, the tutorial
// panel's topics and the rewards of its own.
#pragma once

#include "Card/cardshellhooks.h"
#include "Card/crook/crookgame.h"

class CrookRoom;

class ShellCrookHooks : public CardShellHooks<CrookGameHooks> {
 public:
  // The room the flow steps through (none: no steps are cued).
  explicit ShellCrookHooks(CrookRoom* room) : CardShellHooks(CROOK_GAME_INDEX), m_pRoom(room) {}

  bool IsUserHuman() override;
  int NumPlayersInGame() override;
  // The user's block as it holds now; SaveUser writes it back and saves the
  // profile.
  CrookSettings& GetSettings() override;
  void SaveUser() override;
  void PlayGameSound(int sound) override;
  void Refresh() override;
  void CueNextStep(int ticks) override;
  void GiveReward(int seat, int32_t trigger) override;
  void PlayWinAnimation() override;
  void LoadTutorialTopics() override;

 private:
  CrookRoom* m_pRoom;
};
