// The room in which a game of Euchre is played: one person at the bottom and
// three computer players in two partnerships. For its lifetime it owns the
// game, steps it through the room script's twenty-one states (the deal and
// the dealer's pick-up run as the script's children), shows the table from
// the game's cards, answers the shell's questions about seats, plaques and
// the turn, builds and reads back the Euchre page of the settings dialog,
// and writes and reads the Euchre part of a saved game (checked before
// anything of it is used).
#pragma once

#include <cstdint>
#include <memory>

#include "Card/cardroom.h"
#include "kivlib/kivscript.h"

class Euchre_Game;
class EuchreTable;
class ShellEuchreHooks;

// Euchre is game 5 of the card-games registry.
constexpr int EUCHRE_GAME_NUMBER = 5;

class RoomEuchreScript : public kivScript {
 public:
  void ChangeState(int state) override;
};

// The deal: one card at a time from the player after the dealer until the
// dealer holds five.
class EuchreDealScript : public kivScript {
 public:
  void ChangeState(int state) override;
};

// The dealer takes the turned card, discards, and the first leader is set.
class MoveTopCardToHand : public kivScript {
 public:
  void ChangeState(int state) override;
};

class RoomEuchre : public CardRoom {
 public:
  RoomEuchre();
  ~RoomEuchre() override;

  void Init() override;
  // The tutorial panel stands at the top right, clear of the score panel.
  kivPoint GetTutorialDialogOffset() override { return {648, 2}; }
  void Doit() override;
  void ButtonClicked(int id) override;
  bool MenuBarCreated() override;
  void MenuCommand(int commandId, int menuId) override;
  void UpdateGameMenu() override;
  bool CanSaveGame() override { return true; }
  void RefreshDisplay() override;
  void Refresh() override;
  bool IsGameOver() override;
  void NewGame(bool restart) override;
  void OnSeatsChanged(bool restart, int character) override;
  int GetSaveStateSize() override;
  void SaveState(uint8_t* buffer) override;
  // A damaged state is refused with a message and a new game starts; nothing
  // of it is applied.
  void RestoreState(const uint8_t* buffer) override;
  // A saved game is listed only when its eight Euchre records are sound.
  int GetGameNumber() override;
  bool IsSavedGameSound(const SavedGame& game) override;
  int GetSeatX(int seat) override;
  int GetSeatY(int seat) override;
  int GetCharacterX(int seat) override;
  int GetCharacterY(int seat) override;
  int GetPlaqueLineCount() override { return 2; }
  Character* GetTurnCharacter() override;
  int GetPartnerSeat(int seat) override { return (seat + 2) % 4; }
  void BuildSettingsPage(kivFeature* gamePage, kivFeature* playersPage, kivDialogBox* dialog, int firstId) override;
  void ApplySettingsPage(kivDialogBox* dialog, int firstId) override;
  void FillGettingStarted(kivDialogBox* dialog) override;
  bool SettingsNeedRestart(kivDialogBox* dialog, int firstId) override;

  // The figures at their seats, the person's below the cards.
  void PlaceCharacters();

  // Whether a help row of the settings page names an option whose change
  // restarts the game.
  bool OptionRestartsGame(int row) override;

  int GetTurnSeat() const { return m_nTurnSeat; }
  void SetTurnSeat(int seat) { m_nTurnSeat = seat; }
  bool IsGettingStartedShown() const { return m_bGettingStartedShown; }
  bool& GettingStartedShown() { return m_bGettingStartedShown; }
  EuchreTable* GetTable() const { return m_pTable.get(); }
  ShellEuchreHooks* GetHooks() const { return m_pHooks.get(); }

 private:
  std::unique_ptr<ShellEuchreHooks> m_pHooks;
  std::unique_ptr<EuchreTable> m_pTable;
  int m_nTurnSeat = -1;
  bool m_bGettingStartedShown = false;
};

// The room and its game, each set only while a Euchre room exists.
extern RoomEuchre* roomEuchre;
extern Euchre_Game* euchGame;
