/*
 * Owns the bridge singletons and connects them to the shell: Init builds them in dependency order,
 * the turn script then calls TakeTurnStep, and the destructor takes everything down again. Menu
 * commands and table buttons are passed on to the display, while the settings page edits the
 * user's settings block. Saved games hold two records, the live hand and its starting snapshot,
 * which are checked in scratch copies before the real ones are overwritten. Code that changes the
 * state from outside the turn flow ends with CueTurn(0), so that the game picks up from the new
 * state.
 */
#include "Card/bridge/room/bridgeroom.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "Card/bridge/bridgeai.h"
#include "Card/bridge/bridgestate.h"
#include "Card/bridge/room/bridgedialogs.h"
#include "Card/bridge/room/bridgedisplay.h"
#include "Card/bridge/room/bridgereview.h"
#include "Card/bridge/room/bridgegame.h"
#include "Card/bridge/room/bridgeroominterface.h"
#include "Card/bridge/room/bridgeshellhooks.h"
#include "Card/cardrestore.h"
#include "Card/cardtricktable.h"
#include "host/host.h"
#include "kivlib/kivmenu.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordstream.h"
#include "shell/character.h"
#include "shell/gamesaver.h"
#include "shell/gettingstarteddialog.h"
#include "shell/roommenus.h"
#include "shell/settingsdialog.h"
#include "shell/optionspage.h"
#include "shell/settingspage.h"
#include "shell/shell.h"
#include "shell/util.h"

BridgeRoom* bridgeRoom = nullptr;
BridgeState* bridgeState = nullptr;
BridgeAI* bridgeAI = nullptr;

namespace {

constexpr int TURN_STATE = CardTurnScript::TURN_STATE;
constexpr int MENU_BUTTON_STEP = 54;
constexpr int MENU_RUBBER_SCORE = 3100000;

// The settings page's groups.
constexpr int GROUP_GAME_TYPE = 1;
constexpr int GROUP_SORTING = 2;
constexpr int GROUP_SKILL = 3;
constexpr int GROUP_DUMMY = 4;
constexpr int GROUP_OPTIONS_BOX = 5;
constexpr int GROUP_FINISH_EARLY = 6;
constexpr int GROUP_HELP = 100;

constexpr int DUMMY_DOUBLE = 2;


// The dummy option as the settings block may hold it: 1 and 2 as they are,
// anything else never dummy.
int DummyChoice(int option) { return option == 1 || option == DUMMY_DOUBLE ? option : 0; }

// Changing between never dummy and can be dummy is harmless until the
// dummy of the rubber's first deal is down.
bool BeforeFirstDummy() {
  // Deal 1 still in its auction gives true; deal 1 with play started, or deal 2 at any point,
  // gives false.
  const BridgeHandState& h = bridgeState->GetHandState();
  return h.dealNumber <= 1 && !h.playStarted;
}

// The options page; its choices go back through the settings block together
// (ApplySettingsPage), so the groups only show the stored options.
OptionsPage OptionsPageOf(BridgeState& state) {
  // The lambdas hold the state by reference, so it must outlive the page. Stored skill levels 1 to
  // 3 show as radio rows 0 to 2, and the ascending sort is row 0; ApplySettingsPage reverses both
  // mappings.
  return {{{'R', GROUP_GAME_TYPE, "SID_BRIDGE_GAMETYPE", 12, 78, 243, 0,
            {"SID_BRIDGE_RUBBERBRIDGE", "SID_BRIDGE_FOURDEALBRIDGE"}, -1,
            [&state] { return state.GetGameType() != 0 ? 1 : 0; }},
           {'R', GROUP_SORTING, "SID_BRIDGE_CARDSORTING", 12, 178, 243, 0,
            {"SID_GENERIC_ASCENDING", "SID_GENERIC_DESCENDING"}, -1,
            [&state] { return state.IsSortAscending() ? 0 : 1; }},
           {'R', GROUP_SKILL, "SID_GENERIC_SKILLLEVEL", 266, 78, 243, 0,
            {"SID_GENERIC_SKILLBEGINNER", "SID_GENERIC_SKILLINTERMEDIATE", "SID_GENERIC_SKILLEXPERT"}, -1,
            [&state] { return state.GetSkillLevel() - 1; }},
           {'R', GROUP_DUMMY, "SID_BRIDGE_DUMMYOPTIONS", 12, 270, 243, 0,
            {"SID_BRIDGE_NEVERDUMMY", "SID_BRIDGE_CANBEDUMMY", "SID_BRIDGE_DOUBLEDUMMY"}, -1,
            [&state] { return DummyChoice(state.GetDummyOption()); }},
           {'B', GROUP_OPTIONS_BOX, "SID_GENERIC_GAMEOPTIONS", 266, 192, 243, 43},
           {'C', GROUP_FINISH_EARLY, "SID_BRIDGE_FINISHEARLY", 272, 207, 0, 0, {}, -1,
            [&state] { return state.IsFinishEarlyOn() ? 1 : 0; }}},
          "SID_BRIDGE_ROLLOVER",
          {{GROUP_GAME_TYPE, 1},
           {GROUP_SORTING, 3},
           {GROUP_DUMMY, 5},
           {GROUP_SKILL, 8},
           {GROUP_FINISH_EARLY, 0, "SID_CARD_CLAIMTRICKS"}},
          GROUP_HELP,
          266,
          259,
          243,
          5};
}

}  // namespace

// Published before Init runs, so that code called while the other singletons are being built can
// already reach the room.
BridgeRoom::BridgeRoom() { bridgeRoom = this; }

BridgeRoom::~BridgeRoom() {
  // The room script steps the game: it goes first.
  SetScript(nullptr);
  // Each global is cleared right after its delete, so the null checks elsewhere hold during the
  // rest of the teardown. The hooks are a member, destroyed after this body, and so outlive the
  // state that was constructed with them. FreeTrialCache is static and still works once bridgeGame
  // is gone.
  delete bridgeState;
  bridgeState = nullptr;
  delete bridgeGame;
  bridgeGame = nullptr;
  delete bridgeAI;
  bridgeAI = nullptr;
  delete bridgeDisplay;
  bridgeDisplay = nullptr;
  BridgeGame::FreeTrialCache();
  bridgeRoom = nullptr;
}

void BridgeRoom::Init() {
  CardRoom::Init();
  // The order matters: the state is constructed with the hooks, and the computer players with the
  // state. NewGame comes last because outside the tutorial it takes the first step at once, which
  // needs the display and the turn script in place.
  m_pHooks = std::make_unique<ShellBridgeHooks>();
  bridgeState = new BridgeState(*m_pHooks);
  bridgeState->Init();
  bridgeGame = new BridgeGame;
  bridgeAI = new BridgeAI(*bridgeState);
  bridgeDisplay = new BridgeDisplay;
  bridgeDisplay->Init();
  StartTurnScript();
  LoadLessonPanel();
  OpenGettingStartedDialog(false, true);
  bridgeGame->NewGame();
}

void BridgeRoom::TakeTurnStep() {
  if (bridgeGame) bridgeGame->TurnStep();
}

void BridgeRoom::ButtonClicked(int id) {
  if (bridgeDisplay) bridgeDisplay->OnTableButton(id);
}

bool BridgeRoom::MenuBarCreated() { return InsertGameMenu(BRIDGE_MENU_ID, MENU_BUTTON_STEP); }

bool BridgeRoom::InitMenu(kivMenu* menu, int menuId) {
  // The conventions item belongs to the in-game Help menu, not to the Bridge menu, and is added
  // before the base class does its own setup.
  if (menu && menuId == MENU_HELP_IN_GAME) menu->AddItemById(BRIDGE_MENU_CONVENTIONS, -1, -2, true);
  return Room::InitMenu(menu, menuId);
}

void BridgeRoom::MenuCommand(int commandId, int menuId) {
  auto review = [] {
    if (bridgeDisplay && bridgeDisplay->GetReviewTricks()) bridgeDisplay->GetReviewTricks()->Open(true, false);
  };
  // Ending a replay from the menu goes through the table button's handler, so both ways share one
  // path.
  auto endReplay = [] {
    if (bridgeDisplay) bridgeDisplay->OnTableButton(BRIDGE_BUTTON_END_REPLAY);
  };
  // The shared trick commands get the first chance, then the switch below, and whatever is left
  // goes to the base room.
  if (RunTrickMenuCommand(commandId, review, endReplay)) return;
  switch (commandId) {
    case MENU_RUBBER_SCORE:
      if (bridgeDisplay) bridgeDisplay->ShowRubberScore();
      return;
    case BRIDGE_MENU_REVIEW_AUCTION:
      if (bridgeDisplay) bridgeDisplay->ShowAuction(true);
      return;
    case BRIDGE_MENU_CONVENTIONS:
      OpenHelpFile(BRIDGE_TUTORIAL_ID);
      return;
    default:
      break;
  }
  Room::MenuCommand(commandId, menuId);
}

void BridgeRoom::UpdateGameMenu() { DisableMenuItem(BRIDGE_GAME_ID); }

void BridgeRoom::RefreshDisplay() {
  if (bridgeDisplay) bridgeDisplay->Refresh();
}

void BridgeRoom::Refresh() {
  // A repaint request is dropped while the script is busy; callers that must repaint regardless
  // use RefreshDisplay.
  if (!IsScriptBusy()) RefreshDisplay();
}

// A missing state counts as over, which lets SettingsNeedRestart and OptionRestartsGame answer
// false without a further case.
bool BridgeRoom::IsGameOver() { return !bridgeState || bridgeState->IsWaitingForRubber(); }

void BridgeRoom::NewGame(bool) {
  if (!bridgeGame) return;
  // Animations stop first: a play-card animation enters its card, and one left running from the
  // old rubber must not do so in the new one.
  if (bridgeDisplay) bridgeDisplay->StopAnimations();
  bridgeGame->NewGame();
}

void BridgeRoom::OnSeatsChanged(bool restart, int) {
  if (restart) {
    NewGame(true);
    return;
  }
  if (bridgeDisplay) bridgeDisplay->ShowCharacters();
  // A turn is cued only when the script is idle and no lesson is running; a busy script goes on by
  // itself, and the tutorial sets its own pace.
  if (!IsScriptBusy() && !IsTutorialActive()) CueTurn(0);
}

// The getting-started column: the auction, then the contract and the play.
void BridgeRoom::FillGettingStarted(kivDialogBox* dialog) {
  GettingStartedDialog::FillPlayingTheGame(dialog, {"SID_BRIDGE_GETTINGSTARTED1", "SID_BRIDGE_GETTINGSTARTED2"});
}

// ---------------------------------------------------------------------------
// Saved games.

void BridgeRoom::SaveState(uint8_t* buffer) {
  // The live record goes first and the start-of-hand snapshot second; RestoreState and
  // IsSavedStateSound read them in that order. The copy takes no size, so the buffer must have
  // room for GetSaveStateSize() bytes.
  if (!bridgeState || !buffer) return;
  RecordStream out;
  bridgeState->GetHandState().Sync(out);
  bridgeState->GetStartOfHandState().Sync(out);
  const std::string& bytes = out.Bytes();
  std::copy(bytes.begin(), bytes.end(), buffer);
}

bool BridgeRoom::IsSavedStateSound(const uint8_t* buffer, size_t size) {
  // The size must match exactly. Both records are then read into local copies, so a bad buffer
  // never touches the game in progress, and one unsound record is enough to refuse the whole.
  if (!buffer || size != static_cast<size_t>(BRIDGE_SAVED_STATE_SIZE)) return false;
  RecordStream in(buffer, size);
  BridgeHandState live, start;
  live.Sync(in);
  start.Sync(in);
  return !in.Failed() && live.IsValid() && start.IsValid();
}

void BridgeRoom::RestoreState(const uint8_t* buffer) {
  if (!bridgeState || !RestoredStatePasses(buffer, BRIDGE_SAVED_STATE_SIZE, IsSavedStateSound, "SID_BRIDGE_BRIDGE",
                                           "SID_BRIDGE_RESTOREDAMAGED"))
    return;
  // Reached only after the check has passed. Animations and the bidding box belong to the hand
  // about to be replaced, so they go before the records change.
  if (bridgeDisplay) {
    bridgeDisplay->StopAnimations();
    bridgeDisplay->HideCallDialog();
  }
  RecordStream in(buffer, BRIDGE_SAVED_STATE_SIZE);
  bridgeState->GetHandState().Sync(in);
  bridgeState->GetStartOfHandState().Sync(in);
  // The trial deals were made for the previous hand and must not guide the computer players in the
  // restored one.
  BridgeGame::FreeTrialCache();
  CueTurn(0);
}

int BridgeRoom::GetGameNumber() { return BRIDGE_GAME_NUMBER; }

bool BridgeRoom::IsSavedGameSound(const SavedGame& game) { return SavedStatePasses(game, IsSavedStateSound); }

// ---------------------------------------------------------------------------
// Seats.

int BridgeRoom::GetSeatX(int seat) {
  if (!bridgeDisplay || !bridgeState || seat < 0 || seat >= BRIDGE_NUM_PLAYERS) return 0;
  return BridgeDisplay::GetFigurePosition(seat).x;
}

int BridgeRoom::GetSeatY(int seat) {
  if (!bridgeDisplay || !bridgeState || seat < 0 || seat >= BRIDGE_NUM_PLAYERS) return 0;
  return BridgeDisplay::GetFigurePosition(seat).y;
}

int BridgeRoom::GetCharacterX(int seat) {
  static constexpr int DX[BRIDGE_NUM_PLAYERS] = {0, 12, 13, 155};
  // Seat 3 gets its figure's x + 76 + 155, that is + 231, and seat 0 just + 76. A seat out of
  // range adds no offset to GetSeatX's 0 and yields 76.
  return GetSeatX(seat) + 76 + (seat >= 0 && seat < BRIDGE_NUM_PLAYERS ? DX[seat] : 0);
}

int BridgeRoom::GetCharacterY(int seat) { return GetSeatY(seat) + (seat == NORTH ? 79 : 81); }

bool BridgeRoom::CanFinishHandEarly() {
  if (!bridgeState) return false;
  const int seat = bridgeState->GetCurrentPlayer();
  // A negative seat means that nobody is to act, and it is tested before the state is asked about
  // that seat.
  return seat >= 0 && bridgeState->IsPlayedByHuman(seat);
}

Character* BridgeRoom::GetTurnCharacter() {
  Shell* shell = GetShell();
  if (!bridgeState || !shell) return nullptr;
  // Reads the record's activeSeat, not GetCurrentPlayer as CanFinishHandEarly does. Values outside
  // 0 to 3 give no character.
  const int seat = bridgeState->GetHandState().activeSeat;
  return seat < 0 || seat >= BRIDGE_NUM_PLAYERS ? nullptr : shell->GetCharacter(seat);
}

// ---------------------------------------------------------------------------
// The settings page.

void BridgeRoom::BuildSettingsPage(kivFeature*, kivFeature*, kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !bridgeState) return;
  const OptionsPage page = OptionsPageOf(*bridgeState);
  page.Build(dialog, page.MakeHelpText<CardOptionsHelpText>());
}

void BridgeRoom::ApplySettingsPage(kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  uint8_t* block = m_pHooks ? m_pHooks->GetSettingsBlock() : nullptr;
  BridgeSettings settings;
  // The whole block is loaded, changed and stored again, because it also holds the rubber
  // statistics, which must survive a change of options.
  if (!dialog || !bridgeState || !settings.Load(block)) return;
  settings.gameType = dialog->GetRadioSelection(GROUP_GAME_TYPE) != 0 ? 1 : 0;
  settings.sortAscending = dialog->GetRadioSelection(GROUP_SORTING) == 0;
  // The clamp turns a missing selection of -1 into row 0, so the stored level stays within 1 to 3.
  // The comparison has to come before the assignment below, as it needs the old level to tell
  // whether the cached trial deals are out of date.
  const int skill = std::clamp(dialog->GetRadioSelection(GROUP_SKILL), 0, 2) + 1;
  if (skill != settings.skillLevel) BridgeGame::FreeTrialCache();
  settings.skillLevel = skill;
  settings.dummyOption = DummyChoice(dialog->GetRadioSelection(GROUP_DUMMY));
  settings.finishEarly = dialog->IsChecked(GROUP_FINISH_EARLY);
  settings.Store(block);
  // While the script is busy only the characters are redrawn, leaving the table to the running
  // step.
  if (IsScriptBusy()) {
    if (bridgeDisplay) bridgeDisplay->ShowCharacters();
  } else {
    RefreshDisplay();
  }
}

bool BridgeRoom::SettingsNeedRestart(kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !bridgeState || IsGameOver()) return false;
  // A change of game type restarts at any point. For the dummy option, a move to or from double
  // dummy does too, while 0 to 1 or back does so only once the first dummy may be down. Sorting,
  // skill and early finish never ask for a restart.
  if ((dialog->GetRadioSelection(GROUP_GAME_TYPE) != 0 ? 1 : 0) != bridgeState->GetGameType()) return true;
  const int chosen = DummyChoice(dialog->GetRadioSelection(GROUP_DUMMY));
  const int current = DummyChoice(bridgeState->GetDummyOption());
  if (chosen == current) return false;
  if (chosen == DUMMY_DOUBLE || current == DUMMY_DOUBLE) return true;
  return !BeforeFirstDummy();
}

bool BridgeRoom::OptionRestartsGame(int row) {
  if (row < 0 || !bridgeState || IsGameOver()) return false;
  // Rows count from 0 down the page's help text: 0 and 1 are the game types, 4 and 5 never and can
  // be dummy, 6 double dummy. This must follow the order in OptionsPageOf and the rules of
  // SettingsNeedRestart.
  if (row == 0 || row == 1 || row == 6) return true;
  if (row == 4 || row == 5) return !BeforeFirstDummy();
  return false;
}
