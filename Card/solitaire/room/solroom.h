// The solitaire room as far as the settings go, and the solitaire settings
// of the current player: every accessor fetches the player's block (game 16
// of the profile) anew and keeps no copy. Those that say so save the profile
// after writing.
#pragma once

#include "Card/cardroom.h"
#include "kivlib/kivtext.h"

namespace sol {

struct SolOptionPage;

// The room of the solitaire games: here its options page on the settings
// dialog, with the help box under it and the rules for when a changed
// option restarts the game.
class Solitaire_Game;

class RoomSol : public CardRoom {
 public:
  static constexpr int32_t ROLLOVER_LABEL_ID = 1001002;
  static constexpr int32_t ARCADE_PICTURE = 3101080;
  static constexpr int COMMAND_NEW_GAME = 100010;
  static constexpr int COMMAND_UNDO = 100051;
  static constexpr int COMMAND_STANDINGS = 3100000;
  static constexpr int COMMAND_SOLITAIRE = 3101000;
  static constexpr int MENU_SOLITAIRE = 3101001;

  // Becomes the current solitaire room; the window names the current
  // variant; the rollover label is taken from the main plane (or added).
  RoomSol();
  // Deletes the game and hides the label, which stays on the plane.
  ~RoomSol() override;

  void Init() override;
  void HandleEvent(kivEvent& event) override;
  void Doit() override;
  // The arcade clock keeps running while a dialog is up.
  void ModalDoit() override;
  bool MenuBarCreated() override;
  void MenuCommand(int commandId, int menuId) override;
  void UpdateGameMenu() override;
  void NewGame(bool restart) override;
  void FillGettingStarted(kivDialogBox* dialog) override;
  // Saved games of every variant come back, each with its own record
  // size: the saver takes any size up to the longest record and passes the
  // stored size on.
  bool CanRestoreGame() override { return false; }
  int GetLongestSaveStateSize() override;
  int GetSaveStateSize() override;
  void SaveState(uint8_t* buffer) override;
  // Swaps the game only for a sound record of the variant the restored
  // settings name; anything else is refused and the table left as it is.
  void RestoreState(const uint8_t* buffer) override;
  void RestoreSizedState(const uint8_t* buffer, int size) override;
  // A saved game is listed only when its record is a sound record of the
  // variant its settings block names.
  int GetGameNumber() override;
  bool IsSavedGameSound(const SavedGame& game) override;
  // The record size of a variant and whether bytes are a sound record of
  // it (the variants' own records; a room made for tests adds its own).
  virtual int RecordSizeOf(int id);
  virtual bool IsSoundRecord(int id, const uint8_t* data, int size);
  bool UsesOwnBackground() override;
  void Refresh() override;
  int32_t GetPlaqueView(bool) override { return 0; }
  int32_t GetCardBackOverride() override { return 0; }
  // The tutorial panel's place: clear of the piles' corners, where the
  // cards show their rank and suit.
  kivPoint GetTutorialDialogOffset() override;
  // The table has no seats: a seated person's figure would stand at the
  // window's top left corner over the first pile's cards and take their
  // presses, so it stands left of the window, out of sight. It keeps its
  // idle step there (hiding it would change what the deals draw).
  static constexpr int FIGURE_X = -200;
  int GetSeatX(int) override { return FIGURE_X; }

  // Makes the variant's game the current game, names it in the window and
  // stores the id; an id outside 0-49 is reported and leaves no game.
  void CreateGame(int id);
  // The variant's game; a variant not built yet is reported and played as
  // Klondike.
  virtual Solitaire_Game* MakeGame(int id);
  static bool IsBuiltVariant(int id);

  static bool IsSingleDeckGame(int id = -1);
  static bool IsTwoDeckGame(int id = -1);
  static bool IsArcadeGame(int id = -1);
  static bool IsCountPile(int pile);

  void ShowPileLabel(int x, int y, int kind);
  void ShowStockCount(int x, int y, int count);
  void ShowPileCount(int x, int y, int count);
  void HideLabel();
  kivText* GetRolloverLabel() const { return rolloverLabel; }

  void ApplyCardBack(int32_t backView);
  void RedrawCardFaces();
  void EnableVariantMenuItems();
  // The undo menu item is enabled (the undo button, where the room has no
  // menus).
  bool IsUndoEnabled();

  bool gettingStartedShown = false;

  // The page's groups: options 0-4, show playable 5, rollover help 6;
  // Klondike's game types are radio group 1 and its check boxes 4-6.
  static constexpr int GROUP_GAME_TYPES = 1;
  static constexpr int GROUP_HELP = 100;

  // No move made yet (or the game has ended): changes need no question.
  bool IsGameOver() override;
  // Asks before a game under way is left, and counts the game left.
  bool ConfirmLeaveGame() override;

  // The options of the current variant on its page, and their labels.
  int GetOptionCount();
  const char* GetOptionLabel(int option);

  void BuildSettingsPage(kivFeature* gamePage, kivFeature* playersPage, kivDialogBox* dialog, int firstId) override;
  void ApplySettingsPage(kivDialogBox* dialog, int firstId) override;
  bool SettingsNeedRestart(kivDialogBox* dialog, int firstId) override;
  // A change that always restarts the game, however far it has got.
  bool RestartOptionChanged();

 private:
  // Whether the bytes are a sound record of the variant the restored
  // settings name; one that is not is refused with a message.
  bool TakesRestoredRecord(const uint8_t* buffer, int size);
  kivText* rolloverLabel = nullptr;
};

// The current solitaire room; null when none.
extern RoomSol* solRoom;

// Runs the game: the first quick table, a new deal, the deal, every move,
// the end of an automatic move, the win and the result.
class RoomSolScript : public kivScript {
 public:
  void ChangeState(int state) override;
};

// The page as the open settings dialog shows it.
SolOptionPage ReadOptionPage();

// The text in the page's help box: the help of the option under the
// pointer, with the restart note where changing it restarts the game.
class SolitaireSettingsHelpText : public kivText {
 public:
  void HandleEvent(kivEvent& event) override;
  static bool ShowsRestartNote(int row);
  static bool OptionAlwaysRestarts(int option);
};

int GetSolitaireGameId();
void SetSolitaireGameId(int id);  // saves
bool GetSolitaireOption(int id, int bit);
void SetSolitaireOption(int id, int bit, bool value);
int GetSolitairePlayed(int id);
int GetSolitaireWon(int id);
void SetSolitairePlayed(int id, int value);
void SetSolitaireWon(int id, int value);
int GetSolitaireArcadeBest(int id);
void SetSolitaireArcadeBest(int id, int value);  // saves
bool IsSolitaireFavorite(int id);
void SetSolitaireFavorite(int id, bool value);  // saves

}  // namespace sol
