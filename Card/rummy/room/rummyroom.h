// The Rummy room on the card room: for its lifetime it owns the game's
// state, turn controller, computer player and table display, steps the
// controller through its room script, builds and reads back the options
// page, places the two seats, and saves and restores the game's block (a
// damaged block is neither listed nor restored).
#pragma once

#include <cstdint>
#include <memory>

#include "Card/cardgameroom.h"

class RummyAI;
class RummyDisplay;
class RummyGame;
class RummyState;
class ShellRummyHooks;

class RummyRoom : public CardGameRoom<ShellRummyHooks, RummyState, RummyGame, RummyAI, RummyDisplay> {
 public:
  RummyRoom();
  ~RummyRoom() override;

  void Init() override;
  void ShowTableDisplays() override;
  // True until the game's first turn is under way.
  bool IsGameOver() override;
  void NewGame(bool restart) override;
  void SyncState(RecordStream& stream) override;
  int GetSaveStateSize() override;
  void SaveState(uint8_t* buffer) override;
  // A block that could not come from a game is refused with a message and
  // the game goes on unchanged.
  void RestoreState(const uint8_t* buffer) override;
  bool IsSavedGameSound(const SavedGame& game) override;
  void BuildSettingsPage(kivFeature* gamePage, kivFeature* playersPage, kivDialogBox* dialog, int firstId) override;
  void ApplySettingsPage(kivDialogBox* dialog, int firstId) override;
  bool SettingsNeedRestart(kivDialogBox* dialog, int firstId) override;
  bool OptionRestartsGame(int row) override;
  void FillGettingStarted(kivDialogBox* dialog) override;
  int GetSeatX(int seat) override;
  int GetSeatY(int seat) override;
  bool CanFinishHandEarly() override { return false; }
  Character* GetTurnCharacter() override;

 protected:
  void ShowChangedSeats() override;
  void TakeTurnStep() override;
};
