/*
 * Connects the Go Fish state, controller, computer player and table display to what the shell asks
 * of a card room. Init makes and starts these parts and queues the getting-started page;
 * afterwards each turn cue reaches the controller through NextStep. Several entry points can be
 * called with no parts made and then answer with a neutral value. The options page is described in
 * one function that serves both building and applying, so the two cannot disagree about its
 * groups.
 */
#include "Card/gofish/room/gofishroom.h"

#include <algorithm>

#include "Card/cardrestore.h"
#include "Card/gofish/gofishai.h"
#include "Card/gofish/gofishgame.h"
#include "Card/gofish/gofishstate.h"
#include "Card/gofish/room/gofishdisplay.h"
#include "Card/gofish/room/gofishroominterface.h"
#include "Card/gofish/room/gofishshellhooks.h"
#include "host/host.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordcheck.h"
#include "kivlib/platform/recordstream.h"
#include "kivlib/platform/services.h"
#include "shell/gamesaver.h"
#include "shell/gettingstarteddialog.h"
#include "shell/settingsdialog.h"
#include "shell/optionspage.h"
#include "shell/settingspage.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

constexpr int TURN_STATE = CardTurnScript::TURN_STATE;

// The options page: the skill's radio group and the help.
constexpr int GROUP_SKILL = 1;
constexpr int GROUP_HELP = 2;

// The skill level, the page's one group.
OptionsPage OptionsPageOf(GoFishState& state) {
  // The state keeps the skill as 1 to 3 while the radio buttons count from 0: a stored 3 selects
  // button 2, and button 0 stores 1. Both directions clamp, so a stored 7 still selects a button,
  // the last one. The two functions hold a reference to the state, so the page must not outlive
  // it.
  return {{{'R', GROUP_SKILL, "SID_GENERIC_SKILLLEVEL", 12, 74, 243, 0,
            {"SID_GENERIC_SKILLBEGINNER", "SID_GENERIC_SKILLINTERMEDIATE", "SID_GENERIC_SKILLEXPERT"}, -1,
            [&state] { return std::clamp(state.GetSkill(), 1, 3) - 1; },
            [&state](int skill) { state.SetSkill(std::clamp(skill, 0, 2) + 1); }}},
          "SID_GOFISH_ROLLOVER",
          {{GROUP_SKILL, 1}},
          GROUP_HELP};
}

}  // namespace

// The text in the options page's help box: the skill level's help while the
// pointer is over its button.
class GoFishSettingsHelpText : public OptionsHelpText {
 public:
  using OptionsHelpText::OptionsHelpText;
};

GoFishRoom::GoFishRoom()
    : CardRecordRoom({GOFISH_GAME_INDEX, GOFISH_GAME_ID}, "SID_GOFISH_GOFISH") {}

GoFishRoom::~GoFishRoom() = default;

void GoFishRoom::Init() {
  CardRoom::Init();
  // Comes before the calls below, which use the parts' pointers without testing them.
  MakeControllerParts(StartTurnScript(), *this);
  m_pState->Reset();
  m_pGame->Init();
  m_pAI->Init();
  m_pDisplay->Init();
  m_pGame->NewGame();
  // The getting-started page first; the first step follows it.
  CueRoomScript(CardTurnScript::GETTING_STARTED_STATE, 0);
}

void GoFishRoom::NextStep() {
  if (m_pGame) m_pGame->NextStep();
}

// With no state yet there is nothing to lose either, so that counts as over too.
bool GoFishRoom::IsGameOver() { return !m_pState || m_pState->IsFreshGame() || m_pState->IsGameOver(); }

void GoFishRoom::NewGame(bool quiet) {
  if (!m_pGame) return;
  if (!quiet && ShowMessageBox(GetString("SID_GENERIC_CONFIRMRESTART"), GetString("SID_GOFISH_GOFISH"),
                               host::MBS_YESNO) != host::IDR_YES)
    return;
  // The reload precedes the deal, so the new game begins with what it brings in.
  m_pHooks->ReloadSettings();
  m_pGame->NewGame();
}

// The pointer leads into the live state, not to a copy, so it is good only as long as the state
// exists.
GoFishStateBlock* GoFishRoom::SavedRecord() { return m_pState ? &m_pState->backup : nullptr; }

void GoFishRoom::PutBack(const GoFishStateBlock& record) { m_pGame->RestoreState(record); }

Character* GoFishRoom::GetTurnCharacter() {
  Shell* shell = GetShell();
  if (!shell || !m_pState) return nullptr;
  const int current = m_pState->GetCurrentPlayer();
  // Null here means that it is nobody's turn, either because no valid seat is current or because
  // the game has ended.
  if (current < 0 || current >= GOFISH_NUM_PLAYERS || m_pState->IsGameOver()) return nullptr;
  return shell->GetCharacter(current);
}

// The getting-started column: asking, fishing, books.
void GoFishRoom::FillGettingStarted(kivDialogBox* dialog) {
  GettingStartedDialog::FillPlayingTheGame(
      dialog, {"SID_GOFISH_GETTINGSTARTED1", "SID_GOFISH_GETTINGSTARTED2", "SID_GOFISH_GETTINGSTARTED3"});
}

void GoFishRoom::BuildSettingsPage(kivFeature*, kivFeature*, kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  // A dialog of another kind fails the cast and is left untouched.
  if (!dialog || !m_pState) return;
  const OptionsPage page = OptionsPageOf(*m_pState);
  page.Build(dialog, page.MakeHelpText<GoFishSettingsHelpText>());
}

void GoFishRoom::ApplySettingsPage(kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !m_pState) return;
  // Apply writes the chosen skill into the state through the page's setter, so it has to run
  // before StoreSkill.
  OptionsPageOf(*m_pState).Apply(dialog);
  m_pHooks->StoreSkill();
  if (!m_pDisplay) return;
  // While a card moves only the plaques change; the table is redrawn when
  // the move ends.
  if (m_pGame->IsBusy())
    m_pDisplay->UpdateNames();
  else
    m_pDisplay->Update();
}

void GoFishRoom::OnSeatsChanged(bool, int) {
  if (m_pDisplay) m_pDisplay->UpdateNames();
}

int GoFishRoom::GetSeatX(int seat) { return seat >= 0 && seat < GOFISH_NUM_PLAYERS ? SEAT_X[seat] : 0; }

int GoFishRoom::GetSeatY(int seat) { return seat >= 0 && seat < GOFISH_NUM_PLAYERS ? SEAT_Y[seat] : 0; }

// Seat 0 gives 273 + 76 = 349 and seat 1 gives 95 - 17 = 78. A seat outside the table gives 0,
// because both parts of the sum test the range.
int GoFishRoom::GetCharacterX(int seat) {
  static constexpr int DX[GOFISH_NUM_PLAYERS] = {76, -17, -17, 81};
  return GetSeatX(seat) + (seat >= 0 && seat < GOFISH_NUM_PLAYERS ? DX[seat] : 0);
}

// Seat 0 gives 381 + 83 = 464. A seat outside the table gives 83, not 0, since only the corner
// falls back to 0.
int GoFishRoom::GetCharacterY(int seat) { return GetSeatY(seat) + 83; }

int GoFishRoom::GetHintValue(kivFeature* feature, int*, int) {
  return m_pDisplay ? m_pDisplay->GetHintValue(feature) : 0;
}
