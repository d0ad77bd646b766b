/*
 * Connects the Gin state, the AI and the turn flow to the table display, the room script and the
 * shell. The room owns all three and is itself the hook object the turn flow calls, so a request
 * from NextStep comes back here and ends in a cue, a child script or a call to the shell. Display
 * and shell may both be absent: moves then arrive at once, speech and standings just cue the next
 * step, and no seat counts as human. Settings, restored games and seat changes act on the same
 * state and then restart the match or cue the step.
 */
#include "Card/gin/room/ginroom.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "Card/cardlesson.h"
#include "Card/cardrestore.h"
#include "Card/cardshellhooks.h"
#include "Card/gin/gintutorial.h"
#include "Card/gin/room/gindisplay.h"
#include "Card/gin/room/ginroominterface.h"
#include "Card/gin/room/ginscripts.h"
#include "host/host.h"
#include "kivlib/kivshell.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"
#include "shell/character.h"
#include "shell/gamesaver.h"
#include "shell/gettingstarteddialog.h"
#include "shell/player.h"
#include "shell/settingsdialog.h"
#include "shell/optionspage.h"
#include "shell/settingspage.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

// Cues and child scripts must name the same state, since that is where the turn script runs the
// next step.
constexpr int STEP_STATE = CardTurnScript::TURN_STATE;
constexpr int32_t ROOM_PICTURE = 2300106;

// The options page's groups.
constexpr int GROUP_TYPE = 1;
// The group ids are also used by SettingsNeedRestart to read the selected buttons back from the
// dialog.
constexpr int GROUP_MATCH = 2;
constexpr int GROUP_SKILL = 3;
constexpr int GROUP_HELP = 100;

// The help rows of each group.
constexpr int FIRST_MATCH_ROW = 2, FIRST_SKILL_ROW = 8;

// The match choices of the page: kind and value by radio button.
struct MatchChoice {
  // The kind decides which setting the value belongs to: points to reach or games to play.
  int kind, value;
};
// The index is the radio button, so the order must match the labels in OptionsPageOf and the bound
// of 6 used in the checks.
constexpr MatchChoice kMatches[6] = {{GIN_MATCH_POINTS, 300}, {GIN_MATCH_POINTS, 500}, {GIN_MATCH_POINTS, 1000},
                                     {GIN_MATCH_GAMES, 1},    {GIN_MATCH_GAMES, 3},    {GIN_MATCH_GAMES, 5}};

// The lesson: the opponent in seat 1 teaches.
constexpr const char* kLessonTopicKeys[] = {"SID_TUTORIAL_INTRODUCTION", "SID_TUTORIAL_MELD_OVERVIEW",
                                            "SID_TUTORIAL_HAND_1", "SID_TUTORIAL_HAND_2",
                                            "SID_TUTORIAL_GAME_MATCH_SCORING"};
constexpr CardLessonSeat kLessonSeats[] = {{1, GIN_TUTORIAL_TUTOR}};
constexpr CardLesson kLesson =
    MakeCardLesson(GetGinTutorialTable, kLessonTopicKeys, 1, kLessonSeats, GIN_GAME_ID, "SID_GIN_GIN", "SID_GIN");

// Compares only the value that belongs to the current kind: a match of 3 games gives button 4, one
// of 500 points button 1. A pair not in the table shows as button 0.
int MatchSelection(GinState& state) {
  const int kind = state.GetGinMatchKind();
  const int value = kind == GIN_MATCH_POINTS ? state.GetGinMatchPoints() : state.GetGinMatchGames();
  for (int i = 0; i < 6; ++i)
    if (kMatches[i].kind == kind && kMatches[i].value == value) return i;
  return 0;
}

// The options page: the game type, the match and the skill level.
OptionsPage OptionsPageOf(GinState& state) {
  // The lambdas hold the state by reference, so a page must not outlive it; callers build a new
  // one each time. The skill level is stored as 1 to 3 but shown as buttons 0 to 2, clamped both
  // ways, so a stored 0 shows as the first button.
  return {{{'R', GROUP_TYPE, "SID_GIN_GAMETYPE_CAPS", 12, 78, 243, 0, {"SID_GIN_GINRUMMY", "SID_GIN_OKLAHOMAGIN"}, -1,
            [&state] { return state.GetGinGameType() == GIN_TYPE_OKLAHOMA ? 1 : 0; },
            [&state](int choice) { state.SetGinGameType(choice != 0 ? GIN_TYPE_OKLAHOMA : GIN_TYPE_STANDARD); }},
           {'R', GROUP_MATCH, "SID_GIN_MATCH_CAP", 12, 181, 243, 0,
            {"SID_GIN_300POINTS", "SID_GIN_500POINTS", "SID_GIN_1000POINTS", "SID_GIN_1GAME", "SID_GIN_3GAMES",
             "SID_GIN_5GAMES"},
            132, [&state] { return MatchSelection(state); },
            [&state](int match) {
              // Rejects a missing selection before it is used as an index.
              if (match < 0 || match >= 6) return;
              state.SetGinMatchKind(kMatches[match].kind);
              // Writes only the value of the chosen kind; the other kind keeps its last one.
              if (kMatches[match].kind == GIN_MATCH_POINTS)
                state.SetGinMatchPoints(kMatches[match].value);
              else
                state.SetGinMatchGames(kMatches[match].value);
            }},
           {'R', GROUP_SKILL, "SID_GENERIC_SKILLLEVEL", 266, 78, 243, 0,
            {"SID_GENERIC_SKILLBEGINNER", "SID_GENERIC_SKILLINTERMEDIATE", "SID_GENERIC_SKILLEXPERT"}, -1,
            [&state] { return std::clamp(state.GetGinSkillLevel(), 1, 3) - 1; },
            [&state](int skill) { state.SetGinSkillLevel(std::clamp(skill, 0, 2) + 1); }}},
          "SID_GIN_ROLLOVER",
          {{GROUP_TYPE, 1}, {GROUP_MATCH, 3}, {GROUP_SKILL, 9}},
          GROUP_HELP};
}

}  // namespace

// Null when there is no current room or when it is not a Gin room.
GinRoom* CurrentGinRoom() { return dynamic_cast<GinRoom*>(g_poCurRoom); }

// State, AI and turn flow all draw from the caller's generator, which must outlive the room.
// Neither constructor creates the display; Init does.
GinRoom::GinRoom(Random& random)
    : m_rRandom(random), m_oState(m_oHooks, random), m_oAI(m_oState, random), m_oGame(m_oState, m_oAI, *this, random) {
  m_oState.Init();
}

GinRoom::GinRoom()
    : m_rRandom(GetRandom()),
      m_oState(m_oHooks, m_rRandom),
      m_oAI(m_oState, m_rRandom),
      m_oGame(m_oState, m_oAI, *this, m_rRandom) {
  m_oState.Init();
}

// The room script and its animations reach the table and the turn flow:
// they go first.
GinRoom::~GinRoom() {
  SetScript(nullptr);
  m_pDisplay.reset();
}

void GinRoom::StartGame() {
  // Begins a match without creating a display. A script that is already set is kept.
  if (!GetScript()) SetScript(new CardTurnScript);
  m_oGame.StartMatch();
}

// The display and the turn script have to exist before StartMatch. Without either of them
// StartChildScript would carry out the first moves at once instead of animating them.
void GinRoom::Init() {
  CardRoom::Init();
  m_pDisplay = std::make_unique<GinDisplay>(*this);
  m_pDisplay->Create();
  StartTurnScript();
  SetPicture(ROOM_PICTURE);
  LoadLessonPanel();
  OpenGettingStartedDialog(false, true);
  m_oGame.StartMatch();
}

void GinRoom::StartChildScript(GinScript* script) {
  // Takes ownership of the script either way. With no table or room script to run it, its arrival
  // is carried out immediately and the object is freed here.
  if (!m_pDisplay || !GetScript()) {
    std::unique_ptr<GinScript> owned(script);
    owned->Arrive();
    return;
  }
  RunAsRoomScriptChild(script, STEP_STATE);
}

// Negative delays become 0, because -1 is what WaitForCue uses to wait without a timer; passed on,
// it would leave the match standing still.
void GinRoom::CueStep(int ticks) { CueRoomScript(STEP_STATE, ticks < 0 ? 0 : ticks); }

void GinRoom::WaitForCue() { CueRoomScript(STEP_STATE, -1); }

void GinRoom::ButtonClicked(int id) {
  if (m_pDisplay) m_pDisplay->ButtonClicked(id);
}

void GinRoom::ShowTableDisplays() {
  if (m_pDisplay) m_pDisplay->StopAnimations();
}

void GinRoom::UpdateGameMenu() { DisableMenuItem(GIN_GAME_ID); }

void GinRoom::RefreshDisplay() {
  if (m_pDisplay) m_pDisplay->Refresh();
}

// Leaves the table alone while a script is busy; NextStep refreshes it when the flow goes on.
void GinRoom::Refresh() {
  if (!IsScriptBusy()) RefreshDisplay();
}

// True at the start of a match, when no play would be lost. The settings checks use it to decide
// whether a change costs the player a running match.
bool GinRoom::IsGameOver() { return m_oState.IsAtMatchStart(); }

// Animations and standings belong to the old match, so they go before the state is replaced.
void GinRoom::NewGame(bool) {
  if (m_pDisplay) {
    m_pDisplay->StopAnimations();
    m_pDisplay->HideStandings();
  }
  m_oState.ChooseDealer();
  m_oGame.StartMatch();
}

void GinRoom::SyncState(RecordStream& stream) { m_oState.m_oRecord.Sync(stream); }

void GinRoom::RestoreState(const uint8_t* buffer) {
  // Read into a local record first, so data that fails to read leaves the running match as it was.
  GinStateRecord record;
  if (!ReadRestoredRecord(buffer, GinStateRecord::SIZE, record, "SID_GIN_GIN")) return;
  if (m_pDisplay) {
    m_pDisplay->StopAnimations();
    m_pDisplay->HideStandings();
  }
  m_oState.m_oRecord = record;
  RefreshDisplay();
  // The record holds the flags of the turn flow, so one cue is enough for NextStep to find its
  // place.
  CueStep(0);
}

int GinRoom::GetGameNumber() { return GIN_GAME_NUMBER; }

bool GinRoom::IsSavedGameSound(const SavedGame& game) { return SavedStateReads(game, GinStateRecord()); }

// ---------------------------------------------------------------------------
// The options page.

void GinRoom::BuildSettingsPage(kivFeature*, kivFeature*, kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog) return;
  const OptionsPage page = OptionsPageOf(m_oState);
  page.Build(dialog, page.MakeHelpText<CardOptionsHelpText>());
}

void GinRoom::ApplySettingsPage(kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog) return;
  OptionsPageOf(m_oState).Apply(dialog);
  // While a script is busy only the plaques are updated; a full refresh waits until the table is
  // at rest.
  if (IsScriptBusy()) {
    if (m_pDisplay) m_pDisplay->UpdatePlaques();
  } else {
    RefreshDisplay();
  }
}

bool GinRoom::SettingsNeedRestart(kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog) return false;
  const int type = dialog->GetRadioSelection(GROUP_TYPE) != 0 ? GIN_TYPE_OKLAHOMA : GIN_TYPE_STANDARD;
  // A changed game type restarts even at the start of a match, which is why it is tested before
  // IsGameOver. After that only a running match matters: seat 1 switching between human and
  // computer, or another match choice, such as button 3 while 500 points is set.
  if (type != m_oState.GetGinGameType()) return true;
  if (IsGameOver()) return false;
  Player* working = dialog->GetWorkingPlayer(1);
  if ((working && working->IsHuman()) != IsPlayerHuman(1)) return true;
  const int match = dialog->GetRadioSelection(GROUP_MATCH);
  return match >= 0 && match < 6 && match != MatchSelection(m_oState);
}

bool GinRoom::OptionRestartsMatch(int row) {
  // Follows the same rules by help row: rows 0 and 1, the type, always restart, rows 2 to 7, the
  // match, only during play, and the skill rows from 8 on never.
  if (row < 0 || row >= FIRST_SKILL_ROW) return false;
  return row < FIRST_MATCH_ROW || !IsGameOver();
}

// ---------------------------------------------------------------------------
// Seats, plaques and the turn.

void GinRoom::OnSeatsChanged(bool restart, int) {
  if (restart) {
    NewGame(true);
    return;
  }
  if (m_pDisplay) m_pDisplay->UpdatePlaques();
  // The flow may be resting on a human seat that the computer has just taken over, and without a
  // cue it would not move on. The tutorial is not cued.
  if (!IsScriptBusy() && !IsTutorialActive()) CueStep(0);
}

// The getting-started column: the turn, melds and deadwood, knocking, the
// score.
void GinRoom::FillGettingStarted(kivDialogBox* dialog) {
  GettingStartedDialog::FillPlayingTheGame(
      dialog, {"SID_GIN_GETTINGSTARTED1", "SID_GIN_GETTINGSTARTED2", "SID_GIN_GETTINGSTARTED3", "SID_GIN_GETTINGSTARTED4"});
}

// The tutorial panel keeps to the top right, clear of the score panel.
kivPoint GinRoom::GetTutorialDialogOffset() { return {640, 2}; }

int GinRoom::GetSeatX(int seat) {
  // Without a table, or for a seat out of range, the position is 0.
  if (!m_pDisplay || seat < 0 || seat >= GIN_NUM_PLAYERS) return 0;
  return GinCharacterPosition(seat).x;
}

int GinRoom::GetSeatY(int seat) {
  if (!m_pDisplay || seat < 0 || seat >= GIN_NUM_PLAYERS) return 0;
  return GinCharacterPosition(seat).y;
}

// Seat 0's character stands 12 to the left of its seat position, seat 1's 84 to the right: a seat
// at 100 gives 88 or 184.
int GinRoom::GetCharacterX(int seat) { return GetSeatX(seat) + (seat == 0 ? -12 : 84); }

int GinRoom::GetCharacterY(int seat) { return GetSeatY(seat) + 86; }

Character* GinRoom::GetTurnCharacter() {
  Shell* shell = GetShell();
  // NextStep sets -1 while nobody is on turn, and then there is no turn character.
  const int seat = m_oState.m_oRecord.activeSeat;
  if (!shell || seat < 0 || seat >= GIN_NUM_PLAYERS) return nullptr;
  return shell->GetCharacter(seat);
}

// ---------------------------------------------------------------------------
// The turn flow's requests.

bool GinRoom::IsPlayerHuman(int seat) {
  // Without a shell every seat counts as the computer's, so the match plays itself, with no pauses
  // and no rewards.
  Shell* shell = GetShell();
  return shell && shell->IsPlayerHuman(seat);
}

int GinRoom::GetGameSpeed(int kind) {
  Shell* shell = GetShell();
  return shell ? shell->GetGameSpeed(kind) : 0;
}

void GinRoom::Say(const CardRemark& line, int cueTicks) {
  Shell* shell = GetShell();
  // NextStep has already stopped its timer when it calls this, so both paths must lead to a cue.
  // With a shell, the script and the delay are handed over for the end of the line.
  if (!shell) {
    CueStep(cueTicks);
    return;
  }
  shell->DoLipSyncComplete(LipSyncRequestOf(line), GetScript(), cueTicks, true);
}

// Without a table the standings close as soon as they open.
void GinRoom::ShowStandings() {
  if (m_pDisplay)
    m_pDisplay->ShowStandings();
  else
    CueStep(0);
}

// The qualifier is needed because this one-argument method hides the base class's version.
void GinRoom::PlayWinAnimation(int winner) { Room::PlayWinAnimation(GetScript(), winner, -1); }

bool GinRoom::AreRewardsEnabled() {
  Shell* shell = GetShell();
  return shell && shell->AreRewardsEnabled();
}

void GinRoom::GiveReward(int seat, int trigger) {
  if (Shell* shell = GetShell()) shell->GiveReward(seat, trigger);
}

void GinRoom::SaveUser() {
  if (Shell* shell = GetShell()) shell->SaveUser();
}

void GinRoom::ShowMessage(const std::string& text, const char* captionKey) {
  ::ShowMessageBox(text.c_str(), ::GetString(captionKey), host::MBS_OK);
}

// Without the leading :: this would call itself without end.
const char* GinRoom::GetString(const char* sid) { return ::GetString(sid); }

int GinRoom::GetIniInt(const char* key, int fallback) { return cardshell::GetDevelopmentInt(key, fallback); }

std::string GinRoom::GetIniString(const char* key, size_t maxLength) {
  return cardshell::GetDevelopmentString(key, maxLength);
}

// ---------------------------------------------------------------------------
// The lesson: the opponent in seat 1 teaches, and the table answers for each
// step.

bool GinRoomInterface::HasOwnGettingStarted() { return HasCardLesson(&kLesson); }

// The lesson is a constant with static lifetime, so the pointer stays valid after the room is
// gone.
const CardLesson* GinRoom::GetLesson() { return &kLesson; }

void GinRoom::EndTutorial() {
  CardRoom::EndTutorial();
  if (m_pDisplay) m_pDisplay->EndTutorial();
}

void GinRoom::ShowTutorialHighlight(int topic, int step) {
  if (!m_pDisplay) return;
  // The step is set up before the refresh, so that the redraw already shows it.
  m_pDisplay->SetUpTutorialStep(topic, step);
  m_pDisplay->Refresh();
}

void GinRoom::HideTutorialHighlight(int, int step) {
  // The move of a step is played when its highlight ends.
  if (m_pDisplay) m_pDisplay->PlayTutorialMove(step);
}

void GinRoom::GetTutorialObject(int, int step) {
  // Returns nothing; it only tells the table which step is current.
  if (m_pDisplay) m_pDisplay->SetTutorialStep(step);
}

void GinRoom::GetTutorialPointers(int, int step, int, int32_t* out) {
  // Without a table nothing is written to out.
  if (m_pDisplay) m_pDisplay->GetTutorialPointers(step, out);
}
