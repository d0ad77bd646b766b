// The Crazy Eights room on the card room: it owns the game's state, turn
// controller, computer player and table for its lifetime, steps the
// controller through its room script and saves and restores the state block.
// Until the table and the options page are drawn, the room is bare: the
// table's stand-ins act at once.
#pragma once

#include <cstdint>
#include <memory>

#include "Card/cardroom.h"
#include "kivlib/kivscript.h"

class CrazyAI;
class CrazyDisplay;
class CrazyGame;
class CrazyState;
class Random;
class ShellCrazyHooks;

// The room script: state 1 runs one step of the turn controller.
class CrazyRoomScript : public kivScript {
 public:
  void DoState() override;
};

class CrazyRoom : public CardRoom {
 public:
  CrazyRoom();
  ~CrazyRoom() override;

  void Init() override;
  bool IsGameOver() override;
  void NewGame(bool restart) override;
  int GetSaveStateSize() override;
  // The snapshot: the state at the start of the controller's last step.
  void SaveState(uint8_t* buffer) override;
  // A block that could not come from a game is refused and the game goes on.
  void RestoreState(const uint8_t* buffer) override;

  // The room script's step runs after the ticks (below 0: at an outside cue).
  void CueNextStep(int ticks);
  // The room script waits while the script runs as its child; the child cues
  // it when done.
  void RunScript(kivScript* script);
  void NextStep();

  CrazyState* GetState() const { return m_pState.get(); }
  CrazyGame* GetGame() const { return m_pGame.get(); }
  CrazyDisplay* GetDisplay() const { return m_pDisplay.get(); }

 private:
  Random& GetRandom();

  std::unique_ptr<Random> m_pOwnRandom;
  std::unique_ptr<ShellCrazyHooks> m_pHooks;
  std::unique_ptr<CrazyGame> m_pGame;
  std::unique_ptr<CrazyState> m_pState;
  std::unique_ptr<CrazyAI> m_pAI;
  std::unique_ptr<CrazyDisplay> m_pDisplay;
};
