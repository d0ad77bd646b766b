/*
 * Runs a Pitch table as a room of the shell: it builds the rules state, the computer player, the
 * game and the display, and links them to the shell's menus, options, saved games and seats.
 * Button and menu choices go to the display's OnChoice, while turn steps go to the game's DoTurn.
 * Changes from outside, such as a restored game or new seats, are followed by CueTurn so that play
 * goes on from the state as it then stands. Init has to run before there is a game; the handlers
 * test their pointers because calls may come without one.
 */
#include "Card/pitch/room/pitchroom.h"

#include <algorithm>

#include "Card/cardrestore.h"
#include "Card/cardtricktable.h"
#include "Card/pitch/pitchai.h"
#include "Card/pitch/pitchgame.h"
#include "Card/pitch/pitchstate.h"
#include "Card/pitch/room/pitchdisplay.h"
#include "Card/pitch/room/pitchroominterface.h"
#include "Card/pitch/room/pitchshellhooks.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordstream.h"
#include "shell/gamesaver.h"
#include "shell/gettingstarteddialog.h"
#include "shell/roommenus.h"
#include "shell/settingsdialog.h"
#include "shell/optionspage.h"
#include "shell/settingspage.h"
#include "shell/shell.h"
#include "shell/util.h"

PitchRoom* pitchRoom = nullptr;

namespace {

constexpr int TURN_STATE = CardTurnScript::TURN_STATE;

// The options page: the card order, the skill and the winning score, and
// the help box.
constexpr int GROUP_SORTING = 1;
constexpr int GROUP_SKILL = 2;
constexpr int GROUP_WINNING = 3;
constexpr int GROUP_HELP = 100;
// The rows of the winning score's buttons.
constexpr int FIRST_WINNING_ROW = 5;
// Indexed by the radio choice, so the order must match the button labels 7, 11 and 21 and the
// reverse mapping in OptionsPageOf.
constexpr int kWinningScores[3] = {7, 11, 21};

// The figure's place beside its seat's corner.
constexpr int CHARACTER_DX[PITCH_NUM_PLAYERS] = {0, 12, 13, -101};

// A choice outside 0 to 2 gives 11, so callers that must tell "nothing chosen" from 11 have to
// check the range first.
int WinningScoreOfChoice(int choice) { return choice >= 0 && choice < 3 ? kWinningScores[choice] : 11; }

// The options page: the card order, the skill and the winning score, kept
// in the settings the room writes back.
OptionsPage OptionsPageOf(ShellPitchHooks& hooks) {
  // The page's functions keep references to the hooks and to these settings, so the page must not
  // outlive them, and what it applies lands directly in the room's settings.
  PitchSettings& settings = hooks.GetSettings();
  // The sorting buttons run opposite to the stored option: option 1 selects button 0, ascending,
  // and option 0 selects button 1, descending. Both functions make the same swap. The skill is
  // stored one above its button, so buttons 0 to 2 stand for levels 1 to 3.
  return {{{'R', GROUP_SORTING, "SID_PITCH_CARDSORTING", 12, 78, 243, 0,
            {"SID_GENERIC_ASCENDING", "SID_GENERIC_DESCENDING"}, 136,
            [&hooks] { return 1 - GetPitchSortOption(hooks); },
            [&settings](int sorting) { settings.sortOption = sorting == 0 ? 1 : 0; }},
           {'R', GROUP_SKILL, "SID_GENERIC_SKILLLEVEL", 266, 78, 243, 0,
            {"SID_GENERIC_SKILLBEGINNER", "SID_GENERIC_SKILLINTERMEDIATE", "SID_GENERIC_SKILLEXPERT"}, -1,
            [&hooks] { return GetPitchSkillLevel(hooks) - 1; },
            [&settings](int skill) {
              // A choice outside the three buttons leaves the stored skill as it was.
              if (skill >= 0 && skill < 3) settings.skill = skill + 1;
            }},
           {'N', GROUP_WINNING, "SID_PITCH_WINNINGSCORE", 12, 157, 243, 0, {"7", "11", "21"}, -1,
            [&hooks] {
              // The reverse of kWinningScores: 11 gives button 1, 21 gives button 2, and any other
              // score gives button 0.
              const int winning = GetPitchWinningScore(hooks);
              return winning == 11 ? 1 : winning == 21 ? 2 : 0;
            },
            [&settings](int winning) {
              if (winning >= 0 && winning < 3)
                settings.winningScore = static_cast<uint8_t>(WinningScoreOfChoice(winning));
            }}},
          "SID_PITCH_ROLLOVER",
          {{GROUP_SORTING, 1}, {GROUP_SKILL, 3}, {GROUP_WINNING, 6}},
          GROUP_HELP};
}

}  // namespace

// The help in the options page's help box, with the restart note on the
// winning score's buttons while a game is under way.
class PitchSettingsHelpText : public CardOptionsHelpText {
 public:
  using CardOptionsHelpText::CardOptionsHelpText;
};

// The global is set here, but the state, game and display stay empty until Init.
PitchRoom::PitchRoom() : CardGameRoom({PITCH_GAME_INDEX, PITCH_GAME_ID, PITCH_MENU_ID}) { pitchRoom = this; }

PitchRoom::~PitchRoom() {
  // The room script and its moves reach the table: they go first.
  SetScript(nullptr);
  // Taken down in the reverse order of Init, because the display refers to the state and the game,
  // and the game to the AI and the state. The hooks, which the state was built on, go later with
  // the room's members.
  m_pDisplay.reset();
  m_pGame.reset();
  m_pAI.reset();
  m_pState.reset();
  // Another room may have put itself in the global since, and its pointer must survive.
  if (pitchRoom == this) pitchRoom = nullptr;
}

void PitchRoom::Init() {
  CardRoom::Init();
  // Each object takes references to those made before it, so this order is fixed: hooks, state,
  // AI, game, display.
  m_pHooks = std::make_unique<ShellPitchHooks>(*this);
  m_pState = std::make_unique<PitchState>(*m_pHooks, GetRandom());
  m_pState->Init();
  m_pAI = std::make_unique<PitchAI>(*m_pState, *m_pHooks, GetRandom());
  m_pGame = std::make_unique<PitchGame>(*m_pState, *m_pAI, *m_pHooks, GetRandom());
  m_pGame->ReadOptions();
  m_pDisplay = std::make_unique<PitchDisplay>(*this, *m_pState, *m_pGame);
  m_pDisplay->Init();
  SetScript(new PitchRoomScript);
  if (kivScript* script = GetScript()) script->CancelCue();
  OpenGettingStartedDialog(false, true);
  // Comes last because the game needs the state, display and script in place.
  m_pGame->StartGame();
}

void PitchRoom::TakeTurnStep() {
  if (m_pGame) m_pGame->DoTurn();
}

void PitchRoom::ButtonClicked(int id) {
  if (m_pDisplay) m_pDisplay->OnChoice(id);
}

void PitchRoom::MenuCommand(int commandId, int menuId) {
  // Wraps a button id as a deferred call, so a menu command takes the same path as the table's
  // button. The display is tested when the call is made, not when it is wrapped.
  auto choice = [this](int id) {
    return [this, id] {
      if (m_pDisplay) m_pDisplay->OnChoice(id);
    };
  };
  if (RunTrickMenuCommand(commandId, choice(PITCH_BUTTON_REVIEW), choice(PITCH_BUTTON_END_REPLAY))) return;
  Room::MenuCommand(commandId, menuId);
}

// A room without a state counts as over, and so does a game still at its start; in both cases
// changing the winning score calls for no restart.
bool PitchRoom::IsGameOver() { return !m_pState || m_pState->IsAtGameStart(); }

void PitchRoom::NewGame(bool) {
  if (!m_pGame) return;
  // Movements of the old game are stopped before the new one starts to change the state.
  if (m_pDisplay) m_pDisplay->StopAnimations();
  m_pGame->StartGame();
}

// --- The saved game ------------------------------------------------------------------

void PitchRoom::SyncState(RecordStream& stream) {
  if (m_pState) m_pState->Sync(stream);
}

int PitchRoom::GetSaveStateSize() { return PITCH_SAVE_SIZE; }

void PitchRoom::RestoreState(const uint8_t* buffer) {
  if (!m_pState || !m_pHooks) return;
  // The record is read into a scratch state first, so a buffer that fails to read leaves the game
  // in progress untouched.
  PitchState check(*m_pHooks, GetRandom());
  if (!ReadRestoredRecord(buffer, PITCH_SAVE_SIZE, check, "SID_PITCH_PITCH")) return;
  if (m_pDisplay) {
    m_pDisplay->StopAnimations();
    m_pDisplay->CloseBidDialog();
  }
  // The two records are copied into the existing state instead of replacing the object, because
  // the AI, game and display hold references to it.
  m_pState->live = check.live;
  m_pState->handStart = check.handStart;
  CueTurn(0);
}

bool PitchRoom::IsSavedGameSound(const SavedGame& game) {
  if (!m_pHooks) return false;
  // The trial read goes into a temporary state, so checking a saved game does not disturb the one
  // being played.
  return SavedStateReads(game, PitchState(*m_pHooks, GetRandom()));
}

// --- The options page ----------------------------------------------------------------

void PitchRoom::BuildSettingsPage(kivFeature*, kivFeature*, kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !m_pHooks) return;
  const OptionsPage page = OptionsPageOf(*m_pHooks);
  page.Build(dialog, page.MakeHelpText<PitchSettingsHelpText>());
}

void PitchRoom::ApplySettingsPage(kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !m_pHooks) return;
  ShellPitchHooks& hooks = *m_pHooks;
  const OptionsPage page = OptionsPageOf(hooks);
  // The page's writes go into the settings as read for it, written back whole.
  PitchSettings& settings = hooks.GetSettings();
  // Apply must come before the write: it changes the same settings object that is then stored.
  page.Apply(dialog);
  WriteGameSettingsRecord(settings, hooks.GetUserSettings(), PITCH_SETTINGS_SIZE);
  // While the script is busy only the plaques are redrawn; the full redraw is left to the idle
  // case.
  if (IsScriptBusy()) {
    if (m_pDisplay) m_pDisplay->RefreshPlaques();
  } else {
    RefreshDisplay();
  }
}

bool PitchRoom::SettingsNeedRestart(kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !m_pHooks || IsGameOver()) return false;
  const int choice = dialog->GetRadioSelection(GROUP_WINNING);
  // The range test matters because WinningScoreOfChoice turns a missing choice into 11: in a game
  // to 7, a choice of -1 would otherwise look like a change. With 11 in force, button 2 gives 21
  // and asks for a restart, while button 1 does not.
  return choice >= 0 && choice < 3 && WinningScoreOfChoice(choice) != GetPitchWinningScore(*m_pHooks);
}

// Rows count from 0 across the groups: two for sorting (0 and 1), three for skill (2 to 4), then
// the winning scores from 5.
bool PitchRoom::OptionRestartsGame(int row) { return row >= FIRST_WINNING_ROW && !IsGameOver(); }

// --- Seats and the turn -----------------------------------------------------------------

void PitchRoom::OnSeatsChanged(bool restart, int) {
  if (restart) {
    NewGame(true);
    return;
  }
  if (m_pDisplay) m_pDisplay->RefreshPlaques();
  // A busy script is left to carry on; an idle one is cued so that the turn is taken up with the
  // new seating.
  if (!IsScriptBusy()) CueTurn(0);
}

void PitchRoom::FillGettingStarted(kivDialogBox* dialog) {
  GettingStartedDialog::FillPlayingTheGame(dialog, {"SID_PITCH_GETTINGSTARTED1", "SID_PITCH_GETTINGSTARTED2"});
}

int PitchRoom::GetSeatX(int seat) {
  // Gives 0 for a bad seat and also before Init has made the state and display.
  if (!PitchState::IsSeat(seat) || !m_pState || !m_pDisplay) return 0;
  return PitchDisplay::GetSeatPosition(seat).x;
}

int PitchRoom::GetSeatY(int seat) {
  if (!PitchState::IsSeat(seat) || !m_pState || !m_pDisplay) return 0;
  return PitchDisplay::GetSeatPosition(seat).y;
}

int PitchRoom::GetCharacterX(int seat) {
  // Seat 3's figure stands to the left of its corner: 76 - 101 puts it 25 to the left, while seat
  // 1's lies 76 + 12 = 88 to the right.
  return GetSeatX(seat) + 76 + (PitchState::IsSeat(seat) ? CHARACTER_DX[seat] : 0);
}

int PitchRoom::GetCharacterY(int seat) { return GetSeatY(seat) + (seat == 2 ? 79 : 81); }

bool PitchRoom::CanFinishHandEarly() {
  if (!m_pState) return false;
  // True only at the start of a game, with seat 3 dealing, seat 0's hand still full and its bid
  // still -1.
  return IsGameOver() && m_pState->GetHandSize(0) == PITCH_HAND_SIZE && m_pState->GetDealer() == 3 &&
         m_pState->GetBid(0) == -1;
}

Character* PitchRoom::GetTurnCharacter() {
  Shell* shell = GetShell();
  // Nobody is reported as on turn while the script is busy, even if the state already names a
  // seat.
  if (!shell || !m_pState || IsScriptBusy()) return nullptr;
  const int seat = m_pState->live.m_nTurnSeat;
  return PitchState::IsSeat(seat) ? shell->GetCharacter(seat) : nullptr;
}
