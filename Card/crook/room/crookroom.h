// The Crook room on the card room: for its lifetime it owns the game's
// state, controller, computer player and table, steps the controller through
// its room script, runs the deal and refill animations in the room script's
// place, places the seats, and saves and restores the state's snapshot (a
// damaged record is refused and changes nothing).
#pragma once

#include <cstdint>
#include <memory>

#include "Card/cardgameroom.h"

class CrookAI;
class CrookDisplay;
class CrookGame;
class CrookState;
class ShellCrookHooks;

constexpr int32_t CROOK_GAME_ID = 3130000;
constexpr int32_t CROOK_MENU_QUICK_PLAY = 3130001;
constexpr int32_t CROOK_MENU_TOURNAMENT = 3130002;

class CrookRoom : public CardGameRoom<ShellCrookHooks, CrookState, CrookGame, CrookAI, CrookDisplay> {
 public:
  CrookRoom();
  ~CrookRoom() override;

  void Init() override;
  // The running variation's item is disabled.
  void UpdateGameMenu() override;
  void RefreshDisplay() override;
  void NewGame(bool restart) override;
  void SyncState(RecordStream& stream) override;
  int GetSaveStateSize() override;
  // The snapshot: the state at the start of the controller's last step.
  void SaveState(uint8_t* buffer) override;
  // A record that could not come from a game is refused with a message and
  // the game goes on unchanged.
  void RestoreState(const uint8_t* buffer) override;
  // A saved game is listed only when its record is sound.
  bool IsSavedGameSound(const SavedGame& game) override;
  Character* GetTurnCharacter() override;
  void FillGettingStarted(kivDialogBox* dialog) override;
  int GetSeatX(int seat) override;
  int GetSeatY(int seat) override;
  int GetCharacterX(int seat) override { return GetSeatX(seat) - 24; }
  int GetCharacterY(int seat) override { return GetSeatY(seat) + 88; }
};
