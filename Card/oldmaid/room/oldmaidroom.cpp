#include "Card/oldmaid/room/oldmaidroom.h"

#include "Card/cardrestore.h"
#include "Card/oldmaid/oldmaidai.h"
#include "Card/oldmaid/oldmaidgame.h"
#include "Card/oldmaid/oldmaidstate.h"
#include "Card/oldmaid/room/oldmaiddisplay.h"
#include "Card/oldmaid/room/oldmaidroominterface.h"
#include "Card/oldmaid/room/oldmaidshellhooks.h"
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

constexpr int GETTING_STARTED_STATE = 0;
constexpr int TURN_STATE = 1;

// The options page: the tutorial mode's box and check box, and the help.
constexpr int GROUP_OPTIONS = 1;
constexpr int GROUP_TUTORIAL = 2;
constexpr int GROUP_HELP = 3;

OldMaidRoom* CurrentOldMaidRoom() { return dynamic_cast<OldMaidRoom*>(g_poCurRoom); }

}  // namespace

// The text in the options page's help box: the tutorial mode's help while
// the pointer is over its check box.
class OldMaidSettingsHelpText : public OptionsHelpText {
 public:
  using OptionsHelpText::OptionsHelpText;
};

void OldMaidRoomScript::DoState() {
  OldMaidRoom* room = CurrentOldMaidRoom();
  switch (GetState()) {
    case GETTING_STARTED_STATE:
      if (room) room->OpenGettingStartedDialog(false, true);
      CueIn(TURN_STATE, 10);
      break;
    case TURN_STATE:
      if (room) room->NextStep();
      break;
    default: Assert("false", __FILE__, __LINE__); break;
  }
}

OldMaidRoom::OldMaidRoom()
    : CardRecordRoom({OLDMAID_GAME_INDEX, OLDMAID_GAME_ID}, "SID_OLDMAID_OLDMAID") {}

OldMaidRoom::~OldMaidRoom() = default;

void OldMaidRoom::Init() {
  CardRoom::Init();
  auto* script = new OldMaidRoomScript;
  SetScript(script);
  script->CancelCue();
  MakeControllerParts(*this, *this);
  m_pState->Reset();
  m_pGame->Init();
  m_pAI->Init();
  m_pDisplay->Init();
  m_pGame->Start();
  // The getting-started page first; the first step follows it.
  script->CueIn(GETTING_STARTED_STATE, 0);
}

void OldMaidRoom::Doit() {
  CardRoom::Doit();
  if (m_pGame) m_pGame->Tick();
}

void OldMaidRoom::NextStep() {
  if (m_pGame) m_pGame->NextStep();
}

void OldMaidRoom::RefreshDisplay() {
  if (m_pDisplay && m_pState) m_pDisplay->RefreshAll();
}

bool OldMaidRoom::IsGameOver() { return !m_pState || m_pState->IsGameUntouched(); }

void OldMaidRoom::NewGame(bool) {
  if (!m_pGame) return;
  if (kivScript* script = GetScript()) script->CancelCue();
  m_pHooks->ReloadSettings();
  m_pGame->Start();
}

OldMaidStateData* OldMaidRoom::SavedRecord() { return m_pState ? &m_pState->snapshot : nullptr; }

// The restore's read makes the same check the rules' restore does: a record
// that gets past it is one the rules take, and the refusal is the read's.
void OldMaidRoom::PutBack(const OldMaidStateData& record) { m_pGame->RestoreState(record); }

Character* OldMaidRoom::GetTurnCharacter() {
  Shell* shell = GetShell();
  if (!shell || !m_pState || !m_pGame || m_pState->IsDealing() || m_pState->IsGameOver()) return nullptr;
  return shell->GetCharacter(m_pState->GetCurrentPlayer());
}

// The getting-started column: the pairs, taking a card, the troll, the switch.
void OldMaidRoom::FillGettingStarted(kivDialogBox* dialog) {
  GettingStartedDialog::FillPlayingTheGame(dialog, {"SID_OLDMAID_GETTINGSTARTED1", "SID_OLDMAID_GETTINGSTARTED2",
                                                    "SID_OLDMAID_GETTINGSTARTED3", "SID_OLDMAID_GETTINGSTARTED4"});
}

bool OldMaidRoom::IsTutorialModeOn() const { return m_pGame && m_pGame->IsTutorialModeOn(); }

// The options page: the tutorial mode in the game options' box.
OptionsPage OldMaidRoom::OptionsPageOf() {
  return {{{'B', GROUP_OPTIONS, "SID_GENERIC_GAMEOPTIONS", 12, 74, 243, 51},
           {'C', GROUP_TUTORIAL, "SID_OLDMAID_TUTORIALMODE", 18, 97, 0, 0, {}, -1,
            [this] { return IsTutorialModeOn() ? 1 : 0; },
            [this](int on) { m_pHooks->GetSettings().tutorialMode = on ? 1 : 0; }}},
          "SID_OLDMAID_ROLLOVER",
          {{GROUP_TUTORIAL, 1}},
          GROUP_HELP};
}

void OldMaidRoom::BuildSettingsPage(kivFeature*, kivFeature*, kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !m_pGame) return;
  const OptionsPage page = OptionsPageOf();
  page.Build(dialog, page.MakeHelpText<OldMaidSettingsHelpText>());
}

void OldMaidRoom::ApplySettingsPage(kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !m_pGame) return;
  OptionsPageOf().Apply(dialog);
  m_pHooks->SaveUser();
  if (!m_pDisplay) return;
  m_pDisplay->LayoutCharacters();
  // The switch on the table shows the same option.
  if (kivView* button = m_pDisplay->GetSwitch()) button->Show();
}

void OldMaidRoom::OnSeatsChanged(bool, int) {
  if (m_pDisplay) m_pDisplay->LayoutCharacters();
}

int OldMaidRoom::GetSeatX(int seat) {
  if (seat < 0 || seat >= OLDMAID_NUM_PLAYERS) return 0;
  return OldMaidGetSeatLayout(OldMaidState::GetSeatPosition(seat)).characterX;
}

int OldMaidRoom::GetSeatY(int seat) {
  if (seat < 0 || seat >= OLDMAID_NUM_PLAYERS) return 0;
  return OldMaidGetSeatLayout(OldMaidState::GetSeatPosition(seat)).characterY;
}

int OldMaidRoom::GetCharacterX(int seat) {
  static constexpr int DX[OLDMAID_NUM_PLAYERS] = {76, 93, 93, -29};
  return GetSeatX(seat) + (seat >= 0 && seat < OLDMAID_NUM_PLAYERS ? DX[seat] : 0);
}

int OldMaidRoom::GetCharacterY(int seat) { return GetSeatY(seat) + 81; }

int OldMaidRoom::GetHintValue(kivFeature* feature, int*, int) {
  return m_pDisplay ? m_pDisplay->GetCardHint(feature) : 0;
}
