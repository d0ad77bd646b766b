// The Crook room on the card room: for its lifetime it owns the game's
// state, controller, computer player and table, steps the controller through
// its room script, runs the deal and refill animations in the room script's
// place, places the seats, and saves and restores the state's snapshot (a
// damaged record is refused and changes nothing).
#pragma once

#include <cstdint>
#include <memory>

#include "Card/cardrecordroom.h"

class CrookAI;
class CrookDisplay;
class CrookGame;
class CrookState;
struct CrookStateData;
class ShellCrookHooks;

constexpr int32_t CROOK_GAME_ID = 3130000;
constexpr int32_t CROOK_MENU_QUICK_PLAY = 3130001;
constexpr int32_t CROOK_MENU_TOURNAMENT = 3130002;

class CrookRoom
    : public CardRecordRoom<CrookStateData, ShellCrookHooks, CrookState, CrookGame, CrookAI, CrookDisplay> {
 public:
  CrookRoom();
  ~CrookRoom() override;

  void Init() override;
  // The running variation's item is disabled.
  void UpdateGameMenu() override;
  void RefreshDisplay() override;
  void NewGame(bool restart) override;
  Character* GetTurnCharacter() override;
  void FillGettingStarted(kivDialogBox* dialog) override;
  int GetSeatX(int seat) override;
  int GetSeatY(int seat) override;
  int GetCharacterX(int seat) override { return GetSeatX(seat) - 24; }
  int GetCharacterY(int seat) override { return GetSeatY(seat) + 88; }

 protected:
  // The snapshot, the state at the start of the controller's last step.
  CrookStateData* SavedRecord() override;
  // The saved game may be of the other variation.
  void PutBack(const CrookStateData& record) override;
};
