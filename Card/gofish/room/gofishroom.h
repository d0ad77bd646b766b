// The Go Fish room on the card room, bare: for its lifetime it owns the
// game's state, turn controller, computer player and the base table (which
// does every move at once; the animated table comes with the display),
// steps the controller through its room script, and saves and restores the
// state block (a damaged block is refused and changes nothing).
#pragma once

#include <cstdint>
#include <memory>

#include "Card/cardroom.h"
#include "kivlib/kivscript.h"

class GoFishAI;
class GoFishGame;
class GoFishState;
class GoFishTable;
class ShellGoFishHooks;

class GoFishRoom : public CardRoom {
 public:
  GoFishRoom();
  ~GoFishRoom() override;

  void Init() override;
  // A fresh game (no card pressed yet) counts as over: leaving it loses
  // nothing.
  bool IsGameOver() override;
  void NewGame(bool restart) override;
  void SyncState(RecordStream& stream) override;
  int GetSaveStateSize() override;
  // The backup: the state at the start of the controller's last step.
  void SaveState(uint8_t* buffer) override;
  // A block that could not come from a game is refused with a message and
  // the game goes on unchanged.
  void RestoreState(const uint8_t* buffer) override;
  int GetGameNumber() override;
  bool IsSavedGameSound(const SavedGame& game) override;

  // The room script's step runs after the ticks.
  void CueNextStep(int ticks);
  // The room script waits while the script runs as its only child; the
  // child cues it when done.
  void RunScript(kivScript* script);
  void NextStep();
  // Go Fish has no lesson: the turn cue is always the game's step.
  void OnTurnCue() override { NextStep(); }

  GoFishState* GetState() const { return m_pState.get(); }
  GoFishGame* GetGame() const { return m_pGame.get(); }
  GoFishTable* GetTable() const { return m_pTable.get(); }

 private:
  std::unique_ptr<ShellGoFishHooks> m_pHooks;
  std::unique_ptr<GoFishGame> m_pGame;
  std::unique_ptr<GoFishState> m_pState;
  std::unique_ptr<GoFishAI> m_pAI;
  std::unique_ptr<GoFishTable> m_pTable;
};
