// The Spades room on the card room: for its lifetime it owns the game's
// state, turn controller, computer player and table display, steps the
// controller through its room script, answers the shell's menus, the options
// page (with its help and the restart the score options need mid-game), the
// getting-started column and the seats, and saves and restores the live
// record with the hand as dealt (a damaged save is refused and changes
// nothing).
#pragma once

#include <cstdint>
#include <memory>

#include "Card/cardgameroom.h"

class ShellSpadesHooks;
class SpadesAI;
class SpadesDisplay;
class SpadesGame;
class SpadesState;

constexpr int SPADES_SAVE_SIZE = 3832;

class SpadesRoom : public CardGameRoom<ShellSpadesHooks, SpadesState, SpadesGame, SpadesAI, SpadesDisplay> {
 public:
  SpadesRoom();
  ~SpadesRoom() override;

  void Init() override;
  // A game saves at any point of a hand (the bidding, a trick half played,
  // the person's own lead) while no card is on its way and no replay runs;
  // the lesson's prepared table is not a game and is not saved.
  bool CanSaveGame() override { return true; }
  void Doit() override;
  void MenuCommand(int commandId, int menuId) override;
  void ShowTableDisplays() override;
  // True while restarting loses nothing.
  bool IsGameOver() override;
  void NewGame(bool restart) override;
  void SyncState(RecordStream& stream) override;
  int GetSaveStateSize() override { return SPADES_SAVE_SIZE; }
  // A save whose records are not sound is refused with a message and the
  // game goes on unchanged.
  void RestoreState(const uint8_t* buffer) override;
  bool IsSavedGameSound(const SavedGame& game) override;
  void BuildSettingsPage(kivFeature* gamePage, kivFeature* playersPage, kivDialogBox* dialog, int firstId) override;
  void ApplySettingsPage(kivDialogBox* dialog, int firstId) override;
  bool SettingsNeedRestart(kivDialogBox* dialog, int firstId) override;
  bool OptionRestartsGame(int row) override;
  void FillGettingStarted(kivDialogBox* dialog) override;
  int GetSeatX(int seat) override;
  int GetSeatY(int seat) override;
  int GetCharacterX(int seat) override;
  int GetCharacterY(int seat) override;
  Character* GetTurnCharacter() override;
  int GetPartnerSeat(int seat) override { return (seat + 2) % 4; }
  // The tutorial panel stands below the spades-broken sign, clear of the
  // teams' scores in the top left corner.
  kivPoint GetTutorialDialogOffset() override { return {650, 56}; }
  // The lesson (spadesroomtutorial.cpp): its table, topics and tutor, and
  // the table display for what each step shows.
  const CardLesson* GetLesson() override;
  void EndTutorial() override;
  void ShowTutorialHighlight(int lesson, int step) override;
  void HideTutorialHighlight(int lesson, int step) override;
  void GetTutorialObject(int lesson, int step) override;
  void GetTutorialPointers(int lesson, int step, int nextStep, int32_t* out) override;

  kivScript* GetRoomScript() { return GetScript(); }

 protected:
  void ShowChangedSeats() override;
};

// The Spades room while it is the current room, else null.
extern SpadesRoom* spadesRoom;
