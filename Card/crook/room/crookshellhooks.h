// The Crook rules' questions answered by the program: the seats, names,
// texts, game speed, the room's flags and the rewards switch from the shared
// shell answers; the user's Crook block, the seat count, sounds, the
// table's refresh, the room script's steps and the rewards of its own.
#pragma once

#include "Card/cardshellhooks.h"
#include "Card/crook/crookhooks.h"

class kivScript;

class ShellCrookHooks : public CardShellHooks<CrookHooks> {
 public:
  // The room script the moves step through (none: no steps are cued).
  explicit ShellCrookHooks(kivScript* roomScript) : CardShellHooks(CROOK_GAME_INDEX), m_poRoomScript(roomScript) {}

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

 private:
  kivScript* m_poRoomScript;
};
