// The room in which a game of Pinochle is played. For its lifetime it owns
// the game and the table, steps the game through the room script's states
// (the deal runs as the room script's child, a card at a time), keeps the
// table's pictures in step after every step and doit, and answers the
// shell's questions about the seats and the turn.
#pragma once

#include <memory>

#include "Card/cardroom.h"
#include "kivlib/kivscript.h"

class PinochleGame;
class PinochleReviewTricksDialog;
struct PinochleSavedGame;
class PinochleStandingsBase;
class PinochleTable;
class PinochleTableRandom;
class ShellPinochleHooks;

constexpr int PINOCHLE_GAME_NUMBER = 11;

// States 0..22 of the hand flow; state 0 sets the game up the first time.
class RoomPinochleScript : public kivScript {
 public:
  void ChangeState(int state) override;
};

// The deal, one card at a time clockwise from the dealer's left; at its end
// the room script goes on with the first turn.
class PinochleDealScript : public kivScript {
 public:
  void ChangeState(int state) override;
};

class RoomPinochle : public CardRoom {
 public:
  RoomPinochle();
  ~RoomPinochle() override;

  void Init() override;
  void Doit() override;
  // 100 reviews the tricks, 101 ends a replay.
  void ButtonClicked(int id) override;
  bool MenuBarCreated() override;
  void MenuCommand(int commandId, int menuId) override;
  // The table-size menu offers the size not being played.
  void UpdateGameMenu() override;
  void RefreshDisplay() override;
  void Refresh() override;
  bool IsGameOver() override;
  void NewGame(bool restart) override;
  void OnSeatsChanged(bool restart, int character) override;
  int GetGameNumber() override { return PINOCHLE_GAME_NUMBER; }
  // The current snapshot and the 26 checkpoints (27,432 bytes), refreshed
  // from the table first. Save is offered only at the person's card turn
  // (the game turns the menu item on there and off at every move).
  void SyncState(RecordStream& stream) override;
  int GetSaveStateSize() override;
  // Reads the records into scratch ones and checks them before it restores:
  // a damaged save is refused with a message and changes nothing.
  void RestoreState(const uint8_t* buffer) override;
  bool IsSavedGameSound(const SavedGame& game) override;
  // Whether the records restore at this table: sound, and their pack and
  // hands fit the game type.
  bool AcceptsState(const PinochleSavedGame& saved);
  bool ReadsAcceptedState(const uint8_t* bytes, size_t size, PinochleSavedGame& into);
  int GetSeatX(int seat) override;
  int GetSeatY(int seat) override;
  int GetCharacterX(int seat) override;
  int GetCharacterY(int seat) override;
  int GetCommentButtonX(int seat, bool left) override;
  Character* GetTurnCharacter() override;
  int GetPlaqueLineCount() override { return 2; }
  // The tutorial panel stands below the trump indicator, clear of the score
  // board in the top left corner and of East's hand.
  kivPoint GetTutorialDialogOffset() override { return {600, 76}; }
  // None without a game or when every seat plays for itself.
  int GetPartnerSeat(int seat) override;

  void BuildSettingsPage(kivFeature* gamePage, kivFeature* playersPage, kivDialogBox* dialog, int firstId) override;
  void ApplySettingsPage(kivDialogBox* dialog, int firstId) override;
  // Only a changed type of the four-seat game restarts a game under way.
  bool SettingsNeedRestart(kivDialogBox* dialog, int firstId) override;
  bool OptionRestartsGame(int row) override;
  void FillGettingStarted(kivDialogBox* dialog) override;

  // The figures at their seats for the game type.
  void PlaceCharacters();
  // The hand's standings dialog for the game type, over the table until its
  // OK; in all-computer mode it closes itself after the game's pause.
  void OpenStandings();
  // OK: the dialog goes; a replay ends, or a finished hand leads on.
  void CloseStandings();
  // All-computer mode: OK once the pause is over. The modal dialog steps
  // while the room does not.
  void CloseStandingsWhenDue();
  // The standings go without leading on: a replay takes their place.
  void DismissStandings() { DisposeStandings(); }
  bool AreStandingsOpen() const { return m_poStandings != nullptr; }
  // The trick review, built for the game type on first use.
  void OpenReview(bool lastTrickOnly, bool keepTrick);
  PinochleReviewTricksDialog* GetReview() const { return m_poReview; }
  PinochleStandingsBase* GetStandings() const { return m_poStandings; }

  PinochleGame* GetGame() const { return m_pGame.get(); }
  PinochleTable* GetTable() const { return m_pTable.get(); }
  ShellPinochleHooks* GetHooks() const { return m_pHooks.get(); }
  // The table's own generator, seeded from the program's when the room is
  // made (the program's before that).
  Random& GetTableRandom();
  bool IsSetUp() const { return m_bSetUp; }
  void MarkSetUp() { m_bSetUp = true; }

 private:
  std::unique_ptr<PinochleTableRandom> m_pTableRandom;
  std::unique_ptr<ShellPinochleHooks> m_pHooks;
  std::unique_ptr<PinochleGame> m_pGame;
  std::unique_ptr<PinochleTable> m_pTable;
  bool m_bSetUp = false;
  int m_nStandingsTick = -1;
  PinochleStandingsBase* m_poStandings = nullptr;
  PinochleReviewTricksDialog* m_poReview = nullptr;
  int m_nReviewTricks = 0;

  void DisposeStandings();
};

// The Pinochle room while it is the current room, else null.
extern RoomPinochle* roomPinochle;
