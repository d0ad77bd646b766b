// The Cribbage room on the card room: for its lifetime it owns the game's
// record, turn flow, computer player and table, steps the flow through its
// room script, builds and reads back the options page (with the boards the
// player has bought and each seat's peg colour and track), answers the
// shell's questions about seats and the turn, and saves and restores the game
// record (a damaged record is refused and changes nothing).
#pragma once

#include <cstdint>
#include <memory>

#include "Card/cardgameroom.h"
#include "kivlib/kivlistbox.h"
#include "kivlib/kivscript.h"
#include "kivlib/kivtext.h"
#include "shell/settingspage.h"

class CribbageAI;
class CribbageDisplay;
class CribbageGame;
class CribbageState;
class ShellCribbageHooks;

constexpr int32_t CRIBBAGE_GAME_ID = 3102000;
// The seat controls' menus: colours of seat 0 and 1, tracks of seat 0 and 1,
// and their items.
constexpr int32_t CRIBBAGE_COLOR_MENU = 3102001;
constexpr int32_t CRIBBAGE_TRACK_MENU = 3102003;
constexpr int32_t CRIBBAGE_FIRST_COLOR_ITEM = 3102005;
constexpr int32_t CRIBBAGE_SECOND_COLOR_ITEM = 3102006;
constexpr int32_t CRIBBAGE_INNER_TRACK_ITEM = 3102007;
constexpr int32_t CRIBBAGE_OUTER_TRACK_ITEM = 3102008;

// The board list of the options page: a row chosen becomes the room's board.
class CribbageBoardSelectionListBox : public kivListBox {
 public:
  void OnRowClicked(kivListBoxText* row) override;
};

class CribbageRoom : public CardGameRoom<ShellCribbageHooks, CribbageState, CribbageGame, CribbageAI, CribbageDisplay> {
 public:
  CribbageRoom();
  ~CribbageRoom() override;

  void Init() override;
  void ShowTableDisplays() override;
  bool IsGameOver() override;
  void NewGame(bool restart) override;
  void SyncState(RecordStream& stream) override;
  int GetSaveStateSize() override;
  // A record that could not come from a game is refused with a message and
  // the game goes on unchanged.
  void RestoreState(const uint8_t* buffer) override;
  // A saved game is listed only when its record is sound.
  bool IsSavedGameSound(const SavedGame& game) override;
  void BuildSettingsPage(kivFeature* gamePage, kivFeature* playersPage, kivDialogBox* dialog, int firstId) override;
  void OnSettingsListEvent(kivDialogBox* dialog, int firstId, int item, int control) override;
  void OnSettingsDialogEvent() override;
  void ApplySettingsPage(kivDialogBox* dialog, int firstId) override;
  bool SettingsNeedRestart(kivDialogBox* dialog, int firstId) override;
  void LayOutSeatControls(kivFeature* playersPage, kivDialogBox* dialog, int firstId) override;
  void GetSettingsHelpText(kivEvent& event, char* helpLine) override;
  bool ConfirmSeatChange(int seat, Player* player, bool flag) override;
  void OnSeatsChanged(bool restart, int character) override;
  void FillGettingStarted(kivDialogBox* dialog) override;
  int GetSeatX(int seat) override;
  int GetSeatY(int seat) override;
  Character* GetTurnCharacter() override;
  // The plaques name the players only: the board keeps the score.
  int GetPlaqueLineCount() override { return 1; }
  // The window's corner is North's figure and the right the board: the
  // tutorial panel stands on the bare felt between North's plaque and the
  // stock, and unfolds down past the stock, clear of both figures.
  kivPoint GetTutorialDialogOffset() override { return {0, 176}; }

  void DoTurn();
  void TakeTurnStep() override { DoTurn(); }
  // Whether a help row of the options page names an option whose change
  // restarts a game under way.
  bool OptionRestartsGame(int row) override;

  // The catalogue item that unlocks a board (0: none needed).
  static int32_t GetBoardRewardTrigger(int board);
  // Whether the current user may pick the board.
  bool IsBoardAvailable(int board);
  void FillBoardList(kivListBox* list);
  int GetSelectedBoard();
  void SetBoardChoice(int board) { m_nBoardChoice = board; }
  int GetBoardChoice() const { return m_nBoardChoice; }
  // The page's choices: seat 0's colour, seat 1's colour, seat 0's track,
  // seat 1's track.
  int GetPageChoice(int i) const { return i >= 0 && i < 4 ? m_aPageChoices[i] : 0; }
  // A seat's choice of a colour (item 3102005/6) or a track (3102007/8); the
  // other seat takes the value the first one had.
  void ChooseSeatItem(int seat, int item);

 protected:
  void ShowChangedSeats() override;

 private:
  void UpdateSeatMenus();

  int m_nBoardChoice = 0;
  int m_aPageChoices[4] = {0, 1, 0, 1};
  bool m_bSeatTypeChanged = false;
  kivListBox* m_poBoardList = nullptr;
};
