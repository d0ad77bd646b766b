// The room in which a game of Canasta is played. For its lifetime it owns
// the Canasta singletons (the rules state, the turn flow, the computer player
// and the table), steps the game through its room script, answers the
// shell's questions about seats and the turn, builds and reads back the
// Canasta options page, and writes and reads the Canasta part of a saved game
// (checked whole before anything of it is used).
#pragma once

#include <cstdint>
#include <memory>

#include "Card/cardgameroom.h"
#include "kivlib/kivscript.h"

class CanastaAI;
class CanastaDisplay;
class CanastaGame;
class CanastaRoomHooks;
class CanastaRoomTable;
class CanastaScriptTable;
class CanastaState;
class ShellCanastaHooks;
struct CanastaMove;

constexpr int CANASTA_GAME_NUMBER = 2;

class CanastaRoom : public CardGameRoom<ShellCanastaHooks, CanastaState, CanastaGame, CanastaAI, CanastaDisplay> {
 public:
  CanastaRoom();
  ~CanastaRoom() override;

  void Init() override;
  // The tutorial panel stands at the top right, clear of the score panel.
  kivPoint GetTutorialDialogOffset() override { return {648, 2}; }
  bool CanSaveGame() override { return true; }
  bool IsGameOver() override;
  void NewGame(bool restart) override;
  void FillGettingStarted(kivDialogBox* dialog) override;
  // The save point, the game's part of a saved game.
  void SyncState(RecordStream& stream) override;
  int GetSaveStateSize() override;
  // A damaged state is refused with a message; nothing of it is used.
  void RestoreState(const uint8_t* buffer) override;
  bool IsSavedGameSound(const SavedGame& game) override;
  void BuildSettingsPage(kivFeature* gamePage, kivFeature* playersPage, kivDialogBox* dialog, int firstId) override;
  void ApplySettingsPage(kivDialogBox* dialog, int firstId) override;
  bool SettingsNeedRestart(kivDialogBox*, int) override { return false; }
  void OnSeatsChanged(bool restart, int character) override;
  int GetSeatX(int seat) override;
  int GetSeatY(int seat) override;
  int GetCharacterX(int seat) override;
  int GetCharacterY(int seat) override;
  Character* GetTurnCharacter() override;
  // The plaques name the players only.
  int GetPlaqueLineCount() override { return 1; }

  // The lesson: North teaches; the table display does what each step shows
  // (canastaroomtutorial.cpp).
  const CardLesson* GetLesson() override;
  void ShowTutorialHighlight(int topic, int step) override;
  void HideTutorialHighlight(int topic, int step) override;
  void GetTutorialObject(int topic, int step) override;
  void GetTutorialPointers(int topic, int step, int nextStep, int32_t* out) override;
  int GetPartnerSeat(int seat) override { return (seat + 2) % 4; }

  void TakeTurnStep() override;
  // What the move scripts ask of this table.
  CanastaScriptTable* GetScriptTable();

 private:
  std::unique_ptr<CanastaRoomHooks> m_pRoomHooks;
  std::unique_ptr<CanastaRoomTable> m_pTable;
};

// The Canasta singletons, each set only while a Canasta room exists.
extern CanastaRoom* canastaRoom;
extern CanastaState* canastaState;
extern CanastaGame* canastaGame;
extern CanastaAI* canastaAI;
