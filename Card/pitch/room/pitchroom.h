// The room in which Pitch is played. For its lifetime it owns the game's
// rules record, turn flow, computer player and table, steps the flow
// through its room script, answers the shell's questions about seats, turn
// and plaques, builds and reads back the options page (card order, skill,
// winning score), and writes and reads the saved game: the live record and
// the hand as dealt, both checked before anything of them is used.
#pragma once

#include <cstdint>
#include <memory>

#include "Card/cardgameroom.h"

class PitchAI;
class PitchDisplay;
class PitchGame;
class PitchState;
class ShellPitchHooks;

constexpr int32_t PITCH_GAME_ID = 3116000;
constexpr int32_t PITCH_MENU_ID = 3116001;
constexpr int PITCH_COMMAND_REVIEW = 100054;

// The room script: its state 1 is the turn flow's step.
class PitchRoomScript : public CardTurnScript {};

class PitchRoom : public CardGameRoom<ShellPitchHooks, PitchState, PitchGame, PitchAI, PitchDisplay> {
 public:
  PitchRoom();
  ~PitchRoom() override;

  void Init() override;
  // The tutorial panel stands below the score panel, clear of it and of
  // the trump sign at the top right.
  kivPoint GetTutorialDialogOffset() override { return {0, 128}; }
  void ButtonClicked(int id) override;
  void MenuCommand(int commandId, int menuId) override;
  // True until the person's first bid of the game.
  bool IsGameOver() override;
  void NewGame(bool restart) override;
  // A game saves at every step the flow rests at (the step flags are in the
  // record), so Save stands on while no move is being shown, and comes back
  // when a replay ends; a deal half dealt is never written.
  bool CanSaveGame() override { return true; }
  // The live record and the hand as dealt.
  void SyncState(RecordStream& stream) override;
  int GetSaveStateSize() override;
  // A damaged save is refused with a message and changes nothing.
  void RestoreState(const uint8_t* buffer) override;
  bool IsSavedGameSound(const SavedGame& game) override;
  void BuildSettingsPage(kivFeature* gamePage, kivFeature* playersPage, kivDialogBox* dialog, int firstId) override;
  void ApplySettingsPage(kivDialogBox* dialog, int firstId) override;
  bool SettingsNeedRestart(kivDialogBox* dialog, int firstId) override;
  bool OptionRestartsGame(int row) override;
  void OnSeatsChanged(bool restart, int character) override;
  void FillGettingStarted(kivDialogBox* dialog) override;
  int GetSeatX(int seat) override;
  int GetSeatY(int seat) override;
  int GetCharacterX(int seat) override;
  int GetCharacterY(int seat) override;
  bool CanFinishHandEarly() override;
  Character* GetTurnCharacter() override;
  void TakeTurnStep() override;

};

// The Pitch room while one exists.
extern PitchRoom* pitchRoom;
