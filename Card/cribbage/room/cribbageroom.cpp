/*
 * Connects the shell to a Cribbage match. The record, turn flow, computer player and table are
 * made in Init, and nearly every later entry point tests the part it needs for null. Turn steps go
 * straight to the game object, while new games and restores first stop the table's activity and
 * then change the record. Settings work on two levels: colours, tracks and the board are edited as
 * working copies in the room and reach the record only in ApplySettingsPage, while the other
 * options are read and written through an OptionsPage bound to the settings the hooks hold.
 */
#include "Card/cribbage/room/cribbageroom.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>

#include "Card/cardrestore.h"
#include "Card/cribbage/cribbageai.h"
#include "Card/cribbage/cribbagegame.h"
#include "Card/cribbage/cribbagestate.h"
#include "Card/cribbage/room/cribbagedisplay.h"
#include "Card/cribbage/room/cribbageshellhooks.h"
#include "host/host.h"
#include "kivlib/kivdroplist.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivmenu.h"
#include "kivlib/kivtab.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordcheck.h"
#include "kivlib/platform/services.h"
#include "shell/gamesaver.h"
#include "shell/gettingstarteddialog.h"
#include "shell/player.h"
#include "shell/rewards.h"
#include "shell/settingsdialog.h"
#include "shell/shelldialogs.h"
#include "shell/optionspage.h"
#include "shell/settingspage.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

constexpr int TURN_STATE = CardTurnScript::TURN_STATE;

// The options page's groups.
constexpr int GROUP_SORTING = 1;
// These numbers are used twice: OptionsPageOf builds the controls under them, and
// SettingsNeedRestart asks the dialog for the same ones. Both uses have to stay on the constants.
constexpr int GROUP_FIRST_DEALER = 2;
constexpr int GROUP_SKILL = 3;
constexpr int GROUP_OPTIONS_BOX = 10;
constexpr int GROUP_MUGGINS = 11;
constexpr int GROUP_MATCH = 12;
constexpr int GROUP_BOARD = 15;
constexpr int GROUP_QUICK = 16;
constexpr int GROUP_HELP = 100;
constexpr int BOARD_LABEL_ID = 17;
// The seat controls on the players page: per seat the colour list, its
// label, the track list and its label.
constexpr int SEAT_CONTROL_ID = 3102060;
constexpr int32_t DROP_LIST_VIEW = 3300209;

// A check box of the game options bound to one flag of the settings.
OptionsPageGroup FlagBox(int group, const char* key, int y, uint8_t& flag) {
  // The two lambdas hold a reference to the flag, so the settings object must outlive the page.
  // Reading and writing both reduce the value to 0 or 1.
  return {'C', group, key, 18, y, 0, 0, {}, -1, [&flag] { return flag ? 1 : 0; },
          [&flag](int on) { flag = on ? 1 : 0; }};
}

// The options page: sorting, the first dealer, the skill level and the game
// options; the board list is the room's own part. Each column's groups stand
// one under the other without touching: the first dealer's three short
// choices on one row leave the board list room under it, and the help box
// follows the sorting group.
OptionsPage OptionsPageOf(CribbageSettings& o) {
  // Values are clamped both ways, so a stored value out of range still selects a real choice.
  // Skill is stored from 1 to 3 but shown from 0 to 2: a stored 3 selects choice 2, and choice 2
  // stores 3 again. The help table gives each group its first line number, and a group of three
  // choices takes three: sorting 1 to 3, the first dealer 4 to 6, skill 7 to 9, then one each for
  // the check boxes.
  return {{{'R', GROUP_SORTING, "SID_CRIBBAGE_CARDSORTING", 260, 178, 243, 0,
            {"SID_CRIBBAGE_NOSORT", "SID_GENERIC_ASCENDING", "SID_GENERIC_DESCENDING"}, -1,
            [&o] { return std::clamp(static_cast<int>(o.cardSorting), 0, 2); },
            [&o](int sorting) { o.cardSorting = static_cast<uint8_t>(std::clamp(sorting, 0, 2)); }},
           {'W', GROUP_FIRST_DEALER, "SID_CRIBBAGE_FIRSTDEALER", 12, 178, 243, 0,
            {"SID_CRIBBAGE_SOUTH", "SID_CRIBBAGE_NORTH", "SID_CRIBBAGE_RANDOM"}, 94,
            [&o] { return std::clamp(static_cast<int>(o.firstDealer), 0, 2); },
            [&o](int dealer) { o.firstDealer = static_cast<uint8_t>(std::clamp(dealer, 0, 2)); }, 166},
           {'R', GROUP_SKILL, "SID_GENERIC_SKILLLEVEL", 260, 77, 243, 0,
            {"SID_GENERIC_SKILLBEGINNER", "SID_GENERIC_SKILLINTERMEDIATE", "SID_GENERIC_SKILLEXPERT"}, -1,
            [&o] { return std::clamp(static_cast<int>(o.skill), 1, 3) - 1; },
            [&o](int skill) { o.skill = std::clamp(skill, 0, 2) + 1; }},
           {'B', GROUP_OPTIONS_BOX, "SID_GENERIC_GAMEOPTIONS", 12, 77, 243, 94},
           FlagBox(GROUP_MUGGINS, "SID_CRIBBAGE_MUGGINS", 94, o.muggins),
           FlagBox(GROUP_MATCH, "SID_CRIBBAGE_SEVENGAMEMATCH", 119, o.sevenGameMatch),
           FlagBox(GROUP_QUICK, "SID_CRIBBAGE_QUICKCOUNT", 144, o.quickCount)},
          "SID_CRIBBAGE_ROLLOVER",
          {{GROUP_SORTING, 1},
           {GROUP_FIRST_DEALER, 4},
           {GROUP_SKILL, 7},
           {GROUP_MUGGINS, 10},
           {GROUP_MATCH, 11},
           {GROUP_QUICK, 12},
           {GROUP_BOARD, 13, nullptr, 'L'}},
          GROUP_HELP,
          260,
          278,
          243,
          5};
}

// Gives null both when there is no current room and when the current room is another game's, so
// callers must test the result.
CribbageRoom* CurrentCribbageRoom() { return dynamic_cast<CribbageRoom*>(g_poCurRoom); }

// Each seat takes four numbers in a row, with k as 0 for the colour list, 1 for its label, 2 for
// the track list and 3 for its label. Seat 1's track list is 3102060 + 4 + 2 = 3102066.
// OnSettingsListEvent undoes this sum.
int SeatControlId(int seat, int k) { return SEAT_CONTROL_ID + 4 * seat + k; }

}  // namespace

// The base class handles the click first, because the board is then read back from the list's
// selection and not from the clicked row.
void CribbageBoardSelectionListBox::OnRowClicked(kivListBoxText* row) {
  kivListBox::OnRowClicked(row);
  if (CribbageRoom* room = CurrentCribbageRoom()) room->SetBoardChoice(room->GetSelectedBoard());
}

CribbageRoom::CribbageRoom() : CardGameRoom({CRIBBAGE_GAME_INDEX, CRIBBAGE_GAME_ID}) {}

// Defined here because the header only forward-declares the part types, while this file includes
// their headers.
CribbageRoom::~CribbageRoom() = default;

void CribbageRoom::Init() {
  CardRoom::Init();
  // The parts must exist before the lines below, which use them without a null test. The match
  // starts last, when the record, computer player and table have been initialised.
  MakeControllerParts(StartTurnScript(), *this);
  m_pState->Init();
  m_pGame->LoadTutorialTopics();
  m_pAI->Init();
  m_pDisplay->Init();
  OpenGettingStartedDialog(false, true);
  m_pGame->StartMatch();
}

// Reached from the room script through TakeTurnStep; without a game object a step does nothing.
void CribbageRoom::DoTurn() {
  if (m_pGame) m_pGame->DoTurn();
}

void CribbageRoom::ShowTableDisplays() {
  if (m_pDisplay) m_pDisplay->StopActivity();
}

// Also true for a match nobody has touched yet, not just for a missing record. OptionRestartsGame
// and SettingsNeedRestart rely on this: before play begins, no option change calls for a restart.
bool CribbageRoom::IsGameOver() { return !m_pState || m_pState->IsMatchUntouched(); }

void CribbageRoom::NewGame(bool) {
  if (!m_pState) return;
  if (m_pDisplay) m_pDisplay->StopActivity();
  // The settings are reloaded before the dealer is chosen, since the first dealer is one of them.
  // The match starts only after both.
  m_pHooks->ReloadSettings();
  m_pState->ChooseFirstDealer();
  m_pGame->StartMatch();
}

void CribbageRoom::SyncState(RecordStream& stream) {
  if (m_pState) m_pState->Sync(stream);
}

// The same constant is the length RestoreState reads, so a buffer given to it must hold at least
// this many bytes.
int CribbageRoom::GetSaveStateSize() { return CRIBBAGE_RECORD_SIZE; }

void CribbageRoom::RestoreState(const uint8_t* buffer) {
  // The record is read into a scratch state with plain hooks of its own, not the room's. Until the
  // read succeeds nothing in the running game has been touched, so a refusal can simply return.
  CribbageHooks quiet;
  CribbageState restored(quiet, GetRandom());
  if (!m_pState || !ReadRestoredRecord(buffer, CRIBBAGE_RECORD_SIZE, restored, "SID_CRIBBAGE_CRIBBAGE")) return;
  // Table activity stops before the record is replaced, so that nothing begun for the old position
  // carries on over the new one.
  if (m_pDisplay) m_pDisplay->StopActivity();
  m_pState->gameState = restored.gameState;
  if (m_pDisplay) {
    // The table is brought into line with the restored record before the turn is cued; otherwise
    // play would resume over the old position's pegs and dimming.
    m_pDisplay->HidePegPoints();
    m_pDisplay->RestoreDimming();
    m_pDisplay->RestorePegs();
    m_pDisplay->UpdatePegTags();
    m_pDisplay->Refresh();
  }
  CueTurn(0);
}

bool CribbageRoom::IsSavedGameSound(const SavedGame& game) {
  // The check reads into a throwaway state, so listing saved games leaves the match in this room
  // alone.
  CribbageHooks quiet;
  return SavedStateReads(game, CribbageState(quiet, GetRandom()));
}

// ---------------------------------------------------------------------------
// The options page.

int32_t CribbageRoom::GetBoardRewardTrigger(int board) {
  // Indexed by board: board 2 gives 10021. Board 0 gives 0, as does an index outside 0 to 4.
  static constexpr int32_t kTriggers[5] = {0, 10020, 10021, 10022, 10023};
  return board >= 0 && board <= 4 ? kTriggers[board] : 0;
}

bool CribbageRoom::IsBoardAvailable(int board) {
  const int32_t trigger = GetBoardRewardTrigger(board);
  // The board already in the record stays available whether or not its reward was earned, so the
  // player can keep it when the page is applied.
  if (trigger == 0 || (m_pState && m_pState->gameState.board == board)) return true;
  Shell* shell = GetShell();
  Player* user = shell ? shell->GetUser() : nullptr;
  // A missing shell, user or rewards object ends in null, and a board that needs a reward then
  // counts as unavailable.
  Rewards* rewards = user ? user->GetRewards() : nullptr;
  return rewards && rewards->GetTriggerCount(trigger) > 0;
}

void CribbageRoom::FillBoardList(kivListBox* list) {
  if (!list || !m_pState) return;
  list->SetDisabledItemMessage(GetString("SID_CRIBBAGE_REWARDS_BOARD_UNAVAILABLE"),
                               GetString("SID_SHELL_REWARDS_WARNING"));
  list->RemoveAllItems();
  static const char* const kNames[5] = {"SID_CRIBBAGE_BOARDSTYLE_1", "SID_CRIBBAGE_BOARDSTYLE_2",
                                        "SID_CRIBBAGE_BOARDSTYLE_3", "SID_CRIBBAGE_BOARDSTYLE_4",
                                        "SID_CRIBBAGE_BOARDSTYLE_5"};
  for (int board = 0; board < 5; ++board) {
    // The item's value is the board's index, which is what GetSelectedBoard returns later. Locked
    // boards are still listed, but disabled.
    kivListBoxItem* item = list->AddItem(nullptr, GetString(kNames[board]), 0, board);
    if (item) item->SetEnabled(IsBoardAvailable(board));
  }
  list->Select(0, true);
  const int current = std::clamp(static_cast<int>(m_pState->gameState.board), 0, 4);
  list->Select(current, true);
}

int CribbageRoom::GetSelectedBoard() {
  // Board 0 stands in when there is no list, as before the page is built or after it is applied,
  // and when no row is selected.
  if (!m_poBoardList) return 0;
  kivListBoxItem* item = m_poBoardList->GetSelectedItem();
  return item ? item->GetValue() : 0;
}

bool CribbageRoom::OptionRestartsGame(int row) {
  if (row < 0 || IsGameOver()) return false;
  // Rows count from 0 while the help numbers in OptionsPageOf count from 1. Rows 3 to 5 are the
  // first dealer's choices (4 to 6 there), row 9 is muggins (10) and row 10 the seven-game match
  // (11). Adding or moving a help line there means changing these numbers, and the options should
  // match those SettingsNeedRestart compares.
  return (row >= 3 && row <= 5) || row == 9 || row == 10;
}

void CribbageRoom::BuildSettingsPage(kivFeature*, kivFeature*, kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !m_pState) return;
  const CribbageGameState& g = m_pState->gameState;
  // Working copies: the seat controls and the board list change these, and the record keeps its
  // values until ApplySettingsPage.
  m_aPageChoices[0] = g.players[0].pegColour;
  m_aPageChoices[1] = g.players[1].pegColour;
  m_aPageChoices[2] = g.players[0].track;
  m_aPageChoices[3] = g.players[1].track;
  m_nBoardChoice = g.board;
  m_bSeatTypeChanged = false;
  const OptionsPage page = OptionsPageOf(m_pHooks->GetSettings());
  page.Build(dialog, page.MakeHelpText<CardOptionsHelpText>(), [this, dialog] {
    if (kivTab* tab = dialog->GetGameTab())
      tab->AddPageFeature(dialog->AddText(nullptr, BOARD_LABEL_ID, GetString("SID_CRIBBAGE_BOARD"), 35, 200, 18, 18,
                                          228, 2, JUSTIFY_LEFT | JUSTIFY_VCENTER, -1));
    m_poBoardList = new CribbageBoardSelectionListBox;
    dialog->AddListBox(m_poBoardList, GROUP_BOARD, 18, 248, 3);
    FillBoardList(m_poBoardList);
  });
}

// A choice works as a swap. With colours 0 and 1, seat 0 picking the second colour gives value 1;
// seat 1 holds 1, so it takes seat 0's old 0 and the pair becomes 1 and 0. Colours sit at indexes
// 0 and 1 of the page's choices, tracks at 2 and 3. Any other seat or item is ignored.
void CribbageRoom::ChooseSeatItem(int seat, int item) {
  if (seat != 0 && seat != 1) return;
  int first = 0;
  int value = 0;
  if (item == CRIBBAGE_FIRST_COLOR_ITEM || item == CRIBBAGE_SECOND_COLOR_ITEM) {
    first = 0;
    value = item - CRIBBAGE_FIRST_COLOR_ITEM;
  } else if (item == CRIBBAGE_INNER_TRACK_ITEM || item == CRIBBAGE_OUTER_TRACK_ITEM) {
    first = 2;
    value = item - CRIBBAGE_INNER_TRACK_ITEM;
  } else {
    return;
  }
  int& mine = m_aPageChoices[first + seat];
  int& other = m_aPageChoices[first + 1 - seat];
  // The two seats always differ.
  if (other == value) other = mine;
  mine = value;
  // Covers a pair that was equal to begin with: from 0 and 0, picking 0 swaps nothing new in, so
  // the other seat is moved to 1.
  if (other == mine) other = 1 - mine;
}

void CribbageRoom::OnSettingsListEvent(kivDialogBox* box, int, int item, int control) {
  // Turns the control's number back into a seat: 3102065 gives k = 5, and 5 / 4 is seat 1. The
  // item alone tells colour from track. The layout runs again because the other seat's choice may
  // have changed too.
  const int k = control - SEAT_CONTROL_ID;
  if (k < 0 || k >= 8) return;
  ChooseSeatItem(k / 4, item);
  if (auto* dialog = dynamic_cast<SettingsDialog*>(box)) LayOutSeatControls(dialog->GetPlayersTab(), dialog, 0);
}

void CribbageRoom::OnSettingsDialogEvent() {
  if (g_poSettingsDialog) LayOutSeatControls(g_poSettingsDialog->GetPlayersTab(), g_poSettingsDialog, 0);
}

void CribbageRoom::UpdateSeatMenus() {
  // The colour names follow the board picked on the page, not the one in the record, so they match
  // the pick before it is applied.
  const int board = m_nBoardChoice;
  for (int seat = 0; seat < 2; ++seat) {
    kivMenu* menu = GetMenu(CRIBBAGE_COLOR_MENU + seat);
    if (!menu) continue;
    if (auto* item = dynamic_cast<kivButton*>(menu->GetItemAt(0)))
      item->SetLabelText(GetString(CribbageFirstPegColorName(board)));
    if (auto* item = dynamic_cast<kivButton*>(menu->GetItemAt(1)))
      item->SetLabelText(GetString(CribbageSecondPegColorName(board)));
  }
}

// May run many times while the dialog is open. A seat's controls are created the first time they
// are needed and found again by number afterwards; each run then sets the lists to the page's
// current choices.
void CribbageRoom::LayOutSeatControls(kivFeature*, kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  Shell* shell = GetShell();
  if (!dialog || !shell) return;
  kivPoint places[8] = {};
  GetSeatPositions(places);
  kivTab* tab = dialog->GetPlayersTab();
  for (int seat = 0; seat < 2; ++seat) {
    const kivPoint at = places[seat];
    Player* player = dialog->GetWorkingPlayer(seat);
    const bool empty = !player || player->IsEmpty();
    kivDropListButton* colour = dialog->GetDropListButton(SeatControlId(seat, 0));
    kivDropListButton* track = dialog->GetDropListButton(SeatControlId(seat, 2));
    // An empty seat has nothing to choose. Its controls are hidden if they were ever made, and
    // none are created.
    if (empty) {
      for (int k : {0, 2})
        if (kivFeature* feature = dialog->GetDropListButton(SeatControlId(seat, k))) feature->Hide();
      for (int k : {1, 3})
        if (kivFeature* feature = dialog->GetText(SeatControlId(seat, k))) feature->Hide();
      continue;
    }
    if (!colour) {
      colour = dialog->AddDropListButton(nullptr, SeatControlId(seat, 0), DROP_LIST_VIEW, at.x + 60, at.y + 170, 2,
                                         CRIBBAGE_COLOR_MENU + seat, true, "", 35, 35, 35, -1);
      kivText* label = dialog->AddText(nullptr, SeatControlId(seat, 1), GetString("SID_GENERIC_PIECECOLOR_COLON"), 35,
                                       170, 18, at.x + 62, at.y + 148, 2, JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
      track = dialog->AddDropListButton(nullptr, SeatControlId(seat, 2), DROP_LIST_VIEW, at.x + 60, at.y + 235, 2,
                                        CRIBBAGE_TRACK_MENU + seat, true, "", 35, 35, 35, -1);
      kivText* trackLabel = dialog->AddText(nullptr, SeatControlId(seat, 3), GetString("SID_CRIBBAGE_TRACK_COLON"),
                                            35, 170, 18, at.x + 62, at.y + 213, 2, JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
      if (tab)
        for (kivFeature* feature : {static_cast<kivFeature*>(colour), static_cast<kivFeature*>(label),
                                    static_cast<kivFeature*>(track), static_cast<kivFeature*>(trackLabel)})
          tab->AddPageFeature(feature);
    }
    UpdateSeatMenus();
    // Choices are 0 or 1 and the items are consecutive, so colour choice 1 selects item 3102006
    // and track choice 1 item 3102008.
    if (colour) colour->SelectItem(CRIBBAGE_FIRST_COLOR_ITEM + m_aPageChoices[seat], false);
    if (track) track->SelectItem(CRIBBAGE_INNER_TRACK_ITEM + m_aPageChoices[2 + seat], false);
  }
}

// The caller's buffer must hold 256 bytes. Hidden controls are passed over, and the line is left
// as it was when the pointer is over none of the lists.
void CribbageRoom::GetSettingsHelpText(kivEvent& event, char* helpLine) {
  if (!helpLine || !g_poSettingsDialog) return;
  for (int seat = 0; seat < 2; ++seat) {
    kivFeature* colour = g_poSettingsDialog->GetDropListButton(SeatControlId(seat, 0));
    kivFeature* track = g_poSettingsDialog->GetDropListButton(SeatControlId(seat, 2));
    if (colour && colour->IsShown() && colour->ContainsEvent(event)) {
      std::snprintf(helpLine, 256, "%s", GetString("SID_CRIBBAGE_SETCOLOR"));
      return;
    }
    if (track && track->IsShown() && track->ContainsEvent(event)) {
      std::snprintf(helpLine, 256, "%s", GetString("SID_CRIBBAGE_SETTRACK"));
      return;
    }
  }
}

void CribbageRoom::ApplySettingsPage(kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !m_pState) return;
  CribbageGameState& g = m_pState->gameState;
  g.players[0].pegColour = m_aPageChoices[0];
  // Seat 1 gets the complement of seat 0's value, so the record cannot end up with both seats
  // alike.
  g.players[1].pegColour = 1 - m_aPageChoices[0];
  g.players[0].track = m_aPageChoices[2];
  g.players[1].track = 1 - m_aPageChoices[2];
  OptionsPageOf(m_pHooks->GetSettings()).Apply(dialog);
  // A board the user may not have leaves the record's board as it is.
  if (IsBoardAvailable(m_nBoardChoice)) g.board = std::clamp(m_nBoardChoice, 0, 4);
  // Runs once both the settings and the record carry the new values.
  m_pHooks->StoreOptions();
  // The sorting option may just have changed, so hands already dealt are put in order again.
  m_pState->SortHand(g.players[0].hand);
  m_pState->SortHand(g.players[1].hand);
  m_poBoardList = nullptr;
  if (!m_pDisplay) return;
  m_pDisplay->PlaceCharacters();
  m_pDisplay->UpdatePegTags();
  if (!IsScriptBusy()) m_pDisplay->Refresh();
}

// Compares the page with values not yet overwritten, so it must be asked before ApplySettingsPage;
// afterwards the two would agree. Seat 0's colour and track are enough because seat 1 is stored as
// their complement. Sorting, skill, quick count and the board are left out, so they can change in
// mid-match.
bool CribbageRoom::SettingsNeedRestart(kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !m_pState || IsGameOver()) return false;
  const CribbageSettings& o = m_pHooks->GetSettings();
  const CribbageGameState& g = m_pState->gameState;
  return m_bSeatTypeChanged || dialog->GetRadioSelection(GROUP_FIRST_DEALER) != o.firstDealer ||
         dialog->IsChecked(GROUP_MUGGINS) != (o.muggins != 0) ||
         dialog->IsChecked(GROUP_MATCH) != (o.sevenGameMatch != 0) || m_aPageChoices[0] != g.players[0].pegColour ||
         m_aPageChoices[2] != g.players[0].track;
}

// ---------------------------------------------------------------------------
// Seats and the turn.

bool CribbageRoom::ConfirmSeatChange(int seat, Player* player, bool) {
  // Only seat 1 is asked about here, and not while the settings dialog is open.
  if (g_poSettingsDialog || seat != 1) return true;
  Shell* shell = GetShell();
  const bool wasHuman = shell && shell->IsPlayerHuman(1);
  const bool willBeHuman = player && player->IsHuman();
  // A missing player counts as not human. Swapping one person for another, or one computer player
  // for another, leaves both sides equal and needs no question.
  m_bSeatTypeChanged = wasHuman != willBeHuman;
  if (!m_bSeatTypeChanged) return true;
  if (ShowMessageBox(GetString("SID_GENERIC_PLAYERCHANGERESTART"), GetString("SID_GENERIC_CHANGEPLAYER"),
                     host::MBS_OKCANCEL) == host::IDR_CANCEL) {
    // The flag is cleared on a refusal, or the next OnSeatsChanged would restart the match for a
    // change that never took place.
    m_bSeatTypeChanged = false;
    return false;
  }
  return true;
}

// A seat that changed between a person and the computer starts a new match
// as a restart does.
void CribbageRoom::OnSeatsChanged(bool restart, int character) {
  // Reading the flag also clears it, so one confirmed change causes one restart and later seat
  // changes start afresh.
  const bool seatTypeChanged = std::exchange(m_bSeatTypeChanged, false);
  CardGameRoom::OnSeatsChanged(restart || seatTypeChanged, character);
}

void CribbageRoom::ShowChangedSeats() {
  if (m_pDisplay) m_pDisplay->PlaceCharacters();
}

// The getting-started column: laying away for the crib, then the play.
void CribbageRoom::FillGettingStarted(kivDialogBox* dialog) {
  GettingStartedDialog::FillPlayingTheGame(dialog, {"SID_CRIBBAGE_GETTINGSTARTED1", "SID_CRIBBAGE_GETTINGSTARTED2"});
}

int CribbageRoom::GetSeatX(int seat) { return seat == 0 || seat == 1 ? CribbageSeatOrigin(seat).x : 0; }

int CribbageRoom::GetSeatY(int seat) { return seat == 0 || seat == 1 ? CribbageSeatOrigin(seat).y : 0; }

Character* CribbageRoom::GetTurnCharacter() {
  Shell* shell = GetShell();
  // While a script is running nobody is reported as having the turn.
  if (!m_pState || !shell || IsScriptBusy()) return nullptr;
  const int seat = m_pState->gameState.currentPlayer;
  return seat == 0 || seat == 1 ? shell->GetCharacter(seat) : nullptr;
}
