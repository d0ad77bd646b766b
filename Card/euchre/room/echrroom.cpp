/*
 * Connects the shell's card room to the euchre game. Init builds the hooks, the table, the game
 * and the room script in that order, and the destructor takes them down again. Script states are
 * passed on to the game's state functions, after which the table is synced to show the result. The
 * room also checks, saves and restores games, places the players' figures, and moves the settings
 * between the dialog and the game. The other euchre room code reaches all this through the two
 * globals defined here, which can be null.
 */
#include "Card/euchre/room/echrroom.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "Card/cardrestore.h"
#include "Card/cardtricktable.h"
#include "Card/euchre/echrgame.h"
#include "Card/euchre/echrscript.h"
#include "Card/euchre/room/echrroominterface.h"
#include "Card/euchre/room/echrshellhooks.h"
#include "Card/euchre/room/echrtable.h"
#include "host/host.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/recordstream.h"
#include "shell/character.h"
#include "shell/gamesaver.h"
#include "shell/gettingstarteddialog.h"
#include "shell/settingsdialog.h"
#include "shell/optionspage.h"
#include "shell/settingspage.h"
#include "shell/shell.h"
#include "shell/shelldialogs.h"
#include "shell/util.h"

// Set by the room's constructor and cleared at the end of its destructor.
RoomEuchre* roomEuchre = nullptr;
// Owned by the room: made in Init, deleted in the destructor.
Euchre_Game* euchGame = nullptr;

namespace {

// The settings page's controls.
constexpr int GROUP_SORTING = 1;
constexpr int GROUP_WINNING = 2;
constexpr int GROUP_SKILL = 3;
constexpr int GROUP_GAME_TYPE = 10;
constexpr int GROUP_STICK = 11;
constexpr int GROUP_LEFT_LEADS = 12;
constexpr int GROUP_HELP = 100;

// The options page: sorting, the winning score, the game type's two rules
// and the skill level.
OptionsPage OptionsPageOf(EuchreSettings& o) {
  // The lambdas hold o by reference, so the settings must outlive the page. Reading clamps a
  // stored value into the range of the radio buttons, while writing ignores a selection outside it
  // and keeps the old setting.
  return {{{'R', GROUP_SORTING, "SID_EUCHRE_CARDSORTING", 12, 272, 243, 0,
            {"SID_EUCHRE_NONE", "SID_GENERIC_ASCENDING", "SID_GENERIC_DESCENDING"}, -1,
            [&o] { return std::clamp<int>(o.cardSorting, 0, 2); },
            [&o](int sorting) {
              if (sorting >= 0 && sorting <= 2) o.cardSorting = static_cast<int8_t>(sorting);
            }},
           {'R', GROUP_WINNING, "SID_EUCHRE_WINNING", 12, 163, 243, 0,
            {"SID_EUCHRE_5POINTS", "SID_EUCHRE_7POINTS", "SID_EUCHRE_10POINTS"}, -1,
            [&o] { return std::clamp<int>(o.winningScore, 0, 2); },
            [&o](int winning) {
              if (winning >= 0 && winning <= 2) o.winningScore = static_cast<int8_t>(winning);
            }},
           {'B', GROUP_GAME_TYPE, "SID_EUCHRE_GAMETYPE", 12, 78, 243, 70},
           {'C', GROUP_STICK, "SID_EUCHRE_STICKTHEDEALER", 18, 93, 0, 0, {}, -1,
            [&o] { return o.stickTheDealer ? 1 : 0; }, [&o](int on) { o.stickTheDealer = on ? 1 : 0; }},
           {'C', GROUP_LEFT_LEADS, "SID_EUCHRE_LEFTALWAYSLEADS", 18, 116, 0, 0, {}, -1,
            [&o] { return o.leftAlwaysLeads ? 1 : 0; }, [&o](int on) { o.leftAlwaysLeads = on ? 1 : 0; }},
           {'R', GROUP_SKILL, "SID_GENERIC_SKILLLEVEL", 266, 78, 243, 0,
            {"SID_GENERIC_SKILLBEGINNER", "SID_GENERIC_SKILLINTERMEDIATE", "SID_GENERIC_SKILLEXPERT"}, -1,
            [&o] { return std::clamp(o.skill, 1, 3) - 1; },
            [&o](int skill) {
              // The skill is stored as 1 to 3 but the buttons count from 0: a stored 2 shows as
              // selection 1, and choosing selection 2 stores 3.
              if (skill >= 0 && skill <= 2) o.skill = skill + 1;
            }}},
          "SID_EUCHRE_ROLLOVER",
          {{GROUP_SORTING, 1}, {GROUP_WINNING, 4}, {GROUP_STICK, 7}, {GROUP_SKILL, 8}, {GROUP_LEFT_LEADS, 11}},
          GROUP_HELP,
          266,
          230,
          243,
          7};
}

}  // namespace

// ---------------------------------------------------------------------------
// The scripts.

void RoomEuchreScript::ChangeState(int state) {
  kivScript::ChangeState(state);
  if (!euchGame || !roomEuchre) return;
  // The figures are placed before the state runs, so one the shell has just seated is in position
  // for it.
  roomEuchre->PlaceCharacters();
  EuchreRunRoomState(*euchGame, state, roomEuchre->GettingStartedShown());
  if (EuchreTable* table = roomEuchre->GetTable()) table->Sync();
}

void EuchreDealScript::ChangeState(int state) {
  kivScript::ChangeState(state);
  if (!euchGame) return;
  // The deal script may be deleted by its own last state.
  EuchreTable* table = roomEuchre ? roomEuchre->GetTable() : nullptr;
  // Since this call may delete the script, nothing of this object may be touched after it; the
  // table pointer was fetched beforehand.
  EuchreRunChildState(*euchGame, EUCHRE_DEAL_SCRIPT, state);
  if (table) table->Sync();
}

void MoveTopCardToHand::ChangeState(int state) {
  kivScript::ChangeState(state);
  if (!euchGame) return;
  // Fetched before the state runs, as in the deal script, so that the sync afterwards needs no
  // member of this script.
  EuchreTable* table = roomEuchre ? roomEuchre->GetTable() : nullptr;
  EuchreRunChildState(*euchGame, EUCHRE_PICKUP_SCRIPT, state);
  if (table) table->Sync();
}

// ---------------------------------------------------------------------------
// The room.

RoomEuchre::RoomEuchre() {
  // Set this early so that the objects Init creates can already find the room.
  roomEuchre = this;
  if (KIVshell) KIVshell->SetWindowTitle(GetString("SID_EUCHRE_EUCHRE"));
}

RoomEuchre::~RoomEuchre() {
  if (KIVshell) KIVshell->SetWindowTitle(nullptr);
  // The room script steps the game: it goes first.
  SetScript(nullptr);
  // The table goes while the game still exists, and the hooks go after the game, which was
  // constructed with a reference to them.
  m_pTable.reset();
  delete euchGame;
  euchGame = nullptr;
  m_pHooks.reset();
  roomEuchre = nullptr;
}

void RoomEuchre::Init() {
  CardRoom::Init();
  SetPicture(DEFAULT_TABLE_PICTURE);
  // Made first because the game takes a reference to the hooks.
  m_pHooks = std::make_unique<ShellEuchreHooks>(*this);
  m_pTable = std::make_unique<EuchreTable>();
  if (!euchGame) euchGame = new Euchre_Game(*m_pHooks);
  PlaceCharacters();
  // Last, because RoomEuchreScript does nothing in a state it enters while there is no game.
  SetScript(new RoomEuchreScript);
}

// The person stands beside the bottom hand (GetSeatX), clear of the cards;
// the opponents stand over theirs. The shell
// seats new figures now and then (a made face, a restored game): each step
// of the room script places them again.
void RoomEuchre::PlaceCharacters() {
  Shell* shell = GetShell();
  if (!shell) return;
  for (int seat = 0; seat < 4; ++seat)
    if (Character* character = shell->GetCharacter(seat)) {
      character->SetPriority(100);
      const int x = GetSeatX(seat), y = GetSeatY(seat);
      // This runs at each step of the room script, so a figure already in place is not moved
      // again.
      if (character->GetX() != x || character->GetY() != y) character->MoveTo(x, y);
    }
}

void RoomEuchre::Doit() {
  CardRoom::Doit();
  if (m_pTable) m_pTable->Sync();
}

void RoomEuchre::ButtonClicked(int id) {
  if (euchGame) euchGame->HandleButton(id);
}

bool RoomEuchre::MenuBarCreated() { return InsertGameMenu(EUCHRE_MENU_ID); }

void RoomEuchre::MenuCommand(int commandId, int menuId) {
  // Both actions are handed to RunTrickMenuCommand, which runs the one that fits; a command it
  // does not take goes on to Room.
  auto review = [this] {
    // The trick number is that of the trick in play, so 2 means the first trick is complete and
    // there is something to review.
    if (euchGame && euchGame->GetTrickNumber() < 2) Assert("euchGame->GetTrickNumber() >= 2", "echrroom", 355);
    if (m_pTable) m_pTable->OpenReview(true, false);
  };
  auto endReplay = [] {
    if (euchGame) euchGame->HandleButton(EUCHRE_END_REPLAY_BUTTON);
  };
  if (RunTrickMenuCommand(commandId, review, endReplay)) return;
  Room::MenuCommand(commandId, menuId);
}

void RoomEuchre::UpdateGameMenu() { DisableMenuItem(EUCHRE_GAME_ID); }

void RoomEuchre::RefreshDisplay() {
  if (m_pTable) m_pTable->Sync();
}

// New card fronts or backs: every card shows them.
void RoomEuchre::Refresh() {
  if (!euchGame || !euchGame->GetDeck() || !m_pTable) return;
  m_pTable->RefreshCards();
}

// An untouched game counts as over, so changing its rules does not call for a restart.
bool RoomEuchre::IsGameOver() { return !euchGame || euchGame->IsUntouched(); }

void RoomEuchre::NewGame(bool) {
  if (!euchGame) return;
  // Motions stop first, so that no card of the old hand is still moving when the game ends.
  if (m_pTable) m_pTable->StopMotions();
  euchGame->EndGame();
}

// Without a restart the game goes on; only the figures, the status texts and the score display are
// brought up to date with the new seating.
void RoomEuchre::OnSeatsChanged(bool restart, int) {
  if (restart) {
    NewGame(true);
    return;
  }
  if (!euchGame) return;
  PlaceCharacters();
  for (int seat = 0; seat < 4; ++seat)
    if (EuchrePlayer* player = euchGame->GetPlayer(seat)) player->RefreshStatusText();
  euchGame->Hooks().RefreshScoreDisplay();
}

int RoomEuchre::GetSaveStateSize() { return EUCHRE_SAVE_SIZE; }

void RoomEuchre::SaveState(uint8_t* buffer) {
  if (!euchGame || !buffer) return;
  // The copy takes its length from the game's string, so the buffer must have the room
  // GetSaveStateSize promises and the string must not be longer than that.
  const std::string bytes = euchGame->SaveState();
  std::copy(bytes.begin(), bytes.end(), buffer);
}

void RoomEuchre::RestoreState(const uint8_t* buffer) {
  // A damaged game is refused before anything moves: the game under way
  // goes on as it was.
  if (!euchGame || !RestoredStatePasses(buffer, EUCHRE_SAVE_SIZE, IsEuchreSavedStateSound, "SID_EUCHRE_EUCHRE",
                                        "SID_EUCHRE_RESTOREDAMAGED"))
    return;
  // Everything on screen that belongs to the old game goes before the new state is loaded.
  SetShowingStandings(false);
  if (m_pTable) {
    m_pTable->StopMotions();
    m_pTable->CloseBidDialogs();
    m_pTable->ShowTray(false);
  }
  // A deal or pick-up script still running would otherwise go on stepping the restored game.
  if (kivScript* script = GetScript()) script->SetChild(nullptr);
  // The length is given explicitly because the state is binary and may contain zero bytes, which
  // would end a plain C string.
  euchGame->RestoreState(std::string(reinterpret_cast<const char*>(buffer), EUCHRE_SAVE_SIZE));
  // A hand thrown in after two rounds of passes is applied without a cue
  // of its own: the room goes on with it.
  if (kivScript* script = GetScript(); script && !script->GetChild() && script->GetWakeTick() == 0)
    script->CueAfter(0);
  if (m_pTable) m_pTable->Sync();
}

int RoomEuchre::GetGameNumber() { return EUCHRE_GAME_NUMBER; }

bool RoomEuchre::IsSavedGameSound(const SavedGame& game) { return SavedStatePasses(game, IsEuchreSavedStateSound); }

// Accepts the data only at its exact size and only if all the records can be read. Record 0 is the
// game now and the rest are its checkpoints, with record 2 starting at 2 * EUCHRE_RECORD_SIZE. The
// last argument, true from record 1 on, lets a checkpoint not taken yet pass.
bool IsEuchreSavedStateSound(const uint8_t* data, size_t size) {
  if (!data || size != static_cast<size_t>(EUCHRE_SAVE_SIZE)) return false;
  for (int i = 0; i <= EUCHRE_HISTORY_CHECKPOINTS; ++i) {
    EuchreRecord record;
    if (!record.FromBytes(data + i * EUCHRE_RECORD_SIZE, EUCHRE_RECORD_SIZE, i > 0)) return false;
  }
  return true;
}

// The table position of a seat: its player's, or before the first deal
// (when the game has made no players yet) the seat's own place at the table.
static int SeatPosition(int seat) {
  // Indexed without a check: the callers must have made sure that seat is 0 to 3.
  static constexpr int POSITIONS[4] = {EUCHRE_BOTTOM, EUCHRE_LEFT, EUCHRE_TOP, EUCHRE_RIGHT};
  EuchrePlayer* player = euchGame ? euchGame->GetPlayer(seat) : nullptr;
  return player ? player->GetPosition() : POSITIONS[seat];
}

// The person at the bottom stands left of the hand, clear of the cards and
// of the tricks box right of them.
constexpr kivPoint PERSON_SEAT = {170, 416};

// Takes a seat of 0 to 3, as SeatPosition does. A computer player at the bottom does not count and
// gets the ordinary place.
static bool PersonAtTheBottom(int seat) {
  Shell* shell = GetShell();
  return shell && SeatPosition(seat) == EUCHRE_BOTTOM && shell->IsPlayerHuman(seat);
}

// The place follows the seat's position at the table, not its number. Returns 0 for a bad seat or
// without a game.
int RoomEuchre::GetSeatX(int seat) {
  if (!euchGame || seat < 0 || seat >= 4) return 0;
  if (PersonAtTheBottom(seat)) return PERSON_SEAT.x;
  return Euchre_Game::GetCharacterPosition(SeatPosition(seat)).x;
}

int RoomEuchre::GetSeatY(int seat) {
  if (!euchGame || seat < 0 || seat >= 4) return 0;
  if (PersonAtTheBottom(seat)) return PERSON_SEAT.y;
  return Euchre_Game::GetCharacterPosition(SeatPosition(seat)).y;
}

int RoomEuchre::GetCharacterX(int seat) {
  // Offsets by seat number, not table position. A person in seat 0 at the bottom gives 170 + 76 =
  // 246 here and 416 + 86 = 502 from GetCharacterY.
  static constexpr int DX[4] = {76, 88, 88, -24};
  return GetSeatX(seat) + (seat >= 0 && seat < 4 ? DX[seat] : 0);
}

int RoomEuchre::GetCharacterY(int seat) { return GetSeatY(seat) + 86; }

Character* RoomEuchre::GetTurnCharacter() {
  Shell* shell = GetShell();
  // A negative turn seat means it is nobody's turn.
  return m_nTurnSeat < 0 || !shell ? nullptr : shell->GetCharacter(m_nTurnSeat);
}

// ---------------------------------------------------------------------------
// The settings page.

void RoomEuchre::BuildSettingsPage(kivFeature*, kivFeature*, kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !euchGame) return;
  // The page reads the live settings through its lambdas, so the dialog opens with the values in
  // force.
  const OptionsPage page = OptionsPageOf(euchGame->Settings());
  page.Build(dialog, page.MakeHelpText<CardOptionsHelpText>());
}

void RoomEuchre::ApplySettingsPage(kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !euchGame) return;
  EuchreSettings& o = euchGame->Settings();
  // Copied now, because Apply writes through o and the old value would be lost.
  const int oldSorting = o.cardSorting;
  OptionsPageOf(o).Apply(dialog);
  m_pHooks->SaveUser();
  // Sorting can change in the middle of a hand, so the game is told only when it really differs.
  if (o.cardSorting != oldSorting) euchGame->ChangeCardSorting(IsGameOver());
  // While a script is busy the table is left to the syncs that the script steps and Doit perform.
  if (!IsScriptBusy()) RefreshDisplay();
  euchGame->Hooks().RefreshScoreDisplay();
  for (int seat = 0; seat < 4; ++seat)
    if (EuchrePlayer* player = euchGame->GetPlayer(seat)) player->RefreshStatusText();
}

void RoomEuchre::FillGettingStarted(kivDialogBox* dialog) {
  auto* gettingStarted = dynamic_cast<GettingStartedDialog*>(dialog);
  if (!gettingStarted) return;
  gettingStarted->SetTitle(GetString("SID_GENERIC_PLAYINGTHEGAME"));
  static const char* const kEntries[] = {"SID_EUCHRE_GETTINGSTARTED1", "SID_EUCHRE_GETTINGSTARTED2",
                                         "SID_EUCHRE_GETTINGSTARTED3"};
  for (int i = 0; i < static_cast<int>(std::size(kEntries)); ++i)
    gettingStarted->AddEntry(GetPlatformString(kEntries[i]), i, 4);
}

// Compares the dialog's controls with the settings still in force, so it has to be asked before
// ApplySettingsPage stores them. The winning score and the two game type rules call for a restart;
// sorting and skill do not.
bool RoomEuchre::SettingsNeedRestart(kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !euchGame || IsGameOver()) return false;
  const EuchreSettings& o = euchGame->Settings();
  return dialog->GetRadioSelection(GROUP_WINNING) != o.winningScore ||
         dialog->IsChecked(GROUP_STICK) != (o.stickTheDealer != 0) ||
         dialog->IsChecked(GROUP_LEFT_LEADS) != (o.leftAlwaysLeads != 0);
}

bool RoomEuchre::OptionRestartsGame(int row) {
  if (IsGameOver()) return false;
  // Rows are the numbers listed in OptionsPageOf less one: the winning score's three choices start
  // at 4 and give rows 3 to 5, stick the dealer at 7 gives 6, and left always leads at 11 gives
  // 10. Reordering the page means changing these too.
  return (row >= 3 && row <= 6) || row == 10;
}
