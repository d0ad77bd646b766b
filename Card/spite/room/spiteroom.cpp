/*
 * Runs the Spite and Malice room from start-up to save and restore. Init makes the state,
 * controller, computer player and table, and after that the turn cue drives the game through
 * DoTurnStep. One table of option groups, each with a getter and a setter on the live settings,
 * serves both to build the options page and to read it back. A restart check compares the page
 * with the stored settings, so it has to run before the page is applied. Several entry points test
 * for missing parts because they can be reached before Init has made them.
 */
#include "Card/spite/room/spiteroom.h"

#include <algorithm>

#include "Card/cardrestore.h"
#include "Card/spite/spiteai.h"
#include "Card/spite/spitegame.h"
#include "Card/spite/spitestate.h"
#include "Card/spite/room/spitedisplay.h"
#include "Card/spite/room/spiteroominterface.h"
#include "Card/spite/room/spiteshellhooks.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordcheck.h"
#include "kivlib/platform/recordstream.h"
#include "shell/gamesaver.h"
#include "shell/gettingstarteddialog.h"
#include "shell/settingsdialog.h"
#include "shell/optionspage.h"
#include "shell/settingspage.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

constexpr int TURN_STATE = CardTurnScript::TURN_STATE;

// The options page's groups: the scoring, the skill level, the centre
// stacks, the match targets and the help box.
constexpr int GROUP_SCORING = 1;
constexpr int GROUP_SKILL = 2;
constexpr int GROUP_STACKS = 3;
constexpr int GROUP_TARGET = 4;
constexpr int GROUP_HELP = 5;
// The target group's row number indexes this array, so its order must match the three play-to
// labels in OptionsPageOf.
constexpr int TARGETS[3] = {25, 50, 100};


// Gives the radio row for a stored target: 50 gives row 1. A value not in the list, such as 75,
// falls back to row 0, so the page still has a valid choice.
int TargetRow(int target) {
  for (int row = 0; row < 3; ++row)
    if (TARGETS[row] == target) return row;
  return 0;
}

void SetTargetsEnabled(SettingsDialog* dialog, bool on) {
  if (on)
    dialog->EnableRadioGroup(GROUP_TARGET);
  else
    dialog->DisableRadioGroup(GROUP_TARGET);
}

// The options page: the scoring and its match target, the skill level and
// the centre stacks. The target is kept only for match play, which the
// scoring's group has written just before.
OptionsPage OptionsPageOf(SpiteSettings& settings) {
  // The getters and setters hold the settings by reference, so the settings must outlive the
  // returned page. Skill levels 1 to 3 show as rows 0 to 2, and both directions clamp: a stored
  // level of 7 shows as row 2, and a row of -1 is stored as level 1.
  return {{{'R', GROUP_SCORING, "SID_SPITE_SCORING", 11, 78, 243, 0, {"SID_SPITE_SINGLE_GAMES", "SID_SPITE_MATCH_PLAY"},
            -1, [&settings] { return settings.IsMatchPlay() ? 1 : 0; },
            [&settings](int scoring) { settings.scoringMode = scoring == 1 ? SPITE_MATCH_PLAY : SPITE_SINGLE_GAMES; }},
           {'R', GROUP_TARGET, "SID_SPITE_MATCH_TARGET", 11, 160, 243, 0,
            {"SID_SPITE_PLAY_TO_25", "SID_SPITE_PLAY_TO_50", "SID_SPITE_PLAY_TO_100"}, -1,
            [&settings] { return TargetRow(settings.GetTargetScore()); },
            [&settings](int row) {
              // In single games the old target stays as it was. In match play the row is clamped
              // before it indexes the array, so -1 would store 25.
              if (settings.scoringMode == SPITE_MATCH_PLAY) settings.targetScore = TARGETS[std::clamp(row, 0, 2)];
            }},
           {'R', GROUP_SKILL, "SID_GENERIC_SKILLLEVEL", 11, 278, 243, 0,
            {"SID_GENERIC_SKILLBEGINNER", "SID_GENERIC_SKILLINTERMEDIATE", "SID_GENERIC_SKILLEXPERT"}, -1,
            [&settings] { return std::clamp(settings.skillLevel, 1, 3) - 1; },
            [&settings](int skill) { settings.skillLevel = std::clamp(skill, 0, 2) + 1; }},
           {'R', GROUP_STACKS, "SID_SPITE_CENTER_STACKS", 266, 78, 243, 0,
            {"SID_SPITE_THREE_CENTER_STACKS", "SID_SPITE_FOUR_CENTER_STACKS"}, -1,
            [&settings] { return settings.GetCenterStacks() == 3 ? 0 : 1; },
            [&settings](int stacks) { settings.centerStacks = stacks == 0 ? 3 : 4; }}},
          "SID_SPITE_ROLLOVER",
          {{GROUP_SCORING, 6}, {GROUP_TARGET, 8}, {GROUP_STACKS, 1}, {GROUP_SKILL, 3}},
          GROUP_HELP};
}

}  // namespace

// The text in the options page's help box: the help of the control under
// the pointer, with the restart warning for the options that restart a
// game under way.
class SpiteSettingsHelpText : public CardOptionsHelpText {
 public:
  using CardOptionsHelpText::CardOptionsHelpText;
};

SpiteRoom::SpiteRoom()
    : CardRecordRoom({SPITE_GAME_NUMBER, SPITE_GAME_ID}, "SID_SPITE_SPITE") {}

// Defined here, where the headers of the state, controller, computer player and table are
// included; the room's own header only forward-declares them.
SpiteRoom::~SpiteRoom() = default;

void SpiteRoom::Init() {
  CardRoom::Init();
  // The parts must exist before the calls below, which use them without testing for null.
  MakeControllerParts(StartTurnScript(), *this);
  m_pState->Init();
  m_pGame->LoadTutorial();
  m_pAI->Init();
  m_pDisplay->Init();
  OpenGettingStartedDialog(false, true);
  m_pGame->StartMatch();
  // Copied only after StartMatch, so that the backup holds the started match and not the empty
  // state before it.
  m_pState->backup = m_pState->block;
}

// A cue that comes before the controller exists does nothing.
void SpiteRoom::OnTurnCue() {
  if (m_pGame) m_pGame->DoTurnStep();
}

// A room without a state counts as over, so SettingsNeedRestart then asks for no restart.
bool SpiteRoom::IsGameOver() { return !m_pState || m_pState->HasNoMatch(); }

void SpiteRoom::NewGame(bool) {
  if (!m_pState) return;
  // Stopped first because the animation scripts apply parts of a move as they show it; one left
  // running would go on changing the new match's table. The dealer is then chosen before
  // StartMatch.
  m_pDisplay->StopActivity();
  m_pState->ChooseDealer();
  m_pGame->StartMatch();
}

// The getting-started column: building the centre, the payoff pile, the
// discard that ends a turn.
void SpiteRoom::FillGettingStarted(kivDialogBox* dialog) {
  GettingStartedDialog::FillPlayingTheGame(
      dialog, {"SID_SPITE_GETTINGSTARTED1", "SID_SPITE_GETTINGSTARTED2", "SID_SPITE_GETTINGSTARTED3"});
}

// The pointer is to the room's own copy, which the next call overwrites, so the caller must not
// delete it. Without a controller there is nothing to save and the result is null.
SpiteStateBlock* SpiteRoom::SavedRecord() {
  if (!m_pGame) return nullptr;
  m_oSaved = m_pGame->GetSnapshot();
  return &m_oSaved;
}

void SpiteRoom::PutBack(const SpiteStateBlock& block) {
  // The running animation has to go before the block is replaced, or its remaining steps would act
  // on the restored piles.
  m_pDisplay->StopActivity();
  m_pGame->RestoreState(block);
}

// ---------------------------------------------------------------------------
// The options page.

void SpiteRoom::BuildSettingsPage(kivFeature*, kivFeature*, kivDialogBox* box, int) {
  // The cast gives null for a box that is not the settings dialog, and the page is then left
  // alone.
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !m_pHooks) return;
  SpiteSettings& settings = m_pHooks->GetSettings();
  const OptionsPage page = OptionsPageOf(settings);
  page.Build(dialog, page.MakeHelpText<SpiteSettingsHelpText>());
  // The page opens with the stored scoring, so the same setting decides whether the targets can be
  // chosen from the start.
  SetTargetsEnabled(dialog, settings.IsMatchPlay());
}

void SpiteRoom::OnSettingsPageShown(kivDialogBox* box, int, int control) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog) return;
  // The button checked and the one let go both report: the group's choice
  // decides.
  if (control == SettingsDialog::GetControlId(GROUP_SCORING, 0) ||
      control == SettingsDialog::GetControlId(GROUP_SCORING, 1))
    SetTargetsEnabled(dialog, dialog->GetRadioSelection(GROUP_SCORING) == 1);
}

// A choice follows the same rule as showing the page, so the target group tracks the scoring
// however the change arrives.
void SpiteRoom::OnSettingsChoice(kivDialogBox* box, int firstId, int control) {
  OnSettingsPageShown(box, firstId, control);
}

void SpiteRoom::ApplySettingsPage(kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !m_pHooks) return;
  SpiteSettings& settings = m_pHooks->GetSettings();
  // Apply writes the page's choices into the settings, so it must come before SaveUser, which
  // would otherwise save the old ones.
  OptionsPageOf(settings).Apply(dialog);
  m_pHooks->SaveUser();
  // While a script runs only the plaques are redrawn, since a full refresh would redraw the piles
  // in the middle of an animation.
  if (!IsScriptBusy())
    RefreshDisplay();
  else if (m_pDisplay)
    m_pDisplay->RefreshPlaques();
}

// Compares the page with the settings still in force, so after ApplySettingsPage it would find no
// difference. A skill change is not compared.
bool SpiteRoom::SettingsNeedRestart(kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !m_pHooks || IsGameOver()) return false;
  const SpiteSettings& settings = m_pHooks->GetSettings();
  const bool matchPlay = dialog->GetRadioSelection(GROUP_SCORING) == 1;
  if ((dialog->GetRadioSelection(GROUP_STACKS) == 0 ? 3 : 4) != settings.GetCenterStacks()) return true;
  if (matchPlay != settings.IsMatchPlay()) return true;
  // A target counts only in match play: going from 50 to 100 there gives true, while the same rows
  // under single games give false.
  return matchPlay && TARGETS[std::clamp(dialog->GetRadioSelection(GROUP_TARGET), 0, 2)] != settings.GetTargetScore();
}

// Every option but the skill level restarts a match under way.
bool SpiteRoom::OptionRestartsGame(int row) { return row >= 0 && row <= 6 && (!IsGameOver() || row <= 1); }

// ---------------------------------------------------------------------------
// Seats and the turn.

int SpiteRoom::GetSeatX(int seat) {
  // A seat other than 0 or 1 gets 0 and never reaches the display's position lookup.
  if (!m_pDisplay || !m_pState || seat < 0 || seat > 1) return 0;
  return SpiteDisplay::GetSeatPosition(seat).x;
}

int SpiteRoom::GetSeatY(int seat) {
  if (!m_pDisplay || !m_pState || seat < 0 || seat > 1) return 0;
  return SpiteDisplay::GetSeatPosition(seat).y;
}

Character* SpiteRoom::GetTurnCharacter() {
  Shell* shell = GetShell();
  if (!m_pState || !shell) return nullptr;
  const int seat = m_pState->block.turnSeat;
  // A turn seat that is neither 0 nor 1 means nobody is to move, and the result is null.
  return seat == 0 || seat == 1 ? shell->GetCharacter(seat) : nullptr;
}

void SpiteRoom::ShowChangedSeats() {
  if (m_pDisplay) m_pDisplay->RefreshPlaques();
}
