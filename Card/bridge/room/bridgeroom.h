// The room in which bridge is played. For its lifetime it owns the bridge
// singletons (the rules state, the game flow, the computer players' adapter
// and the table), steps the game through its room script, answers the
// shell's questions about seats, plaques and the turn, builds and reads back
// the Bridge page of the settings dialog, and writes and reads the bridge
// part of a saved game (checked before anything of it is used).
#pragma once

#include <cstdint>
#include <memory>

#include "Card/cardroom.h"
#include "kivlib/kivscript.h"

class BridgeAI;
class BridgeState;
class ShellBridgeHooks;

// A saved bridge game: the live record, then the start-of-hand snapshot.
constexpr int BRIDGE_SAVED_STATE_SIZE = 3536;

class BridgeRoom : public CardRoom {
 public:
  BridgeRoom();
  ~BridgeRoom() override;

  void Init() override;
  void ButtonClicked(int id) override;
  bool MenuBarCreated() override;
  bool InitMenu(kivMenu* menu, int menuId) override;
  void MenuCommand(int commandId, int menuId) override;
  void UpdateGameMenu() override;
  bool CanSaveGame() override { return true; }
  void RefreshDisplay() override;
  void Refresh() override;
  bool IsGameOver() override;
  void NewGame(bool restart) override;
  int GetSaveStateSize() override { return BRIDGE_SAVED_STATE_SIZE; }
  void SaveState(uint8_t* buffer) override;
  // A damaged state is refused with a message; nothing of it is applied.
  void RestoreState(const uint8_t* buffer) override;
  // A saved game is listed only when both its records are sound.
  int GetGameNumber() override;
  bool IsSavedGameSound(const SavedGame& game) override;
  void BuildSettingsPage(kivFeature* gamePage, kivFeature* playersPage, kivDialogBox* dialog, int firstId) override;
  void ApplySettingsPage(kivDialogBox* dialog, int firstId) override;
  bool SettingsNeedRestart(kivDialogBox* dialog, int firstId) override;
  void OnSeatsChanged(bool restart, int character) override;
  void FillGettingStarted(kivDialogBox* dialog) override;
  int GetPlaqueLineCount() override { return 2; }
  int GetSeatX(int seat) override;
  int GetSeatY(int seat) override;
  int GetCharacterX(int seat) override;
  int GetCharacterY(int seat) override;
  bool CanFinishHandEarly() override;
  Character* GetTurnCharacter() override;
  int GetPartnerSeat(int seat) override { return (seat + 2) % 4; }

  // The tutorial (bridgeroomtutorial.cpp): the lesson, and the table
  // display does what each step shows.
  const CardLesson* GetLesson() override;
  bool StartTutorial() override;
  void EndTutorial() override;
  void ShowTutorialHighlight(int topic, int step) override;
  void HideTutorialHighlight(int topic, int step) override;
  void GetTutorialObject(int topic, int step) override;
  void GetTutorialPointers(int topic, int step, int nextStep, int32_t* out) override;

  void TakeTurnStep() override;

  // Whether the two saved records are ones the rules can work on.
  static bool IsSavedStateSound(const uint8_t* buffer, size_t size);
  // Whether a help row of the settings page names an option whose change
  // restarts the game now.
  bool OptionRestartsGame(int row) override;

 private:
  std::unique_ptr<ShellBridgeHooks> m_pHooks;
};

// The bridge singletons, each set only while a bridge room exists.
extern BridgeRoom* bridgeRoom;
extern BridgeState* bridgeState;
extern BridgeAI* bridgeAI;
