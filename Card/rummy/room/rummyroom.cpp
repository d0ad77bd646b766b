/*
 * Puts a rummy table together and connects it to the shell. Init builds the hooks, game, state,
 * computer player and display, links them and starts the game; from then on the room's script
 * advances it through TakeTurnStep. The options page is filled from the settings the hooks hold,
 * compared with them and written back through them. Saving works on a copy of the state's block,
 * while PutBack replaces the block and cues the turn again. Several methods test the pointers that
 * Init fills and do nothing, or return a neutral value, while these are null.
 */
#include "Card/rummy/room/rummyroom.h"

#include <algorithm>

#include "Card/cardrestore.h"
#include "Card/rummy/room/rummydisplay.h"
#include "Card/rummy/room/rummyroominterface.h"
#include "Card/rummy/room/rummyshellhooks.h"
#include "Card/rummy/rummyai.h"
#include "Card/rummy/rummygame.h"
#include "Card/rummy/rummystate.h"
#include "kivlib/kivtab.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordcheck.h"
#include "kivlib/platform/recordstream.h"
#include "shell/gamesaver.h"
#include "shell/gettingstarteddialog.h"
#include "shell/settingsdialog.h"
#include "shell/settingspage.h"
#include "shell/shell.h"
#include "shell/util.h"

namespace {

constexpr int TURN_STATE = CardTurnScript::TURN_STATE;

// The options page's groups.
constexpr int GROUP_SKILL = 1;
constexpr int GROUP_OPTIONS_BOX = 2;
constexpr int GROUP_TOP_CARD = 3;
constexpr int GROUP_CARD_VALUES = 4;
constexpr int GROUP_SCORING = 5;
constexpr int GROUP_HELP = 100;
constexpr int TOP_CARD_LINE2_ID = 650;
// The first five help rows are the game options, whose change restarts a
// game under way.
constexpr int GAME_OPTION_ROWS = 5;

// The order of the rows matters: OptionRestartsGame goes by the row number alone. Rows 0 to 4 are
// the game options and rows 5 to 7 the skill levels, so a new game option belongs before the skill
// rows, with GAME_OPTION_ROWS raised to match.
const SettingsHelpItem kHelp[] = {
    {GROUP_TOP_CARD, 0, 'C', "SID_RUMMY_ROLLOVER1"},    {GROUP_CARD_VALUES, 0, 'R', "SID_RUMMY_ROLLOVER2"},
    {GROUP_CARD_VALUES, 1, 'R', "SID_RUMMY_ROLLOVER3"}, {GROUP_SCORING, 0, 'R', "SID_RUMMY_ROLLOVER4"},
    {GROUP_SCORING, 1, 'R', "SID_RUMMY_ROLLOVER5"},     {GROUP_SKILL, 0, 'R', "SID_RUMMY_ROLLOVER6"},
    {GROUP_SKILL, 1, 'R', "SID_RUMMY_ROLLOVER7"},       {GROUP_SKILL, 2, 'R', "SID_RUMMY_ROLLOVER8"},
};

}  // namespace

// The text in the options page's help box: the help of the control under
// the pointer, with the restart warning for a game option mid-game.
class RummySettingsHelpText : public CardOptionsHelpText {
 public:
  RummySettingsHelpText() : CardOptionsHelpText(kHelp) {}
};

RummyRoom::RummyRoom()
    : CardRecordRoom({RUMMY_GAME_NUMBER, RUMMY_GAME_ID}, "SID_RUMMY_RUMMY") {}

// Defined here, where the classes the room owns are complete; the header only declares their
// names, which is not enough to delete them.
RummyRoom::~RummyRoom() = default;

void RummyRoom::Init() {
  CardRoom::Init();
  // The order of the steps follows the constructors: the hooks need the script, the game needs the
  // hooks, the state and the display need the game, and the computer player needs the state.
  // Attach then gives the game its pointers back to the last three, so it has to come before the
  // calls that start play.
  kivScript* script = StartTurnScript();
  m_pHooks = std::make_unique<ShellRummyHooks>(script);
  m_pGame = std::make_unique<RummyGame>(*m_pHooks, GetRandom());
  m_pState = std::make_unique<RummyState>(*m_pGame, GetRandom());
  m_pAI = std::make_unique<RummyAI>(*m_pState, GetRandom(), 1);
  m_pDisplay = std::make_unique<RummyDisplay>(*m_pGame, *this);
  m_pGame->Attach(m_pState.get(), m_pAI.get(), m_pDisplay.get());
  m_pState->Init();
  m_pGame->LoadTutorialTopics();
  m_pDisplay->Init();
  OpenGettingStartedDialog(false, true);
  m_pGame->StartGame();
}

// Does nothing until Init has made the game, as the script is started before it.
void RummyRoom::TakeTurnStep() {
  if (m_pGame) m_pGame->Continue();
}

void RummyRoom::ShowTableDisplays() {
  if (m_pDisplay) m_pDisplay->StopAnimations();
}

// Without a state the game counts as over, so the options page asks for no restart then.
bool RummyRoom::IsGameOver() { return !m_pState || m_pState->IsGameFresh(); }

void RummyRoom::NewGame(bool) {
  if (!m_pGame) return;
  // The settings are read again before the game starts, so that the new game is played by the
  // options now stored.
  m_pHooks->ReloadSettings();
  m_pGame->NewGame();
}

RummyBlock* RummyRoom::SavedRecord() { return m_pState ? &m_pState->block : nullptr; }

// The buffer must have room for the whole written record, since no size is passed to check
// against. Without a state or a buffer nothing is written.
void RummyRoom::SaveState(uint8_t* buffer) {
  if (!m_pState || !buffer) return;
  RecordStream out;
  // A copy is changed, not the live block, so saving in the middle of a deal does not disturb the
  // deal on the table.
  RummyBlock saved = m_pState->block;
  // A deal under way is saved as waiting: restored, it is dealt again.
  if (saved.dealing) saved.TakeBackDeal();
  saved.Sync(out);
  std::copy(out.Bytes().begin(), out.Bytes().end(), buffer);
}

// Init must have made the state before this is called. Animations are stopped first, so that no
// running move goes on to change the block just put back. The turn's start is rebuilt from the new
// block, hence after the assignment, and the cue comes last, when the state is whole again.
void RummyRoom::PutBack(const RummyBlock& record) {
  if (m_pDisplay) m_pDisplay->StopAnimations();
  m_pState->block = record;
  m_pState->RebuildTurnStart();
  CueTurn(0);
}

// ---------------------------------------------------------------------------
// The options page.

void RummyRoom::BuildSettingsPage(kivFeature*, kivFeature*, kivDialogBox* box, int) {
  // A dialog of another type, or a room without hooks, leaves the page unbuilt.
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !m_pHooks) return;
  static const char* const kSkill[] = {"SID_GENERIC_SKILLBEGINNER", "SID_GENERIC_SKILLINTERMEDIATE",
                                       "SID_GENERIC_SKILLEXPERT"};
  static const char* const kValues[] = {"2-9 and low aces worth pip value", "2-9 and low aces worth 5 points"};
  static const char* const kScoring[] = {"Loser subtracts points from score", "Winner adds points to score"};
  const RummySettings& settings = m_pHooks->GetSettings();
  dialog->AddHelpBox(GROUP_HELP, 11, 287, 490, 3, new RummySettingsHelpText);
  dialog->AddRadioGroupByKey(GROUP_SKILL, GetString("SID_GENERIC_SKILLLEVEL"), 286, 171, 180, 3, kSkill, -1);
  dialog->AddGroupBox(GROUP_OPTIONS_BOX, GetString("SID_GENERIC_GAMEOPTIONS"), 286, 77, 215, 77);
  // Under the frame's title, as the other games' first check boxes stand.
  dialog->AddCheckBox(GROUP_TOP_CARD, GetString("SID_RUMMY_MELDING_TOP_OPTIONAL"), 290, 94);
  // The label's second line, under its first as far below the box as the
  // line stands from it, short of the frame's right side.
  if (kivTab* tab = dialog->GetGameTab())
    tab->AddPageFeature(dialog->AddText(nullptr, TOP_CARD_LINE2_ID, GetString("SID_RUMMY_MELDING_TOP_OPTIONAL_LINE2"),
                                        31, 185, 14, 312, 114, 3, 5, -1));
  dialog->AddRadioGroup(GROUP_CARD_VALUES, GetString("SID_RUMMY_CARDVALUES"), 11, 77, 260, 2, kValues, -1);
  dialog->AddRadioGroup(GROUP_SCORING, GetString("SID_RUMMY_SCORING"), 11, 185, 260, 2, kScoring, -1);
  // Skill is stored as 1 to 3, but the radio buttons count from 0. The clamp keeps a stored value
  // outside that range on a real button: 0 selects button 0 and 9 selects button 2.
  dialog->SetRadioSelection(GROUP_SKILL, std::clamp(settings.skillLevel, 1, 3) - 1);
  if (settings.topCardMustBeMelded) dialog->SetChecked(GROUP_TOP_CARD);
  dialog->SetRadioSelection(GROUP_CARD_VALUES, settings.lowCardsFive ? 1 : 0);
  dialog->SetRadioSelection(GROUP_SCORING, settings.winnerAddsPoints ? 1 : 0);
}

void RummyRoom::ApplySettingsPage(kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !m_pHooks) return;
  RummySettings& settings = m_pHooks->GetSettings();
  // The reverse of the page's filling: button 2 is stored as skill 3. A selection below 0 is
  // stored as skill 1.
  settings.skillLevel = std::clamp(dialog->GetRadioSelection(GROUP_SKILL), 0, 2) + 1;
  settings.topCardMustBeMelded = dialog->IsChecked(GROUP_TOP_CARD) ? 1 : 0;
  settings.lowCardsFive = dialog->GetRadioSelection(GROUP_CARD_VALUES) == 1 ? 1 : 0;
  settings.winnerAddsPoints = dialog->GetRadioSelection(GROUP_SCORING) == 1 ? 1 : 0;
  m_pHooks->StoreSettings();
  // While a script is busy only the scores are updated, which leaves the table's cards to the move
  // under way. Otherwise the display is refreshed as a whole.
  if (IsScriptBusy()) {
    if (m_pDisplay) m_pDisplay->UpdateScores();
  } else {
    RefreshDisplay();
  }
}

// Tells whether the page differs from the stored game options while a game is under way. Skill is
// left out, so a change of skill alone restarts nothing. Both sides are reduced to true or false
// first: with lowCardsFive stored as 0 and the second card-value button selected, true differs
// from false and a restart is needed.
bool RummyRoom::SettingsNeedRestart(kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !m_pHooks || IsGameOver()) return false;
  const RummySettings& settings = m_pHooks->GetSettings();
  return dialog->IsChecked(GROUP_TOP_CARD) != (settings.topCardMustBeMelded != 0) ||
         (dialog->GetRadioSelection(GROUP_CARD_VALUES) == 1) != (settings.lowCardsFive != 0) ||
         (dialog->GetRadioSelection(GROUP_SCORING) == 1) != (settings.winnerAddsPoints != 0);
}

bool RummyRoom::OptionRestartsGame(int row) { return row >= 0 && row < GAME_OPTION_ROWS && !IsGameOver(); }

// ---------------------------------------------------------------------------
// Seats and the turn.

// The getting-started column: the draw, the melds, the discard, going out.
void RummyRoom::FillGettingStarted(kivDialogBox* dialog) {
  GettingStartedDialog::FillPlayingTheGame(dialog, {"SID_RUMMY_GETTINGSTARTED1", "SID_RUMMY_GETTINGSTARTED2",
                                                    "SID_RUMMY_GETTINGSTARTED3", "SID_RUMMY_GETTINGSTARTED4"});
}

// The seats' places are fixed, so figures stand at them from the room's
// first frame, before the table is made.
int RummyRoom::GetSeatX(int seat) {
  // A seat other than 0 or 1 has no place at this table and gets 0.
  if (seat < 0 || seat > 1) return 0;
  return RummyDisplay::GetSeatPosition(seat).x;
}

int RummyRoom::GetSeatY(int seat) {
  if (seat < 0 || seat > 1) return 0;
  return RummyDisplay::GetSeatPosition(seat).y;
}

// Null when nobody has the turn, which the block marks with a negative turnCharacter, or when
// there is no shell or state yet.
Character* RummyRoom::GetTurnCharacter() {
  Shell* shell = GetShell();
  if (!shell || !m_pState || m_pState->block.turnCharacter < 0) return nullptr;
  return shell->GetCharacter(m_pState->block.turnCharacter);
}

void RummyRoom::ShowChangedSeats() {
  if (m_pDisplay) m_pDisplay->UpdateScores();
}
