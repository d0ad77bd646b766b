// The Spite and Malice room on the card room: for its lifetime it owns the
// game's state, turn controller, computer player and table, steps the
// controller through its room script, builds and reads back the options
// page, places the two seats, and saves and restores the state block (a
// damaged block is refused and changes nothing).
#pragma once

#include <cstdint>
#include <memory>

#include "Card/cardrecordroom.h"
#include "Card/spite/spitestate.h"
#include "kivlib/kivscript.h"

class SpiteAI;
class SpiteDisplay;
class SpiteGame;
class SpiteState;
class ShellSpiteHooks;

class SpiteRoom : public CardRecordRoom<SpiteStateBlock, ShellSpiteHooks, SpiteState, SpiteGame, SpiteAI, SpiteDisplay> {
 public:
  SpiteRoom();
  ~SpiteRoom() override;

  void Init() override;
  // True until a match has started.
  bool IsGameOver() override;
  // A new dealer and a new match.
  void NewGame(bool restart) override;
  void FillGettingStarted(kivDialogBox* dialog) override;
  void BuildSettingsPage(kivFeature* gamePage, kivFeature* playersPage, kivDialogBox* dialog, int firstId) override;
  // The scoring choice enables the match targets.
  void OnSettingsPageShown(kivDialogBox* dialog, int firstId, int control) override;
  void OnSettingsChoice(kivDialogBox* dialog, int firstId, int control) override;
  void ApplySettingsPage(kivDialogBox* dialog, int firstId) override;
  bool SettingsNeedRestart(kivDialogBox* dialog, int firstId) override;
  bool OptionRestartsGame(int row) override;
  int GetSeatX(int seat) override;
  int GetSeatY(int seat) override;
  bool CanFinishHandEarly() override { return false; }
  Character* GetTurnCharacter() override;

  // Spite and Malice has no lesson: the turn cue is always the game's step.
  void OnTurnCue() override;

 protected:
  void ShowChangedSeats() override;
  // The block as it stood at the start of the controller's last step.
  SpiteStateBlock* SavedRecord() override;
  void PutBack(const SpiteStateBlock& block) override;

 private:
  // The game's snapshot as a save writes it.
  SpiteStateBlock m_oSaved;
};
