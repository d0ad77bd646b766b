/*
 * Connects the Crazy Eights table to the game shell: it starts and restarts games, saves and
 * restores state, and fills and applies the options page. It also tells the shell where seats and
 * characters go and whose turn it is. The rules live in the game object, the data in the state and
 * its block, and the pictures in the display; most methods here test for a missing part and then
 * forward. Paths that replace the running game stop the display's animations before they touch the
 * state.
 */
#include "Card/crazy/room/crazyroom.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "Card/cardrestore.h"
#include "Card/crazy/crazyai.h"
#include "Card/crazy/crazygame.h"
#include "Card/crazy/crazystate.h"
#include "Card/crazy/room/crazydisplay.h"
#include "Card/crazy/room/crazyshellhooks.h"
#include "host/host.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordcheck.h"
#include "kivlib/platform/services.h"
#include "shell/character.h"
#include "shell/gamesaver.h"
#include "shell/gettingstarteddialog.h"
#include "shell/settingsdialog.h"
#include "shell/optionspage.h"
#include "shell/settingspage.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

constexpr int TURN_STATE = CardTurnScript::TURN_STATE;
constexpr int32_t CRAZY_GAME_ID = 3108000;

// The options page's groups.
constexpr int GROUP_TYPE = 1;
constexpr int GROUP_SCORING = 2;
constexpr int GROUP_DRAW = 3;
constexpr int GROUP_SKILL = 4;
constexpr int GROUP_OPTIONS_BOX = 5;
constexpr int GROUP_RESHUFFLE = 6;
constexpr int GROUP_HELP = 7;

// The options page: game type, scoring, draw, skill and the reshuffle.
OptionsPage OptionsPageOf(CrazyState& state) {
  // The lambdas hold the state by reference, so the page must not outlive it; callers build a
  // fresh one each time. Getters turn stored values into button indexes and setters turn them
  // back, clamping to the buttons that exist: skill 3 shows as index 2 and is stored as 3 again.
  return {{{'R', GROUP_TYPE, "SID_CRAZY_GAMETYPE", 12, 78, 243, 0, {"SID_CRAZY_NORMAL", "SID_CRAZY_VERY"}, -1,
            [&state] { return state.GetGameType() == 1 ? 1 : 0; },
            [&state](int type) { state.SetGameType(std::clamp(type, 0, 1)); }},
           {'R', GROUP_SCORING, "SID_CRAZY_SCORING", 266, 78, 243, 0,
            {"SID_CRAZY_NOSCORING", "SID_CRAZY_100POINTS", "SID_CRAZY_200POINTS", "SID_CRAZY_300POINTS",
             "SID_CRAZY_400POINTS"},
            401,
            [&state] {
              // Integer division picks the button: 300 gives index 3. A target outside 0 to 499
              // selects no scoring.
              const int target = state.GetTargetScore() / 100;
              return target >= 0 && target <= 4 ? target : 0;
            },
            [&state](int target) { state.SetTargetScore(std::clamp(target, 0, 4) * 100); }},
           {'R', GROUP_DRAW, "SID_CRAZY_DRAWOPTIONS", 12, 296, 243, 0, {"SID_CRAZY_MANUAL", "SID_CRAZY_AUTOMATIC"}, -1,
            [&state] { return state.IsAutomaticDraw() ? 1 : 0; },
            [&state](int draw) { state.SetAutomaticDraw(draw == 1); }},
           {'R', GROUP_SKILL, "SID_GENERIC_SKILLLEVEL", 12, 174, 243, 0,
            {"SID_GENERIC_SKILLBEGINNER", "SID_GENERIC_SKILLINTERMEDIATE", "SID_GENERIC_SKILLEXPERT"}, -1,
            [&state] { return std::clamp(state.GetSkillLevel(), 1, 3) - 1; },
            [&state](int skill) { state.SetSkillLevel(std::clamp(skill, 0, 2) + 1); }},
           {'B', GROUP_OPTIONS_BOX, "SID_GENERIC_GAMEOPTIONS", 266, 184, 243, 45},
           {'C', GROUP_RESHUFFLE, "SID_CRAZY_RESHUFFLEDISCARDS", 276, 199, 0, 0, {}, -1,
            [&state] { return state.IsReshuffleDiscardsOn() ? 1 : 0; },
            [&state](int on) { state.SetReshuffleDiscardsOn(on != 0); }}},
          "SID_CRAZY_ROLLOVER",
          {{GROUP_TYPE, 1}, {GROUP_SCORING, 3}, {GROUP_DRAW, 8}, {GROUP_SKILL, 10}, {GROUP_RESHUFFLE, 13}},
          GROUP_HELP};
}

}  // namespace

CrazyRoom::CrazyRoom() : CardGameRoom({CRAZY_GAME_INDEX, CRAZY_GAME_ID}) {}

CrazyRoom::~CrazyRoom() = default;

// The parts must exist before the game starts, since the last two lines use them. The snapshot
// comes last so that it holds the started game.
void CrazyRoom::Init() {
  CardRoom::Init();
  MakeControllerParts(StartTurnScript(), *this);
  InitParts();
  OpenGettingStartedDialog(false, true);
  m_pGame->StartGame();
  m_pState->TakeSnapshot();
}

void CrazyRoom::NextStep() {
  if (m_pGame) m_pGame->NextStep();
}

void CrazyRoom::RefreshDisplay() {
  if (m_pDisplay) m_pDisplay->Refresh(true);
}

// Also true on the first turn of a game, not just without a state. The restart checks below rely
// on this: before play has moved on, there is nothing to lose by changing the rules.
bool CrazyRoom::IsGameOver() { return !m_pState || m_pState->IsFirstTurnOfGame(); }

// The getting-started column: matching the discard, the wild eights, drawing.
void CrazyRoom::FillGettingStarted(kivDialogBox* dialog) {
  GettingStartedDialog::FillPlayingTheGame(
      dialog, {"SID_CRAZY_GETTINGSTARTED1", "SID_CRAZY_GETTINGSTARTED2", "SID_CRAZY_GETTINGSTARTED3"});
}

// Settings are reloaded before the start so the new game is played under them. The argument is
// ignored.
void CrazyRoom::NewGame(bool) {
  if (!m_pState) return;
  if (m_pDisplay) m_pDisplay->StopAnimations();
  m_pHooks->ReloadSettings();
  m_pGame->StartGame();
}

// Reads or writes the snapshot, not the live block, so moves made since the last TakeSnapshot are
// not included.
void CrazyRoom::SyncState(RecordStream& stream) {
  if (m_pState) m_pState->snapshot.Sync(stream);
}

int CrazyRoom::GetSaveStateSize() { return CRAZY_STATE_SIZE; }

// The record is read into a temporary state first, so a failed read leaves the running game
// untouched. After the block is replaced, the snapshot is taken again to match it, and the turn is
// cued last, on the restored table.
void CrazyRoom::RestoreState(const uint8_t* buffer) {
  if (!m_pState) return;
  CrazyState restored(*m_pGame, GetRandom());
  if (!ReadRestoredRecord(buffer, CRAZY_STATE_SIZE, restored, "SID_CRAZY_CRAZYEIGHTS")) return;
  if (m_pDisplay) m_pDisplay->StopAnimations();
  m_pState->block = restored.block;
  m_pState->TakeSnapshot();
  if (m_pDisplay) m_pDisplay->Refresh(true);
  CueTurn(0);
}

bool CrazyRoom::IsSavedGameSound(const SavedGame& game) {
  if (!m_pGame) return false;
  // Tries the record on a throwaway state, so the check cannot disturb the game in progress.
  return SavedStateReads(game, CrazyState(*m_pGame, GetRandom()));
}

// ---------------------------------------------------------------------------
// The options page.

void CrazyRoom::BuildSettingsPage(kivFeature*, kivFeature*, kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !m_pState) return;
  const OptionsPage page = OptionsPageOf(*m_pState);
  page.Build(dialog, page.MakeHelpText<CardOptionsHelpText>());
}

void CrazyRoom::ApplySettingsPage(kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !m_pState) return;
  OptionsPageOf(*m_pState).Apply(dialog);
  m_pHooks->StoreSettings();
  if (KIVshell)
    KIVshell->SetWindowTitle(GetString(m_pState->GetGameType() == 1 ? "SID_CRAZY_VERY" : "SID_CRAZY_CRAZYEIGHTS"));
  // An idle table cues the turn again so the new options take effect. A running script is left to
  // finish, and only the characters are placed anew.
  if (!IsScriptBusy())
    CueTurn(0);
  else if (m_pDisplay)
    m_pDisplay->PlaceCharacters();
}

bool CrazyRoom::SettingsNeedRestart(kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !m_pState || IsGameOver()) return false;
  // Draw mode and skill are left out because they may change in mid-game. Scoring button 2 is
  // compared as 200 points.
  return dialog->GetRadioSelection(GROUP_TYPE) != m_pState->GetGameType() ||
         dialog->GetRadioSelection(GROUP_SCORING) * 100 != m_pState->GetTargetScore() ||
         dialog->IsChecked(GROUP_RESHUFFLE) != m_pState->IsReshuffleDiscardsOn();
}

// Rows count from 0 across all choices: 0 and 1 are the game type, 2 to 6 the scoring and 12 the
// reshuffle. Rows 7 to 11, draw and skill, need no restart.
bool CrazyRoom::OptionRestartsGame(int row) {
  if (row < 0 || IsGameOver()) return false;
  return row <= 6 || row == 12;
}

// ---------------------------------------------------------------------------
// Seats, plaques and the turn.

bool CrazyRoom::UsesOwnBackground() { return CrazyDisplay::UsesOwnCardSet(); }

bool CrazyRoom::UsesOwnCards() { return CrazyDisplay::UsesOwnCardSet(); }

void CrazyRoom::OnSeatsChanged(bool restart, int) {
  if (restart) {
    NewGame(true);
    return;
  }
  if (m_pDisplay) m_pDisplay->PlaceCharacters();
  if (IsScriptBusy() || !m_pState) return;
  CrazyStateBlock& b = m_pState->block;
  // Needed only when several people share the screen and one of them is to move; a lone human has
  // no one to hide the hand from.
  if (m_pState->IsCurrentPlayerHuman() && m_pState->CountHumanSeats() > 1) b.lookAwayNeeded = 1;
  CueTurn(0);
}

// Without scoring the plaque needs one line; a missing state gives two.
int CrazyRoom::GetPlaqueLineCount() { return m_pState && m_pState->GetTargetScore() == 0 ? 1 : 2; }

int CrazyRoom::GetSeatX(int seat) {
  if (!m_pDisplay || !m_pState || seat < 0 || seat > 3) return 0;
  return CrazyGetSeatLayout(CrazyLayoutSeat(seat, m_pState->CountOccupiedSeats())).characterX;
}

int CrazyRoom::GetSeatY(int seat) {
  if (!m_pDisplay || !m_pState || seat < 0 || seat > 3) return 0;
  return CrazyGetSeatLayout(CrazyLayoutSeat(seat, m_pState->CountOccupiedSeats())).characterY;
}

int CrazyRoom::GetCharacterX(int seat) {
  static constexpr int DX[4] = {0, 15, -105, 15};
  if (seat < 0 || seat > 3 || !m_pState) return GetSeatX(seat) + 76;
  const int position = CrazyLayoutSeat(seat, m_pState->CountOccupiedSeats());
  // The offset goes by table position, not seat number: with two players, seat 1 takes North's
  // offset.
  return GetSeatX(seat) + 76 + DX[position];
}

int CrazyRoom::GetCharacterY(int seat) { return GetSeatY(seat) + 78; }

// Returns null once the game is over or when the waiting seat is outside 0 to 3, so callers must
// allow for no character.
Character* CrazyRoom::GetTurnCharacter() {
  Shell* shell = GetShell();
  if (!m_pState || !shell || m_pState->IsGameOver()) return nullptr;
  const int seat = m_pState->block.waitingSeat;
  return seat < 0 || seat > 3 ? nullptr : shell->GetCharacter(seat);
}

int CrazyRoom::GetHintValue(kivFeature* feature, int*, int) {
  return m_pDisplay ? m_pDisplay->GetHoverHelp(feature) : 0;
}
