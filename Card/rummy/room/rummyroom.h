// The Rummy room on the card room: for its lifetime it owns the game's
// state, turn controller, computer player and table display, steps the
// controller through its room script, builds and reads back the options
// page, places the two seats, and saves and restores the game's block (a
// damaged block is neither listed nor restored).
#pragma once

#include <cstdint>
#include <memory>

#include "Card/cardrecordroom.h"

class RummyAI;
class RummyDisplay;
class RummyGame;
class RummyState;
struct RummyBlock;
class ShellRummyHooks;

class RummyRoom : public CardRecordRoom<RummyBlock, ShellRummyHooks, RummyState, RummyGame, RummyAI, RummyDisplay> {
 public:
  RummyRoom();
  ~RummyRoom() override;

  void Init() override;
  void ShowTableDisplays() override;
  // True until the game's first turn is under way.
  bool IsGameOver() override;
  void NewGame(bool restart) override;
  void BuildSettingsPage(kivFeature* gamePage, kivFeature* playersPage, kivDialogBox* dialog, int firstId) override;
  void ApplySettingsPage(kivDialogBox* dialog, int firstId) override;
  bool SettingsNeedRestart(kivDialogBox* dialog, int firstId) override;
  bool OptionRestartsGame(int row) override;
  void FillGettingStarted(kivDialogBox* dialog) override;
  int GetSeatX(int seat) override;
  int GetSeatY(int seat) override;
  bool CanFinishHandEarly() override { return false; }
  Character* GetTurnCharacter() override;

  // A deal under way is saved as waiting: restored, it is dealt again.
  void SaveState(uint8_t* buffer) override;

 protected:
  RummyBlock* SavedRecord() override;
  void PutBack(const RummyBlock& record) override;
  void ShowChangedSeats() override;
  void TakeTurnStep() override;
};
