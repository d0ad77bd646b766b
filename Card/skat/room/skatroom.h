// The Skat room on the card room: for its lifetime it owns the rules state,
// the game flow and the computer player, steps the flow through its room
// script, runs the table's animations as the room script's children,
// answers the shell's menus, the options page (with its help and the
// restart some options need once the auction has begun), the getting-started
// column and the seats, and saves and restores the twelve hand records (a
// damaged save is refused and changes nothing).
// The table (SkatDisplay) draws the state and holds the person's dialogs.
// The animations run on the table through SkatRoomTable; the score dialog
// answers itself in the all-computer mode, and tests may answer the dialogs
// through a hook.
#pragma once

#include <functional>
#include <memory>

#include "Card/cardgameroom.h"
#include "Card/skat/skatgame.h"

class ShellSkatHooks;
class SkatDisplay;
class SkatRoomTable;
class SkatAI;
class SkatState;

constexpr int SKAT_SAVE_SIZE = 6624;

// The dialogs the person answers.
enum class SkatDialog { None, Bid, RamschGrand, PickupSkat, Contract, Score };

// The options page's help box: the help of the control under the pointer,
// with the restart note on the options that restart a game under way.
class SkatSettingsHelpText : public CardOptionsHelpText {
 public:
  using CardOptionsHelpText::CardOptionsHelpText;
};

class SkatRoom : public CardGameRoom<ShellSkatHooks, SkatState, SkatGame, SkatAI, SkatDisplay> {
 public:
  SkatRoom();
  ~SkatRoom() override;

  void Init() override;
  void ButtonClicked(int id) override;
  void MenuCommand(int commandId, int menuId) override;
  void RefreshDisplay() override;
  void Refresh() override;
  // True until the first bid of the game (never while replaying).
  bool IsGameOver() override;
  void NewGame(bool noConfirm) override;
  void SyncState(RecordStream& stream) override;
  int GetSaveStateSize() override { return SKAT_SAVE_SIZE; }
  void RestoreState(const uint8_t* buffer) override;
  bool IsSavedGameSound(const SavedGame& game) override;
  void BuildSettingsPage(kivFeature* gamePage, kivFeature* playersPage, kivDialogBox* dialog, int firstId) override;
  void OnSettingsPageShown(kivDialogBox* dialog, int firstId, int control) override;
  void ApplySettingsPage(kivDialogBox* dialog, int firstId) override;
  bool SettingsNeedRestart(kivDialogBox* dialog, int firstId) override;
  bool OptionRestartsGame(int row) override;
  void OnSeatsChanged(bool restart, int character) override;
  void FillGettingStarted(kivDialogBox* dialog) override;
  int GetSeatX(int seat) override;
  int GetSeatY(int seat) override;
  int GetCharacterX(int seat) override;
  int GetCharacterY(int seat) override;
  Character* GetTurnCharacter() override;
  int GetPartnerSeat(int seat) override;
  kivPoint GetTutorialDialogOffset() override { return {0, 105}; }

  void RunScript(const SkatScriptCall& call);
  bool IsBusy() const;
  bool IsRamschEffectPending() const { return m_pGame && m_pGame->IsRamschEffectPending(); }
  kivScript* GetRoomScript() { return GetScript(); }

  // A dialog for the person; false when it answered at once.
  bool OpenDialog(SkatDialog dialog);
  SkatDialog GetOpenDialog() const { return m_eDialog; }
  // The score dialog's OK (End Replay in a replay).
  void CloseScoreDialog();
  // The hand played again from trick t (from the auction with fromAuction)
  // in replay mode, and the real hand back with its score dialog.
  void StartReplay(int t, bool fromAuction);
  void EndReplay();
  // The table's End Replay (its button and the menu): the person is asked
  // first; OK resets the table and brings the real hand back.
  void ConfirmEndReplay();
  // Answers the person's dialogs in tests instead of the table's dialogs.
  static void SetDialogAnswer(std::function<void(SkatRoom&, SkatDialog)> answer);

 protected:
  void TakeTurnStep() override;

 private:
  std::unique_ptr<SkatRoomTable> m_pTable;
  SkatDialog m_eDialog = SkatDialog::None;
  // The game-length item the options page showed when it was built.
  int m_nShownLength = 0;
};

// The Skat room while it is the current room, else null.
extern SkatRoom* skatRoom;
