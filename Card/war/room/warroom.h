// The War room on the card room: for its lifetime it owns the game's state,
// turn controller, computer player and battlefield display, steps the
// controller through its room script, runs each played card's animation in
// the room script's place, builds and reads back the options page (the wars
// to win and the helicopter), places the two seats, and saves and restores
// the state's snapshot (a damaged record is refused and changes nothing).
#pragma once

#include <cstdint>
#include <memory>

#include "Card/cardrecordroom.h"

class ShellWarHooks;
class WarAI;
class WarDisplay;
class WarGame;
class WarState;
struct WarStateData;

constexpr int32_t WAR_GAME_ID = 3109000;
constexpr int32_t WAR_MENU_ID = 3109001;

// The options page's help: the wars-to-win rows warn that a change restarts
// a game under way; the helicopter never does.
class WarSettingsHelpText : public CardOptionsHelpText {
 public:
  using CardOptionsHelpText::CardOptionsHelpText;
};

class WarRoom : public CardRecordRoom<WarStateData, ShellWarHooks, WarState, WarGame, WarAI, WarDisplay> {
 public:
  WarRoom();
  ~WarRoom() override;

  void Init() override;
  void MenuCommand(int command, int menuId) override;
  void RefreshDisplay() override;
  // True while nothing of the game under way would be lost.
  bool IsGameOver() override;
  void NewGame(bool restart) override;
  int32_t GetCardBack() override { return 3150140; }
  Character* GetTurnCharacter() override;
  void FillGettingStarted(kivDialogBox* dialog) override;
  void BuildSettingsPage(kivFeature* gamePage, kivFeature* playersPage, kivDialogBox* dialog, int firstId) override;
  void ApplySettingsPage(kivDialogBox* dialog, int firstId) override;
  bool SettingsNeedRestart(kivDialogBox* dialog, int firstId) override;
  bool OptionRestartsGame(int row) override;
  void OnSeatsChanged(bool restart, int character) override;
  bool CanFinishHandEarly() override { return false; }
  int GetSeatX(int seat) override;
  int GetSeatY(int seat) override;
  int GetCharacterX(int seat) override { return GetSeatX(seat) - 24; }
  int GetCharacterY(int seat) override { return GetSeatY(seat) + 88; }
  int GetHintValue(kivFeature* feature, int* secondId, int b) override;

 protected:
  // The snapshot, the state at the start of the controller's last step.
  WarStateData* SavedRecord() override;
  void PutBack(const WarStateData& record) override;
};
