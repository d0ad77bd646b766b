/*
 * Builds the objects of one War table and answers the shell's calls on them. Init creates the
 * hooks, state, computer player, game and display once, and the turn script then steps the game.
 * The state holds two records: play works on the live one, saving reads the snapshot, and
 * restoring writes both. Most overrides test their pointers first, so a call that comes before
 * Init has built the objects does nothing or gives a neutral answer.
 */
#include "Card/war/room/warroom.h"

#include <algorithm>

#include "Card/cardrestore.h"
#include "Card/war/room/wardisplay.h"
#include "Card/war/room/warshellhooks.h"
#include "Card/war/wargame.h"
#include "Card/war/warstate.h"
#include "kivlib/kivscript.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordcheck.h"
#include "kivlib/platform/recordstream.h"
#include "shell/gamesaver.h"
#include "shell/gettingstarteddialog.h"
#include "shell/roommenus.h"
#include "shell/settingsdialog.h"
#include "shell/optionspage.h"
#include "shell/settingspage.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

constexpr int TURN_STATE = CardTurnScript::TURN_STATE;

// The options page: the wars to win, the options' box, the helicopter and
// the help.
constexpr int GROUP_WARS = 1;
constexpr int GROUP_OPTIONS = 2;
constexpr int GROUP_HELICOPTER = 3;
constexpr int GROUP_HELP = 4;
constexpr int WARS_ROWS = 4;
const char* const kWarsKeys[WARS_ROWS] = {"SID_WAR_3WARS", "SID_WAR_6WARS", "SID_WAR_9WARS", "SID_WAR_PLAYFOREVER"};
// Runs parallel to kWarsKeys, row for row; 0 stands for play-forever.
constexpr int kWarsByRow[WARS_ROWS] = {3, 6, 9, 0};

// The options page's row of a wars-to-win count (a count it does not offer
// shows the first row).
int RowOfWars(int wars) {
  // A count of 9 gives row 2, while 5 matches nothing and falls through to row 0.
  for (int row = 0; row < WARS_ROWS; ++row)
    if (kWarsByRow[row] == wars) return row;
  return 0;
}

// The options page: the wars to win and the helicopter.
OptionsPage OptionsPageOf(WarState& state, ShellWarHooks& hooks) {
  // The callbacks hold state and hooks by reference, so the page must not outlive them. The choice
  // is read through the hooks' settings but written through the state.
  return {{{'R', GROUP_WARS, "SID_WAR_WARSTOWIN", 12, 78, 243, 0,
            {kWarsKeys[0], kWarsKeys[1], kWarsKeys[2], kWarsKeys[3]}, -1,
            [&hooks] { return RowOfWars(hooks.GetSettings().warsToWin); },
            [&state](int row) {
              // A row outside 0 to 3 leaves the count alone, as it would index past kWarsByRow.
              if (row >= 0 && row < WARS_ROWS) state.SetWarsToWin(kWarsByRow[row]);
            }},
           {'B', GROUP_OPTIONS, "SID_GENERIC_GAMEOPTIONS", 266, 78, 243, 43},
           {'C', GROUP_HELICOPTER, "SID_WAR_HELICOPTER", 272, 93, 0, 0, {}, -1,
            [&state] { return state.IsHelicopterOn() ? 1 : 0; },
            [&state](int on) { state.SetHelicopterOn(on != 0); }}},
          "SID_WAR_ROLLOVER",
          {{GROUP_WARS, 1}, {GROUP_HELICOPTER, 5}},
          GROUP_HELP};
}

}  // namespace

WarRoom::WarRoom()
    : CardRecordRoom({WAR_GAME_INDEX, WAR_GAME_ID, WAR_MENU_ID}, "SID_WAR_WAR") {}

WarRoom::~WarRoom() = default;

void WarRoom::Init() {
  CardRoom::Init();
  StartTurnScript();
  m_pHooks = std::make_unique<ShellWarHooks>(this);
  // The order matters: each constructor takes references to objects made above it.
  m_pState = std::make_unique<WarState>(*m_pHooks, GetRandom());
  m_pAI = std::make_unique<WarAI>(*m_pState, GetRandom());
  m_pGame = std::make_unique<WarGame>(*m_pHooks, *m_pState, *m_pAI);
  m_pDisplay = std::make_unique<WarDisplay>(*m_pGame, *this);
  // The display needs the game to be constructed, so the game gets its table afterwards, and
  // before StartGame can play a card on it.
  m_pGame->SetTable(m_pDisplay.get());
  InitParts();
  OpenGettingStartedDialog(false, true);
  m_pGame->StartGame();
}

void WarRoom::MenuCommand(int command, int menuId) {
  Room::MenuCommand(command, menuId);
  if (m_pGame) m_pGame->OnMenuCommand(command);
}

void WarRoom::RefreshDisplay() {
  if (m_pDisplay) m_pDisplay->Show();
}

// Asks whether the state is untouched, not whether somebody has won; a finished game is tested
// with the state's own IsGameOver.
bool WarRoom::IsGameOver() { return !m_pState || m_pState->IsUntouched(); }

void WarRoom::NewGame(bool) {
  if (!m_pGame) return;
  // A running card animation writes to the live state and reports its battle to the game, so it
  // has to go before a new game is set up.
  m_pDisplay->StopAll();
  m_pGame->StartGame();
}

WarStateData* WarRoom::SavedRecord() { return m_pState ? &m_pState->snapshot : nullptr; }

void WarRoom::PutBack(const WarStateData& record) {
  m_pDisplay->StopAll();
  m_pState->live = record;
  // With both records equal, a save made before the next step returns what was just restored.
  m_pState->snapshot = record;
  CueTurn(0);
}

Character* WarRoom::GetTurnCharacter() {
  Shell* shell = GetShell();
  if (!shell || !m_pState || IsScriptBusy() || m_pState->IsGameOver()) return nullptr;
  return shell->GetCharacter(m_pState->GetPlayerToPlay());
}

void WarRoom::FillGettingStarted(kivDialogBox* dialog) {
  GettingStartedDialog::FillPlayingTheGame(dialog, {"SID_WAR_GETTINGSTARTED1"});
}

void WarRoom::BuildSettingsPage(kivFeature*, kivFeature*, kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !m_pState) return;
  const OptionsPage page = OptionsPageOf(*m_pState, *m_pHooks);
  page.Build(dialog, page.MakeHelpText<WarSettingsHelpText>());
}

void WarRoom::ApplySettingsPage(kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !m_pState) return;
  OptionsPageOf(*m_pState, *m_pHooks).Apply(dialog);
  // A running animation steps the turn itself when it ends, so here only the characters are
  // placed; an idle room has to cue the turn.
  if (IsScriptBusy())
    m_pDisplay->PlaceCharacters();
  else
    CueTurn(0);
}

bool WarRoom::SettingsNeedRestart(kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !m_pState || m_pState->IsUntouched() || m_pState->IsGameOver()) return false;
  // Only the wars to win: the helicopter changes nothing of the game.
  return dialog->GetRadioSelection(GROUP_WARS) != RowOfWars(m_pHooks->GetSettings().warsToWin);
}

bool WarRoom::OptionRestartsGame(int row) { return row >= 0 && row < WARS_ROWS && !IsGameOver(); }

void WarRoom::OnSeatsChanged(bool, int) {
  if (m_pDisplay) m_pDisplay->PlaceCharacters();
  if (!IsScriptBusy()) CueTurn(0);
}

int WarRoom::GetSeatX(int seat) { return seat == WAR_SOUTH || seat == WAR_NORTH ? 200 : 0; }

// South's seat at (200, 439) puts its character at (176, 527) through GetCharacterX and
// GetCharacterY.
int WarRoom::GetSeatY(int seat) { return seat == WAR_SOUTH ? 439 : seat == WAR_NORTH ? 12 : 0; }

int WarRoom::GetHintValue(kivFeature* feature, int* secondId, int) {
  return m_pDisplay ? m_pDisplay->GetHelpId(feature, secondId) : 0;
}
