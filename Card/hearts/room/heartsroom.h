// The room in which a game of Hearts is played. For its lifetime it owns the
// Hearts singletons (the rules state, the game flow, the computer player and
// the table), steps the game through its room script, answers the shell's
// questions about seats, plaques and the turn, builds and reads back the
// Hearts page of the settings dialog, and writes and reads the Hearts part
// of a saved game (checked before anything of it is used).
#pragma once

#include <cstdint>
#include <memory>

#include "Card/cardgameroom.h"
#include "kivlib/kivscript.h"

class HeartsAI;
class HeartsDisplay;
class HeartsGame;
class HeartsRoomHooks;
class HeartsState;
class ShellHeartsHooks;

class HeartsRoom : public CardGameRoom<ShellHeartsHooks, HeartsState, HeartsGame, HeartsAI, HeartsDisplay> {
 public:
  HeartsRoom();
  ~HeartsRoom() override;

  void Init() override;
  void ButtonClicked(int id) override;
  bool MenuBarCreated() override;
  void MenuCommand(int commandId, int menuId) override;
  bool CanSaveGame() override;
  bool IsGameOver() override;
  void NewGame(bool restart) override;
  int GetSaveStateSize() override;
  void SaveState(uint8_t* buffer) override;
  // A damaged state is refused with a message and a new game starts; nothing
  // of it is applied.
  void RestoreState(const uint8_t* buffer) override;
  // A saved game is listed only when its Hearts state is sound.
  bool IsSavedGameSound(const SavedGame& game) override;
  int GetSeatX(int seat) override;
  int GetSeatY(int seat) override;
  int GetCharacterX(int seat) override;
  int GetCharacterY(int seat) override;
  Character* GetTurnCharacter() override;
  void BuildSettingsPage(kivFeature* gamePage, kivFeature* playersPage, kivDialogBox* dialog, int firstId) override;
  void ApplySettingsPage(kivDialogBox* dialog, int firstId) override;
  void FillGettingStarted(kivDialogBox* dialog) override;
  bool SettingsNeedRestart(kivDialogBox* dialog, int firstId) override;

  // The tutorial: the lesson (its table, topics and the tutor at North),
  // and the table display does what the steps show.
  const CardLesson* GetLesson() override;
  void ShowTutorialHighlight(int topic, int step) override;
  void HideTutorialHighlight(int topic, int step) override;
  void GetTutorialObject(int topic, int step) override;
  void GetTutorialPointers(int topic, int step, int nextStep, int32_t* out) override;
  void EndTutorial() override;

  // Whether a help row of the settings page names an option whose change
  // restarts the game.
  bool OptionRestartsGame(int row) override;

 protected:
  void ShowChangedSeats() override;

 private:
  std::unique_ptr<HeartsRoomHooks> m_pRoomHooks;
};

// The Hearts singletons, each set only while a Hearts room exists.
extern HeartsRoom* heartsRoom;
extern HeartsState* heartsState;
extern HeartsGame* heartsGame;
