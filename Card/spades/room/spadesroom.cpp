/*
 * Ties the Spades game to its room: it builds and owns the hooks, state, AI, game and table
 * display, and starts the turn script that carries play on. Saving and restoring handle two
 * records, the live one and the hand as dealt, in one fixed order. The options page reads and
 * writes the settings through the hooks, and a change of either score counts as a restart while a
 * game is in progress. The seat functions turn a seat into the screen places of its figure and
 * character.
 */
#include "Card/spades/room/spadesroom.h"

#include <algorithm>
#include <iterator>

#include "Card/cardrestore.h"
#include "Card/cardtricktable.h"
#include "Card/spades/room/spadesdisplay.h"
#include "Card/spades/room/spadesroominterface.h"
#include "Card/spades/room/spadesshellhooks.h"
#include "Card/spades/spadesai.h"
#include "Card/spades/spadesgame.h"
#include "Card/spades/spadesstate.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordstream.h"
#include "shell/gamesaver.h"
#include "shell/gettingstarteddialog.h"
#include "shell/settingsdialog.h"
#include "shell/optionspage.h"
#include "shell/settingspage.h"
#include "shell/shell.h"
#include "shell/util.h"

// Set by the constructor and cleared by the destructor; the table and the review reach the state
// through it and test it for null.
SpadesRoom* spadesRoom = nullptr;

namespace {

// The options page's controls.
constexpr int GROUP_SORTING = 1;
constexpr int GROUP_SKILL = 2;
constexpr int GROUP_WINNING = 3;
constexpr int GROUP_LOSING = 4;
constexpr int GROUP_OPTIONS = 7;
constexpr int GROUP_FINISH_EARLY = 8;
constexpr int GROUP_HELP = 100;

constexpr int kWinningScores[] = {250, 500, 750, 1000};
constexpr int kLosingScores[] = {-100, -200, -300, -400};


// The choice of the value among the choices (the value is one of them: the
// settings' reads bring a stray one into range).
template <size_t N>
int ChoiceOf(int value, const int (&choices)[N]) {
  // For 750 among the winning scores this returns 2. A value that is not found gives 0, the first
  // choice.
  for (size_t i = 0; i < N; ++i)
    if (choices[i] == value) return static_cast<int>(i);
  return 0;
}

// The options page: sorting, skill, the two scores and finishing early. The
// help's rows 6 to 13 are the two score groups, which restart a game in
// progress.
OptionsPage OptionsPageOf(SpadesHooks& h) {
  // The callbacks hold h by reference, so the page must not outlive the hooks. Skill is stored
  // from 1 but chosen from 0: choice 2 saves skill 3, and skill 3 shows as choice 2.
  return {{{'R', GROUP_SORTING, "SID_SPADES_CARDSORTING", 12, 78, 243, 0,
            {"SID_GENERIC_ASCENDING", "SID_GENERIC_DESCENDING"}, 136,
            [&h] { return SpadesSettings::GetSortAscending(h) ? 0 : 1; },
            [&h](int sorting) { SpadesSettings::SetSortAscending(h, sorting == 0); }},
           {'R', GROUP_SKILL, "SID_GENERIC_SKILLLEVEL", 266, 78, 243, 0,
            {"SID_GENERIC_SKILLBEGINNER", "SID_GENERIC_SKILLINTERMEDIATE", "SID_GENERIC_SKILLEXPERT"}, -1,
            [&h] { return SpadesSettings::GetSkill(h) - 1; },
            [&h](int skill) {
              // A choice outside the three buttons leaves the saved skill as it was.
              if (skill >= 0 && skill < 3) SpadesSettings::SetSkill(h, skill + 1);
            }},
           {'N', GROUP_WINNING, "SID_SPADES_WINNINGSCORE", 12, 208, 243, 0, {"250", "500", "750", "1000"}, 136,
            [&h] { return ChoiceOf(SpadesSettings::GetWinningScore(h), kWinningScores); },
            [&h](int winning) {
              // The range test also guards the index into the score table; choice 1 saves 500.
              if (winning >= 0 && winning < 4) SpadesSettings::SetWinningScore(h, kWinningScores[winning]);
            }},
           {'N', GROUP_LOSING, "SID_SPADES_LOSINGSCORE", 12, 297, 243, 0, {"-100", "-200", "-300", "-400"}, 136,
            [&h] { return ChoiceOf(SpadesSettings::GetLosingScore(h), kLosingScores); },
            [&h](int losing) {
              if (losing >= 0 && losing < 4) SpadesSettings::SetLosingScore(h, kLosingScores[losing]);
            }},
           {'B', GROUP_OPTIONS, "SID_GENERIC_GAMEOPTIONS", 12, 143, 243, 43},
           {'C', GROUP_FINISH_EARLY, "SID_SPADES_FINISHEARLY", 18, 158, 0, 0, {}, -1,
            [&h] { return SpadesSettings::GetFinishEarly(h) ? 1 : 0; },
            [&h](int on) { SpadesSettings::SetFinishEarly(h, on != 0); }}},
          "SID_SPADES_ROLLOVER",
          {{GROUP_SORTING, 1},
           {GROUP_SKILL, 3},
           {GROUP_FINISH_EARLY, 0, "SID_CARD_CLAIMTRICKS"},
           {GROUP_WINNING, 7},
           {GROUP_LOSING, 11}},
          GROUP_HELP,
          266,
          245,
          243,
          6};
}

// The live record and the hand as dealt, as a saved game holds them.
struct SpadesSave {
  SpadesStateData live;
  SpadesStateData handStart;
  // The order is the layout of the save and must match SpadesRoom::SyncState, or the two records
  // would be read back in each other's place.
  void Sync(RecordStream& stream) {
    live.Sync(stream);
    handStart.Sync(stream);
  }
  // One bad record spoils the whole save, since a replay or a later step may need either.
  bool IsValid() const { return live.IsValid() && handStart.IsValid(); }
};

}  // namespace

SpadesRoom::SpadesRoom() : CardGameRoom({SPADES_GAME_INDEX, SPADES_GAME_ID, SPADES_MENU_ID}) { spadesRoom = this; }

SpadesRoom::~SpadesRoom() {
  // The room script and its animations reach the table: they go first.
  SetScript(nullptr);
  // Taken down in the reverse of Init's order, because the game was given references to the AI,
  // state and hooks, and the AI to the state and hooks.
  m_pDisplay.reset();
  m_pAI.reset();
  m_pGame.reset();
  m_pState.reset();
  m_pHooks.reset();
  // If another room has already put itself in the global, it is left alone.
  if (spadesRoom == this) spadesRoom = nullptr;
}

// Each object is built from references to earlier ones, so the order matters: hooks, state, AI,
// game. The new game starts last, when the display and the turn script are ready for it.
void SpadesRoom::Init() {
  CardRoom::Init();
  m_pHooks = std::make_unique<ShellSpadesHooks>(*this);
  m_pState = std::make_unique<SpadesState>(*m_pHooks, GetRandom());
  m_pState->Init();
  m_pAI = std::make_unique<SpadesAI>(*m_pState, *m_pHooks, GetRandom());
  m_pAI->CreateBidThoughts();
  m_pGame = std::make_unique<SpadesGame>(*m_pState, *m_pAI, *m_pHooks, GetRandom());
  m_pGame->Init();
  m_pDisplay = std::make_unique<SpadesDisplay>();
  m_pDisplay->Init();
  // Whatever cues the script first (the lesson's first line as it ends)
  // runs the step, never the script's opening state.
  StartTurnScript()->SetNextState(CardTurnScript::TURN_STATE);
  OpenGettingStartedDialog(false, true);
  m_pGame->NewGame();
}

void SpadesRoom::Doit() {
  CardGameRoom::Doit();
  // Done after the base class's pass, so the Save item ends up off during a lesson whatever that
  // pass did with it.
  if (IsTutorialActive()) EnableSaveMenuItem(false);
}

void SpadesRoom::MenuCommand(int commandId, int menuId) {
  // Makes a callback that presses the given table button; the display is tested when the callback
  // runs, not when it is made.
  auto button = [this](int id) {
    return [this, id] {
      if (m_pDisplay) m_pDisplay->OnButton(id);
    };
  };
  if (RunTrickMenuCommand(commandId, button(SPADES_BUTTON_REVIEW), button(SPADES_BUTTON_END_REPLAY))) return;
  Room::MenuCommand(commandId, menuId);
}

void SpadesRoom::ShowTableDisplays() {
  if (m_pDisplay) m_pDisplay->StopActivity();
}

// A room without a state counts as over, so no option asks for a restart then.
bool SpadesRoom::IsGameOver() { return !m_pState || m_pState->IsAtGameStart(); }

void SpadesRoom::NewGame(bool) {
  if (m_pDisplay) m_pDisplay->StopActivity();
  // Settings are reloaded before the game starts, so the new game begins with the current ones.
  if (m_pHooks) m_pHooks->ReloadSettings();
  if (m_pGame) m_pGame->NewGame();
}

void SpadesRoom::SyncState(RecordStream& stream) {
  if (!m_pState) return;
  m_pState->live.Sync(stream);
  m_pState->handStart.Sync(stream);
}

void SpadesRoom::RestoreState(const uint8_t* buffer) {
  if (!m_pState) return;
  SpadesSave save;
  // The save is read into a local record first. If the read fails, the game on the table goes on
  // untouched.
  if (!ReadRestoredRecord(buffer, SPADES_SAVE_SIZE, save, "SID_SPADES_SPADES")) return;
  // Animations, bid controls and standings belong to the old game, so they go before the records
  // under them are replaced.
  if (m_pDisplay) {
    m_pDisplay->StopActivity();
    m_pDisplay->HideBidControls();
    m_pDisplay->HideStandings();
  }
  SetShowingStandings(false);
  m_pState->live = save.live;
  m_pState->handStart = save.handStart;
  // The pauses and the remark of the step that was under way are taken
  // again, so the same seat goes on.
  CueTurn(0);
}

bool SpadesRoom::IsSavedGameSound(const SavedGame& game) {
  // The trial read gets a throwaway record, so the live state is not changed by the test.
  return SavedStateReads(game, SpadesSave());
}

void SpadesRoom::BuildSettingsPage(kivFeature*, kivFeature*, kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !m_pHooks) return;
  const OptionsPage page = OptionsPageOf(*m_pHooks);
  page.Build(dialog, page.MakeHelpText<CardOptionsHelpText>());
}

void SpadesRoom::ApplySettingsPage(kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !m_pHooks) return;
  OptionsPageOf(*m_pHooks).Apply(dialog);
  m_pHooks->SaveUser();
  if (!m_pDisplay) return;
  // A running script may be moving the table's cards, so only the plaques are refreshed then; the
  // full refresh is for a table at rest.
  if (!IsScriptBusy())
    RefreshDisplay();
  else
    m_pDisplay->RefreshPlaques();
}

bool SpadesRoom::SettingsNeedRestart(kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !m_pHooks || IsGameOver()) return false;
  SpadesHooks& h = *m_pHooks;
  // Compares the dialog's choices with the saved ones, so it must be asked before
  // ApplySettingsPage stores them. With 500 saved, the saved choice is 1; picking 1000 gives 3 and
  // calls for a restart.
  return dialog->GetRadioSelection(GROUP_WINNING) != ChoiceOf(SpadesSettings::GetWinningScore(h), kWinningScores) ||
         dialog->GetRadioSelection(GROUP_LOSING) != ChoiceOf(SpadesSettings::GetLosingScore(h), kLosingScores);
}

bool SpadesRoom::OptionRestartsGame(int row) { return row > 5 && !IsGameOver(); }

void SpadesRoom::FillGettingStarted(kivDialogBox* dialog) {
  GettingStartedDialog::FillPlayingTheGame(
      dialog, {"SID_SPADES_GETTINGSTARTED1", "SID_SPADES_GETTINGSTARTED2", "SID_SPADES_GETTINGSTARTED3"});
}

int SpadesRoom::GetSeatX(int seat) {
  // A bad seat, or a room not yet set up, gives 0 rather than a lookup outside the four seats.
  if (!m_pDisplay || !m_pState || seat < 0 || seat >= SPADES_NUM_PLAYERS) return 0;
  return SpadesDisplay::GetFigurePosition(seat, m_pState->GetPosition(seat)).x;
}

int SpadesRoom::GetSeatY(int seat) {
  if (!m_pDisplay || !m_pState || seat < 0 || seat >= SPADES_NUM_PLAYERS) return 0;
  return SpadesDisplay::GetFigurePosition(seat, m_pState->GetPosition(seat)).y;
}

int SpadesRoom::GetCharacterX(int seat) {
  // Offsets go by seat, not by table position: seat 0 adds 76 to the figure's x, while seat 3
  // takes 24 off.
  static constexpr int DX[SPADES_NUM_PLAYERS] = {76, 86, 86, -24};
  return GetSeatX(seat) + (seat >= 0 && seat < SPADES_NUM_PLAYERS ? DX[seat] : 0);
}

int SpadesRoom::GetCharacterY(int seat) { return GetSeatY(seat) + 88; }

Character* SpadesRoom::GetTurnCharacter() {
  Shell* shell = GetShell();
  // A negative current player means that it is nobody's turn, so there is no character to return.
  if (!shell || !m_pState || m_pState->live.currentPlayer < 0) return nullptr;
  return shell->GetCharacter(m_pState->live.currentPlayer);
}

void SpadesRoom::ShowChangedSeats() {
  if (m_pDisplay) m_pDisplay->RefreshPlaques();
}
