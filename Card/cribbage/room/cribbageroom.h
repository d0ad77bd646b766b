// The Cribbage room on the card room: it owns the game's record, turn flow,
// computer player and table for its lifetime, steps the flow through its
// room script and saves and restores the game record. Until the table and the
// options page are drawn, the room is bare: the table's stand-ins act at once.
#pragma once

#include <cstdint>
#include <memory>

#include "Card/cardroom.h"
#include "kivlib/kivscript.h"

class CribbageAI;
class CribbageDisplay;
class CribbageGame;
class CribbageState;
class ShellCribbageHooks;

// The room script: state 1 runs one step of the turn flow.
class CribbageRoomScript : public kivScript {
 public:
  void DoState() override;
};

class CribbageRoom : public CardRoom {
 public:
  CribbageRoom();
  ~CribbageRoom() override;

  void Init() override;
  bool IsGameOver() override;
  void NewGame(bool restart) override;
  int GetSaveStateSize() override;
  void SaveState(uint8_t* buffer) override;
  // A record that could not come from a game is refused and the game goes on.
  void RestoreState(const uint8_t* buffer) override;

  // The flow steps again after the ticks (0: the next frame).
  void StepLater(int ticks);
  void DoTurn();

  CribbageState* GetState() const { return m_pState.get(); }
  CribbageGame* GetGame() const { return m_pGame.get(); }
  CribbageDisplay* GetDisplay() const { return m_pDisplay.get(); }

 private:
  std::unique_ptr<ShellCribbageHooks> m_pHooks;
  std::unique_ptr<CribbageGame> m_pGame;
  std::unique_ptr<CribbageState> m_pState;
  std::unique_ptr<CribbageAI> m_pAI;
  std::unique_ptr<CribbageDisplay> m_pDisplay;
};
