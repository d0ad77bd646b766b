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
  // A press on a move button the person's picks leave unlit says why the
  // move is not allowed.
  void HandleEvent(kivEvent& event) override;
  void Doit() override;
  // The running variation's item is disabled.
  void UpdateGameMenu() override;
  void RefreshDisplay() override;
  void NewGame(bool restart) override;
  Character* GetTurnCharacter() override;
  // Crook keeps no options of its own (the variation is chosen on the way
  // in): Game Settings is left out and the dialog opens on the players.
  bool HasNoGameSettings() override { return true; }
  void FillGettingStarted(kivDialogBox* dialog) override;
  // The players page's cells by the side of the table each seat takes:
  // the person and West on the left, the seats added after them (North or
  // East) on the right, so that a player added on either side sits there.
  void GetSeatPositions(kivPoint* out) override;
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
