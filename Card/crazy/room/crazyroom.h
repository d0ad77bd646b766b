// The Crazy Eights room on the card room: for its lifetime it owns the
// game's state, turn controller, computer player and table, steps the
// controller through its room script, builds and reads back the options
// page, answers the shell's questions about seats, plaques and the turn, and
// saves and restores the state block (a damaged block is refused and changes
// nothing).
#pragma once

#include <cstdint>
#include <memory>

#include "Card/cardgameroom.h"
#include "kivlib/kivscript.h"

class CrazyAI;
class CrazyDisplay;
class CrazyGame;
class CrazyState;
class ShellCrazyHooks;

class CrazyRoom : public CardGameRoom<ShellCrazyHooks, CrazyState, CrazyGame, CrazyAI, CrazyDisplay> {
 public:
  CrazyRoom();
  ~CrazyRoom() override;

  void Init() override;
  void RefreshDisplay() override;
  bool IsGameOver() override;
  void NewGame(bool restart) override;
  void FillGettingStarted(kivDialogBox* dialog) override;
  // The saved state is the snapshot: the state at the start of the
  // controller's last step.
  void SyncState(RecordStream& stream) override;
  int GetSaveStateSize() override;
  // A block that could not come from a game is refused with a message and
  // the game goes on unchanged.
  void RestoreState(const uint8_t* buffer) override;
  // A saved game is listed only when its block is sound.
  bool IsSavedGameSound(const SavedGame& game) override;
  void BuildSettingsPage(kivFeature* gamePage, kivFeature* playersPage, kivDialogBox* dialog, int firstId) override;
  void ApplySettingsPage(kivDialogBox* dialog, int firstId) override;
  bool SettingsNeedRestart(kivDialogBox* dialog, int firstId) override;
  bool UsesOwnBackground() override;
  bool UsesOwnCards() override;
  int32_t GetDefaultCardBack() override { return 3406032; }
  void OnSeatsChanged(bool restart, int character) override;
  int GetPlaqueLineCount() override;
  int GetSeatX(int seat) override;
  int GetSeatY(int seat) override;
  int GetCharacterX(int seat) override;
  int GetCharacterY(int seat) override;
  Character* GetTurnCharacter() override;
  int GetHintValue(kivFeature* feature, int* secondId, int b) override;

  void NextStep();
  // Crazy Eights has no lesson: the turn cue is always the game's step.
  void OnTurnCue() override { NextStep(); }
  // Whether a help row of the options page names an option whose change
  // restarts a game under way.
  bool OptionRestartsGame(int row) override;
};
