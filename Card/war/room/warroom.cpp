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
constexpr int kWarsByRow[WARS_ROWS] = {3, 6, 9, 0};
const SettingsHelpItem kHelp[] = {
    {GROUP_WARS, 0, 'R', "SID_WAR_ROLLOVER1"}, {GROUP_WARS, 1, 'R', "SID_WAR_ROLLOVER2"},
    {GROUP_WARS, 2, 'R', "SID_WAR_ROLLOVER3"}, {GROUP_WARS, 3, 'R', "SID_WAR_ROLLOVER4"},
    {GROUP_HELICOPTER, 0, 'C', "SID_WAR_ROLLOVER5"},
};

// The options page's row of a wars-to-win count (a count it does not offer
// shows the first row).
int RowOfWars(int wars) {
  for (int row = 0; row < WARS_ROWS; ++row)
    if (kWarsByRow[row] == wars) return row;
  return 0;
}

}  // namespace

WarSettingsHelpText::WarSettingsHelpText() : CardOptionsHelpText(kHelp) {}

WarRoom::WarRoom()
    : CardRecordRoom({WAR_GAME_INDEX, WAR_GAME_ID, WAR_MENU_ID}, "SID_WAR_WAR") {}

WarRoom::~WarRoom() = default;

void WarRoom::Init() {
  CardRoom::Init();
  StartTurnScript();
  m_pHooks = std::make_unique<ShellWarHooks>(this);
  m_pState = std::make_unique<WarState>(*m_pHooks, GetRandom());
  m_pAI = std::make_unique<WarAI>(*m_pState, GetRandom());
  m_pGame = std::make_unique<WarGame>(*m_pHooks, *m_pState, *m_pAI);
  m_pDisplay = std::make_unique<WarDisplay>(*m_pGame, *this);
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

bool WarRoom::IsGameOver() { return !m_pState || m_pState->IsUntouched(); }

void WarRoom::NewGame(bool) {
  if (!m_pGame) return;
  m_pDisplay->StopAll();
  m_pGame->StartGame();
}

WarStateData* WarRoom::SavedRecord() { return m_pState ? &m_pState->snapshot : nullptr; }

void WarRoom::PutBack(const WarStateData& record) {
  m_pDisplay->StopAll();
  m_pState->live = record;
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
  dialog->AddRadioGroupByKey(GROUP_WARS, GetString("SID_WAR_WARSTOWIN"), 12, 78, 243, WARS_ROWS, kWarsKeys, -1);
  dialog->AddGroupBox(GROUP_OPTIONS, GetString("SID_GENERIC_GAMEOPTIONS"), 266, 78, 243, 43);
  dialog->AddCheckBox(GROUP_HELICOPTER, GetString("SID_WAR_HELICOPTER"), 272, 93);
  dialog->AddHelpBox(GROUP_HELP, 266, 244, 243, 6, new WarSettingsHelpText);
  dialog->SetRadioSelection(GROUP_WARS, RowOfWars(m_pHooks->GetSettings().warsToWin));
  if (m_pState->IsHelicopterOn()) dialog->SetChecked(GROUP_HELICOPTER);
}

void WarRoom::ApplySettingsPage(kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !m_pState) return;
  const int row = dialog->GetRadioSelection(GROUP_WARS);
  if (row >= 0 && row < WARS_ROWS) m_pState->SetWarsToWin(kWarsByRow[row]);
  m_pState->SetHelicopterOn(dialog->IsChecked(GROUP_HELICOPTER));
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

int WarRoom::GetSeatY(int seat) { return seat == WAR_SOUTH ? 439 : seat == WAR_NORTH ? 12 : 0; }

int WarRoom::GetHintValue(kivFeature* feature, int, int) { return m_pDisplay ? m_pDisplay->GetHelpId(feature) : 0; }
