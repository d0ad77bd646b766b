// The Go Fish room on the card room: for its lifetime it owns the game's
// state, turn controller, computer player and the underwater table, steps
// the controller through its room script (after the getting-started page;
// every move runs as the script's child),
// builds and reads back the options page (the skill), places the seats, and
// saves and restores the state block (a damaged block is refused and
// changes nothing, and a damaged save is not listed).
#pragma once

#include <cstdint>
#include <memory>

#include "Card/cardrecordroom.h"
#include "kivlib/kivscript.h"

class GoFishAI;
class GoFishGame;
class GoFishState;
struct GoFishStateBlock;
class GoFishDisplay;
class ShellGoFishHooks;

class GoFishRoom
    : public CardRecordRoom<GoFishStateBlock, ShellGoFishHooks, GoFishState, GoFishGame, GoFishAI, GoFishDisplay> {
 public:
  // The seats' corners the characters are placed from.
  static constexpr int SEAT_X[4] = {273, 95, 392, 605};
  static constexpr int SEAT_Y[4] = {381, 209, 70, 209};

  GoFishRoom();
  ~GoFishRoom() override;

  void Init() override;
  // A fresh game (no card pressed yet) counts as over: leaving it loses
  // nothing.
  bool IsGameOver() override;
  // Asks first unless quiet; No leaves the deal as it is.
  void NewGame(bool quiet) override;
  Character* GetTurnCharacter() override;
  void FillGettingStarted(kivDialogBox* dialog) override;
  void BuildSettingsPage(kivFeature* gamePage, kivFeature* playersPage, kivDialogBox* dialog, int firstId) override;
  void ApplySettingsPage(kivDialogBox* dialog, int firstId) override;
  bool SettingsNeedRestart(kivDialogBox*, int) override { return false; }
  void OnSeatsChanged(bool restart, int character) override;
  int GetSeatX(int seat) override;
  int GetSeatY(int seat) override;
  int GetCharacterX(int seat) override;
  int GetCharacterY(int seat) override;
  int GetHintValue(kivFeature* feature, int* secondId, int b) override;

  void NextStep();

 protected:
  // The saved state is the backup: the state at the start of the
  // controller's last step.
  GoFishStateBlock* SavedRecord() override;
  void PutBack(const GoFishStateBlock& record) override;
  // The room script's turn cue steps the controller.
  void TakeTurnStep() override { NextStep(); }
};
