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
class RoomSol : public CardRoom {
 public:
  // The page's groups: options 0-4, show playable 5, rollover help 6;
  // Klondike's game types are radio group 1 and its check boxes 4-6.
  static constexpr int GROUP_GAME_TYPES = 1;
  static constexpr int GROUP_HELP = 100;

  // No move made yet (or the game has ended): changes need no question.
  bool IsGameOver() override;

  // The options of the current variant on its page, and their labels.
  int GetOptionCount();
  const char* GetOptionLabel(int option);

  void BuildSettingsPage(kivFeature* gamePage, kivFeature* playersPage, kivDialogBox* dialog, int firstId) override;
  void ApplySettingsPage(kivDialogBox* dialog, int firstId) override;
  bool SettingsNeedRestart(kivDialogBox* dialog, int firstId) override;
  // A change that always restarts the game, however far it has got.
  bool RestartOptionChanged();
};

// The page as the open settings dialog shows it.
SolOptionPage ReadOptionPage();

// The text in the page's help box: the help of the option under the
// pointer, with the restart note where changing it restarts the game.
class SolitaireSettingsHelpText : public kivText {
 public:
  static constexpr int FONT = 35;
  static constexpr int RESTART_FONT = 65;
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
