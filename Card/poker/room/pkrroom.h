// The poker room on the card room: it owns the table and the human's
// dialogs, strings the hands of a game together through its room script
// (the ante asked, the deal, the hand, the game-over test), lays the seats
// out round the table, builds the options page with the win option, and
// saves and restores a game between hands (a damaged block is refused and
// changes nothing).
#pragma once

#include <cstdint>

#include "Card/cardroom.h"
#include "kivlib/kivscript.h"

class AnteDialog;
class BetDialog;
class DiscardDialog;
class MakePlayDialog;
class PokerGame;
class PokerGameOverDialog;
class RecordStream;

enum PokerDialogType : int16_t {
  POKER_DIALOG_MAKEPLAY = 1,
  POKER_DIALOG_BET = 2,
  POKER_DIALOG_DISCARD = 3,
  POKER_DIALOG_ANTE = 4,
};

// The room's block in a saved game: the game between two hands.
struct PokerSaveState {
  static constexpr int SIZE = 44;
  int16_t dealer = 0;
  int16_t winOption = 0;
  int16_t stakes = 1;
  int16_t padding = 0;
  int32_t handsBegun = 0;
  // -1 for an empty seat.
  int32_t bankrolls[8] = {};

  void Sync(RecordStream& stream);
  // A block a game could have written: a seat or -1 for the dealer, stakes
  // 1 .. 4, the user seated with two to eight players, no bankroll below
  // -1, no negative hand count.
  bool IsValid() const;
};

// Strings the hands of a game together: 0 the table, 1 a hand after the
// deal, 2 the game-over test, 3 and 4 the end of a game.
class RoomPokerScript : public kivScript {
 public:
  void ChangeState(int state) override;
};

class RoomPoker : public CardRoom {
 public:
  RoomPoker();
  ~RoomPoker() override;

  void Init() override;
  void Doit() override;
  void UpdateGameMenu() override;
  bool IsGameOver() override;
  // Every option restarts a game under way.
  bool OptionRestartsGame(int) override { return !IsGameOver(); }
  void NewGame(bool restart) override;
  void SyncState(RecordStream& stream) override;
  int GetSaveStateSize() override { return PokerSaveState::SIZE; }
  // A block that could not come from a game is refused with a message and
  // the game goes on unchanged.
  void RestoreState(const uint8_t* buffer) override;
  // A saved game is listed only when its block is sound.
  int GetGameNumber() override;
  bool IsSavedGameSound(const SavedGame& game) override;
  void BuildSettingsPage(kivFeature* gamePage, kivFeature* playersPage, kivDialogBox* dialog, int firstId) override;
  void ApplySettingsPage(kivDialogBox* dialog, int firstId) override;
  bool SettingsNeedRestart(kivDialogBox* dialog, int firstId) override;
  void Refresh() override;
  // The card faces are the standard sets every table offers, in the
  // player's chosen design.
  int32_t GetDefaultCardBack() override { return 3150144; }
  bool ConfirmSeatChange(int seat, Player* player, bool flag) override;
  void OnSeatsChanged(bool changed, int character) override;
  void FillGettingStarted(kivDialogBox* dialog) override;
  int GetPlaqueLineCount() override { return 2; }
  int GetSeatX(int seat) override;
  int GetSeatY(int seat) override;
  int GetCharacterX(int seat) override;
  int GetCharacterY(int seat) override;
  Character* GetTurnCharacter() override;

  void PrepareDialog(int16_t type);
  void HideDialogs();
  void SetTurnSeat(int seat) { nTurnSeat = seat; }
  // The ante is asked, and the room script goes on with the hand once it
  // is answered.
  void AskAnte();
  void CreateGame();
  // The end of a game: the standings, and OK starts a new game.
  void ShowGameOverDialog();
  // Stops the hand under way: its script, the speech, the cards' flights.
  void StopHand();

  PokerGame* GetGame() const { return game; }
  AnteDialog* GetAnteDialog() const { return anteDialog; }
  MakePlayDialog* GetMakePlayDialog() const { return makePlayDialog; }
  BetDialog* GetBetDialog() const { return betDialog; }
  DiscardDialog* GetDiscardDialog() const { return discardDialog; }
  PokerGameOverDialog* GetGameOverDialog() const { return gameOverDialog; }
  int GetTurnSeat() const { return nTurnSeat; }
  int16_t GetDialogAnswer(int type) const { return type >= 0 && type < 20 ? dialogAnswer[type] : -1; }
  void SetDialogAnswer(int type, int16_t answer) {
    if (type >= 0 && type < 20) dialogAnswer[type] = answer;
  }
  uint8_t discardSelection[5] = {};

  // The number of players chosen for poker (2 .. 8) and the win option
  // (0 .. 2) from the user's profile.
  static int GetPokerPlayerCount();
  static int GetPokerWinOption();
  static void SetPokerWinOption(int option);

 private:
  AnteDialog* anteDialog = nullptr;
  MakePlayDialog* makePlayDialog = nullptr;
  BetDialog* betDialog = nullptr;
  DiscardDialog* discardDialog = nullptr;
  PokerGameOverDialog* gameOverDialog = nullptr;
  PokerGame* game = nullptr;
  int32_t nTurnSeat = -1;
  int32_t nClearedSeat = -1;
  int16_t dialogAnswer[20] = {};
};

// The poker room while it is open, and whether it waits for the ante.
extern RoomPoker* roomPoker;
extern bool antePending;
