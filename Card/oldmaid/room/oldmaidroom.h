// The bare Old Maid room on the card room: for its lifetime it owns the
// game's state, turn dispatcher, computer player and table (the base table
// until the game's own display arrives), steps the dispatcher through its
// room script and the tutorial's hints through its doit, and saves and
// restores the state's snapshot (a damaged record is refused and changes
// nothing).
#pragma once

#include <cstdint>
#include <memory>

#include "Card/cardroom.h"
#include "kivlib/kivscript.h"

class OldMaidAI;
class OldMaidGame;
class OldMaidState;
class OldMaidTable;
class ShellOldMaidHooks;

// The room script: state 0 offers the getting-started page, state 1 runs
// one step of the dispatcher.
class OldMaidRoomScript : public kivScript {
 public:
  void DoState() override;
};

class OldMaidRoom : public CardRoom {
 public:
  OldMaidRoom();
  ~OldMaidRoom() override;

  void Init() override;
  void Doit() override;
  void UpdateGameMenu() override;
  // True until the person has clicked a card of the game under way.
  bool IsGameOver() override;
  void NewGame(bool restart) override;
  void SyncState(RecordStream& stream) override;
  int GetSaveStateSize() override;
  // The snapshot: the state at the start of the dispatcher's last step.
  void SaveState(uint8_t* buffer) override;
  // A record that could not come from a game is refused with a message and
  // the game goes on unchanged.
  void RestoreState(const uint8_t* buffer) override;
  // A saved game is listed only when its record is sound.
  int GetGameNumber() override;
  bool IsSavedGameSound(const SavedGame& game) override;
  Character* GetTurnCharacter() override;

  // The dispatcher's step runs after the ticks.
  void ScheduleNextStep(int ticks);
  // The room script waits while the script runs as its child; the child
  // cues it when done.
  void RunScript(kivScript* script);
  void NextStep();

  OldMaidState* GetState() const { return m_pState.get(); }
  OldMaidGame* GetGame() const { return m_pGame.get(); }
  OldMaidTable* GetTable() const { return m_pTable.get(); }

 private:
  std::unique_ptr<ShellOldMaidHooks> m_pHooks;
  std::unique_ptr<OldMaidGame> m_pGame;
  std::unique_ptr<OldMaidState> m_pState;
  std::unique_ptr<OldMaidAI> m_pAI;
  std::unique_ptr<OldMaidTable> m_pTable;
};
