/*
 * Reads and writes the current player's solitaire options and counts, and runs the options page of
 * the settings dialog on top of them. Getters decode the player's block afresh, while setters read
 * it, change it and write it back. BuildSettingsPage fills the page from the stored bits,
 * SettingsNeedRestart compares the two, and ApplySettingsPage stores the page and updates the
 * running game. The comparison has to come before the apply, since afterwards page and bits agree.
 * Klondike takes its own branch throughout, because its first four options form one radio group.
 */
#include "Card/solitaire/room/solroom.h"

#include <string>

#include "Card/solitaire/room/solgame.h"
#include "Card/solitaire/room/solhand.h"
#include "Card/solitaire/room/solroominterface.h"
#include "Card/solitaire/solsettings.h"
#include "Card/solitaire/solvariants.h"
#include "kivlib/platform/services.h"
#include "shell/settingsdialog.h"
#include "shell/settingspage.h"
#include "shell/shelldialogs.h"
#include "shell/gamesettings.h"
#include "shell/gettingstarteddialog.h"
#include "shell/player.h"
#include "shell/shell.h"

namespace sol {

namespace {

// The current player's block; false (and a blank block) when there is no
// player or the block is too short to be ours.
bool ReadUserBlock(SolitaireSettingsBlock& block) {
  Shell* shell = GetShell();
  Player* user = shell ? shell->GetUser() : nullptr;
  if (!user) return false;
  return ReadGameSettingsRecord(user->GetGameSettings(SOL_GAME_NUMBER), user->GetGameSettingsSize(SOL_GAME_NUMBER),
                                block);
}

// Puts the block into the player's record and, when save is set, saves the user as well. A write
// that fails returns before the save.
void WriteUserBlock(const SolitaireSettingsBlock& block, bool save) {
  Shell* shell = GetShell();
  Player* user = shell ? shell->GetUser() : nullptr;
  if (!user) return;
  if (!WriteGameSettingsRecord(block, user->GetGameSettings(SOL_GAME_NUMBER),
                               user->GetGameSettingsSize(SOL_GAME_NUMBER)))
    return;
  if (save) shell->SaveUser();
}

// Read, change and write back the player's block.
template <class Change>
void UpdateUserBlock(bool save, Change change) {
  SolitaireSettingsBlock block;
  // Without this return a blank block would be changed and written over whatever the player's
  // record holds.
  if (!ReadUserBlock(block)) return;
  change(block);
  WriteUserBlock(block, save);
}

// The result of the read is ignored: a failed read leaves the block blank, and the getters answer
// from that without a check of their own.
SolitaireSettingsBlock UserBlock() {
  SolitaireSettingsBlock block;
  ReadUserBlock(block);
  return block;
}

}  // namespace

int GetSolitaireGameId() { return GetGameId(UserBlock()); }

void SetSolitaireGameId(int id) {
  UpdateUserBlock(true, [id](SolitaireSettingsBlock& block) { SetGameId(block, id); });
}

bool GetSolitaireOption(int id, int bit) { return TestOptionBit(UserBlock(), id, bit); }

void SetSolitaireOption(int id, int bit, bool value) {
  // Does not save, so that a caller setting several bits can save once at the end, as
  // ApplySettingsPage does.
  UpdateUserBlock(false, [=](SolitaireSettingsBlock& block) { ChangeOptionBit(block, id, bit, value); });
}

int GetSolitairePlayed(int id) {
  // One stats entry holds two counts, games played in the high half and games won in the low half.
  // The id is tested first because it indexes the array.
  return id >= 0 && id < SOL_NUM_VARIANTS ? StatHighHalf(UserBlock().stats[static_cast<size_t>(id)]) : 0;
}

int GetSolitaireWon(int id) {
  return id >= 0 && id < SOL_NUM_VARIANTS ? StatLowHalf(UserBlock().stats[static_cast<size_t>(id)]) : 0;
}

void SetSolitairePlayed(int id, int value) {
  UpdateUserBlock(false, [=](SolitaireSettingsBlock& block) { SetPlayedInBlock(block.stats.data(), id, value); });
}

void SetSolitaireWon(int id, int value) {
  UpdateUserBlock(false, [=](SolitaireSettingsBlock& block) { SetWonInBlock(block.stats.data(), id, value); });
}

int GetSolitaireArcadeBest(int id) { return GetArcadeBest(UserBlock(), id); }

void SetSolitaireArcadeBest(int id, int value) {
  UpdateUserBlock(true, [=](SolitaireSettingsBlock& block) { SetArcadeBest(block, id, value); });
}

bool IsSolitaireFavorite(int id) { return IsFavorite(UserBlock(), id); }

void SetSolitaireFavorite(int id, bool value) {
  UpdateUserBlock(true, [=](SolitaireSettingsBlock& block) { SetFavorite(block, id, value); });
}

}  // namespace sol

// ---------------------------------------------------------------------------
namespace sol {

namespace {

constexpr int kKlondike = 21;
constexpr int kCribbageSquare = 10;
constexpr int kBowling = 5;
// Ids from here on get empty option labels in GetOptionLabel.
constexpr int kFirstTwoPackId = 35;

// While the quick game is up, the settings ask for no restart and show no restart note. A missing
// script counts as not being in that state.
bool InSettingsState0() {
  kivScript* script = GetSolRoomScript();
  return script && script->GetState() == SOL_ROOM_QUICK_GAME;
}

// Whether the game has had its first move (and has not ended).
bool GameUnderWay() { return solGame && !solGame->IsUndoUnavailable(); }

}  // namespace

// Collects the ticks of the check boxes the dialog really has; groups without a box keep the
// page's default, as does the whole page when no dialog is open.
SolOptionPage ReadOptionPage() {
  SolOptionPage page;
  SettingsDialog* dialog = g_poSettingsDialog;
  if (!dialog) return page;
  const int id = GetSolitaireGameId();
  for (int group = 0; group < SOL_OPTION_ROWS; ++group) {
    // Klondike's groups below 4 are no check boxes; its game type is read from the radio group
    // further down.
    if (id == kKlondike && group < 4) continue;
    if (dialog->GetCheckBox(SettingsDialog::GetControlId(group, -1))) page.checked[static_cast<size_t>(group)] = dialog->IsChecked(group);
  }
  if (id == kKlondike) {
    page.radio = dialog->GetRadioSelection(RoomSol::GROUP_GAME_TYPES);
    // Klondike's check boxes 4-6 are its bits 4-6 already.
  }
  return page;
}

bool RoomSol::IsGameOver() { return !GameUnderWay(); }

bool RoomSol::ConfirmLeaveGame() {
  if (!Room::ConfirmLeaveGame()) return false;
  // Reached only once the base room has agreed to leave, so a refused question counts nothing.
  if (solGame) solGame->RecordLeftGame();
  return true;
}

// The getting-started column: the timed rounds of the arcade games, or how
// cards move in the others, naming only what the table has: a foundation to
// double-click a card to, a stock to click, moves to take back.
void RoomSol::FillGettingStarted(kivDialogBox* dialog) {
  // The page is the variant's: its title names it, not Solitaire.
  if (auto* page = dynamic_cast<GettingStartedDialog*>(dialog))
    page->SetGameName(GetSolitaireVariantName(GetSolitaireGameId()));
  if (IsArcadeGame()) {
    GettingStartedDialog::FillPlayingTheGame(dialog, {"SID_SOLITAIRE_GETTINGSTARTED1", "SID_SOLITAIRE_GETTINGSTARTED2",
                                                      "SID_SOLITAIRE_GETTINGSTARTED3", "SID_SOLITAIRE_GETTINGSTARTED4"});
    return;
  }
  const int id = GetSolitaireGameId();
  // Stays false when there is no game, which picks the text without a foundation.
  bool hasFoundation = false;
  for (int i = 0; solGame && i < solGame->GetHandCount(); ++i)
    if (SolHand* hand = solGame->GetHand(i); hand && hand->GetKind() == SOL_FOUNDATION) hasFoundation = true;
  GettingStartedDialog::FillPlayingTheGame(
      dialog,
      {hasFoundation ? "SID_SOLITAIRE_NONARCADE_GETTINGSTARTED1" : "SID_SOLITAIRE_NONARCADE_GETTINGSTARTED1_NOFOUNDATION",
       VariantHasStock(id) ? "SID_SOLITAIRE_NONARCADE_GETTINGSTARTED2" : "SID_SOLITAIRE_NONARCADE_GETTINGSTARTED2_NOSTOCK",
       VariantHasUndo(id) ? "SID_SOLITAIRE_NONARCADE_GETTINGSTARTED3" : "SID_SOLITAIRE_NONARCADE_GETTINGSTARTED3_NOUNDO"},
      ::GetString);
}

int RoomSol::GetOptionCount() {
  const int id = GetSolitaireGameId();
  // The sol:: prefix is needed because this member hides the free function of the same name.
  return id == kKlondike ? 4 : sol::GetOptionCount(id);
}

// The rollover test comes first, so that option has the same label in every variant. Klondike's
// labels are numbered 0-2 here although their check boxes are groups 4-6; BuildSettingsPage adds
// the 4.
const char* RoomSol::GetOptionLabel(int option) {
  const int id = GetSolitaireGameId();
  if (option == SOL_OPTION_ROLLOVERHELP) return GetString("SID_SOLITAIRE_SHOWROLLOVERHELP");
  if (id == kKlondike) {
    static constexpr const char* kKeys[3] = {"SID_SOLITAIRE_WINNINGHAND", "SID_SOLITAIRE_SHOWPLAYABLE",
                                             "SID_SOLITAIRE_SHOWROLLOVERHELP"};
    return option >= 0 && option < 3 ? GetString(kKeys[option]) : "";
  }
  if (id >= kFirstTwoPackId) return "";
  const char* key = OptionLabelKey(id, option);
  // An empty key means the option has no label, so it is not looked up.
  return *key ? GetString(key) : "";
}

void RoomSol::BuildSettingsPage(kivFeature*, kivFeature*, kivDialogBox*, int) {
  SettingsDialog* page = g_poSettingsDialog;
  if (!page) return;
  const int id = GetSolitaireGameId();
  if (id == kKlondike) {
    // The position in this table is both the radio index and the option bit that ApplySettingsPage
    // stores, so reordering it would change the meaning of saved settings.
    static constexpr const char* kTypes[4] = {"SID_SOLITAIRE_FLIPTHREE", "SID_SOLITAIRE_FLIPONE",
                                              "SID_SOLITAIRE_FLIPONEONE", "SID_SOLITAIRE_MONEYKLONDIKE"};
    page->AddRadioGroupByKey(GROUP_GAME_TYPES, GetString("SID_SOLITAIRE_GAMETYPES"), 12, 78, 243, 4, kTypes, -1);
    page->AddGroupBox(-1, GetString("SID_GENERIC_GAMEOPTIONS"), 266, 78, 243, 93);
    for (int i = 0; i < 3; ++i) page->AddCheckBox(4 + i, GetOptionLabel(i), 272, 93 + 25 * i);
  } else {
    const int n = GetOptionCount();
    const bool showPlayable = OffersShowPlayable(id);
    // Room for the show playable row, which pushes the options down. With three options and that
    // row, d is 25: rollover help sits at 93, show playable at 118, the options at 143, 168 and
    // 193, and the box is 25 + 75 + 43 = 143 high. Without the row the options start at 118.
    const int d = showPlayable ? 25 : 0;
    const int width = id == 13 ? 257 : id == 24 || id == 26 ? 250 : 243;
    page->AddGroupBox(-1, GetString("SID_GENERIC_GAMEOPTIONS"), 12, 78, width, d + 25 * n + 43);
    for (int i = 0; i < n; ++i) page->AddCheckBox(i, GetOptionLabel(i), 24, d + 118 + 25 * i);
    page->AddCheckBox(SOL_OPTION_ROLLOVERHELP, GetString("SID_SOLITAIRE_SHOWROLLOVERHELP"), 24, 93);
    if (showPlayable) page->AddCheckBox(SOL_OPTION_SHOWPLAYABLE, GetString("SID_SOLITAIRE_SHOWPLAYABLE"), 24, 93 + d);
  }
  page->AddHelpBox(GROUP_HELP, 12, 274, 497, 4, new SolitaireSettingsHelpText);

  // The stored bits.
  if (id == kKlondike) {
    // Type 0 is the fallback when none of bits 1-3 is set, so bit 0 is not tested. If several were
    // set, the lowest would win.
    int selection = 0;
    if (GetSolitaireOption(id, 1))
      selection = 1;
    else if (GetSolitaireOption(id, 2))
      selection = 2;
    else if (GetSolitaireOption(id, 3))
      selection = 3;
    page->SetRadioSelection(GROUP_GAME_TYPES, selection);
    for (int group = 4; group <= 6; ++group)
      if (GetSolitaireOption(id, group)) page->SetChecked(group);
    return;
  }
  for (int i = 0; i < GetOptionCount(); ++i)
    if (GetSolitaireOption(id, i)) page->SetChecked(i);
  if (OffersShowPlayable(id) && GetSolitaireOption(id, SOL_OPTION_SHOWPLAYABLE)) page->SetChecked(SOL_OPTION_SHOWPLAYABLE);
  if (GetSolitaireOption(id, SOL_OPTION_ROLLOVERHELP)) page->SetChecked(SOL_OPTION_ROLLOVERHELP);
}

void RoomSol::ApplySettingsPage(kivDialogBox*, int) {
  SettingsDialog* page = g_poSettingsDialog;
  if (!page) return;
  const int id = GetSolitaireGameId();
  if (id == kKlondike) {
    const int selection = page->GetRadioSelection(GROUP_GAME_TYPES);
    // Writes all four bits so that the old type is cleared: selection 2 sets bit 2 and clears bits
    // 0, 1 and 3.
    for (int bit = 0; bit < 4; ++bit) SetSolitaireOption(id, bit, selection == bit);
    for (int bit = 4; bit <= 6; ++bit) SetSolitaireOption(id, bit, page->IsChecked(bit));
  } else {
    for (int bit = 0; bit < GetOptionCount(); ++bit) SetSolitaireOption(id, bit, page->IsChecked(bit));
    if (OffersShowPlayable(id))
      SetSolitaireOption(id, SOL_OPTION_SHOWPLAYABLE, page->IsChecked(SOL_OPTION_SHOWPLAYABLE));
    SetSolitaireOption(id, SOL_OPTION_ROLLOVERHELP, page->IsChecked(SOL_OPTION_ROLLOVERHELP));
  }
  // The new options are already stored at this point, so whatever the game looks up from here on
  // sees the new values.
  if (solGame) {
    if (!GetSolitaireOption(id, SOL_OPTION_ROLLOVERHELP) && solGame->redealText) solGame->redealText->Hide();
    solGame->UpdateHighlights();
    // Bowling counts its bowlers when its frames are built.
    if (id == kBowling) solGame->InitBowlers();
    // Box 1 of Cribbage Square only switches the score labels, so it takes effect at once;
    // SettingsNeedRestart and ShowsRestartNote leave it out for that reason.
    if (id == kCribbageSquare) solGame->SetScoreLabels(page->IsChecked(1));
  }
  // One save covers all the bits set above.
  if (Shell* shell = GetShell()) shell->SaveUser();
  if (!IsScriptBusy()) RefreshDisplay();
  if (solGame) solGame->RefreshHands();
}

// Packs the stored bits 0-7 into one byte, bit n for option n: options 0 and 4 give 1 + 16 = 17.
// The open page is compared with that byte, so the settings dialog must be up, as
// SettingsNeedRestart makes sure.
bool RoomSol::RestartOptionChanged() {
  const int id = GetSolitaireGameId();
  uint8_t stored = 0;
  for (int bit = 0; bit < 8; ++bit)
    if (GetSolitaireOption(id, bit)) stored = static_cast<uint8_t>(stored | 1 << bit);
  return sol::RestartOptionChanged(id, stored, ReadOptionPage());
}

// The order of the tests matters. Quick and finished games never need a restart; then come the
// options that force one even before the first move; the remaining options count only once a move
// has been made.
bool RoomSol::SettingsNeedRestart(kivDialogBox*, int) {
  SettingsDialog* page = g_poSettingsDialog;
  if (!page || InSettingsState0()) return false;
  // A finished game has nothing left to end: the next deal takes the
  // options, without a question about a game in progress.
  if (solGame && solGame->gameOver) return false;
  if (RestartOptionChanged()) return true;
  if (!GameUnderWay()) return false;
  const int id = GetSolitaireGameId();
  if (id == kKlondike) {
    // Bit 0 is left out, in line with BuildSettingsPage, which shows type 0 when none of bits 1-3
    // is set.
    uint8_t stored = 0;
    for (int bit = 1; bit <= 3; ++bit)
      if (GetSolitaireOption(id, bit)) stored = static_cast<uint8_t>(stored | 1 << bit);
    // Of Klondike's check boxes only 4 counts here; 5 and 6 can change while the game goes on.
    return page->GetRadioSelection(GROUP_GAME_TYPES) != StoredGameType(stored) ||
           page->IsChecked(4) != GetSolitaireOption(id, 4);
  }
  // Cribbage Square compares box 0 alone, since its box 1 is applied to the running game.
  const int n = id == kCribbageSquare ? 1 : GetOptionCount();
  for (int bit = 0; bit < n; ++bit)
    if (page->IsChecked(bit) != GetSolitaireOption(id, bit)) return true;
  return false;
}

// ---------------------------------------------------------------------------
bool SolitaireSettingsHelpText::OptionAlwaysRestarts(int option) {
  // Reads the page as it stands at the time of the call, including ticks that are not applied yet.
  return sol::OptionAlwaysRestarts(GetSolitaireGameId(), option, ReadOptionPage());
}

bool SolitaireSettingsHelpText::ShowsRestartNote(int row) {
  if (row < 0 || InSettingsState0()) return false;
  // Rows above 4 are show playable and rollover help, which leave the game running.
  if (row > 4) return false;
  if (GetSolitaireGameId() == kCribbageSquare && row == 1) return false;
  // Once a move has been made, any row that got this far shows the note; before that, only options
  // that always restart do.
  return GameUnderWay() || OptionAlwaysRestarts(row);
}

void SolitaireSettingsHelpText::HandleEvent(kivEvent& event) {
  const int id = GetSolitaireGameId();
  SettingsHelpItem table[SOL_OPTION_ROWS];
  // Starts with every row as a check box. For Klondike the first four are then replaced by the
  // buttons of its radio group, where the second number is the button's index.
  for (int row = 0; row < SOL_OPTION_ROWS; ++row) table[row] = {row, 0, 'C', OptionHelpKey(id, row)};
  if (id == kKlondike)
    for (int row = 0; row < 4; ++row) table[row] = {RoomSol::GROUP_GAME_TYPES, row, 'R', OptionHelpKey(id, row)};
  const int row = ShowControlHelp(this, event, table, SOL_OPTION_ROWS);
  // A negative row means no option was found, and the note is then left as it is.
  if (row >= 0) ShowRestartNote(this, ShowsRestartNote(row));
}

}  // namespace sol
