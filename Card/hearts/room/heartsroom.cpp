/*
 * Joins the Hearts rules, computer players, turn flow and table display into one room of the
 * shell. Init builds the parts in order of dependence and publishes them through global pointers,
 * which the destructor clears. The turn script steps the game, and the game's requests come back
 * through HeartsRoomHooks, which passes them to the room, the display or the shell. Settings go
 * through a table of options built on the live state, used both to fill the page and to apply it.
 * Saving and restoring are handed to HeartsGame, with a check of the bytes before a restore
 * touches the table.
 */
#include "Card/hearts/room/heartsroom.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "Card/cardrestore.h"
#include "Card/cardtricktable.h"
#include "Card/hearts/heartsai.h"
#include "Card/hearts/heartsstate.h"
#include "Card/hearts/room/heartsdisplay.h"
#include "Card/hearts/room/heartsgame.h"
#include "Card/hearts/room/heartsroominterface.h"
#include "Card/hearts/room/heartsshellhooks.h"
#include "host/host.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/recordstream.h"
#include "kivlib/platform/services.h"
#include "shell/character.h"
#include "shell/gamesaver.h"
#include "shell/settingsdialog.h"
#include "shell/optionspage.h"
#include "shell/settingspage.h"
#include "shell/shell.h"
#include "shell/shelldialogs.h"
#include "shell/util.h"

// These pointers own nothing: the state and the game belong to the room's unique_ptr members. They
// are null before Init and after the room is gone, which is why the methods below test them before
// use.
HeartsRoom* heartsRoom = nullptr;
HeartsState* heartsState = nullptr;
HeartsGame* heartsGame = nullptr;

namespace {

// The script state that takes the next turn; SetNextStateTurn points the script at it without
// cueing it.
constexpr int TURN_STATE = CardTurnScript::TURN_STATE;
constexpr int MENU_HEARTS = 3103002;
constexpr int MENU_BUTTON_STEP = 54;

// The settings page's groups.
constexpr int GROUP_SORTING = 1;
constexpr int GROUP_PASSING = 2;
constexpr int GROUP_SKILL = 3;
constexpr int GROUP_LEADING = 4;
// The two boxes are frames only: they have an entry on the page but no getter or setter, and no
// help entry.
constexpr int GROUP_OPTIONS_BOX = 10;
constexpr int GROUP_FINISH_EARLY = 11;
constexpr int GROUP_BREAKING_BOX = 12;
constexpr int GROUP_QUEEN_BREAKS = 13;
constexpr int GROUP_FIRST_POINTS = 14;
constexpr int GROUP_JACK = 15;
// The group numbers tie together the page entries, the help list and the lookups in
// SettingsNeedRestart, so a number changed or reused must fit all three.
constexpr int GROUP_HELP = 100;

// Radio 2's items, in the order shown, as passing modes.
constexpr int PASSING_BY_ITEM[3] = {HEARTS_PASSING_ALTERNATE, HEARTS_PASSING_LEFT, HEARTS_PASSING_NEVER};

Shell* TheShell() { return GetShell(); }

// The options page: the lead, sorting, passing, the game options, breaking
// and the skill level.
OptionsPage OptionsPageOf(HeartsState& state) {
  // Builds the entry of an on/off option from a getter and setter of the state. The member
  // pointers are captured by value because they are parameters of this lambda; the state is
  // captured by reference, so a page must not outlive it.
  const auto check = [&state](int group, const char* key, int x, int y, bool (HeartsState::*get)(),
                              void (HeartsState::*set)(bool)) {
    return OptionsPageGroup{'C', group, key, x, y, 0, 0, {}, -1, [&state, get] { return (state.*get)() ? 1 : 0; },
                            [&state, set](int on) { (state.*set)(on != 0); }};
  };
  // Each radio getter turns the state into the index of the selected item and its setter turns the
  // index back. For the lead and the sorting the first item stands for true, so index 0 maps to
  // true and 1 to false.
  return {{{'R', GROUP_LEADING, "SID_HEARTS_LEADINGCARD", 12, 78, 243, 0,
            {"SID_HEARTS_TWOOFCLUBS", "SID_HEARTS_LEFTOFDEALER"}, 136,
            [&state] { return state.GetTwoOfClubsLeads() ? 0 : 1; },
            [&state](int lead) { state.SetTwoOfClubsLeads(lead == 0); }},
           {'R', GROUP_SORTING, "SID_HEARTS_CARDSORTING", 12, 134, 243, 0,
            {"SID_GENERIC_ASCENDING", "SID_GENERIC_DESCENDING"}, 136,
            [&state] { return state.GetSortAscending() ? 0 : 1; },
            [&state](int sorting) { state.SetSortAscending(sorting == 0); }},
           {'R', GROUP_PASSING, "SID_HEARTS_PASSING", 12, 190, 243, 0,
            {"SID_HEARTS_ALTERNATES", "SID_HEARTS_ALWAYSLEFT", "SID_HEARTS_NEVER"}, -1,
            [&state] {
              // The inverse of PASSING_BY_ITEM, which the setter and SettingsNeedRestart use. A
              // reordered list of items needs both changed together, or the page would show one
              // mode and store another.
              switch (state.GetPassingMode()) {
                case HEARTS_PASSING_ALTERNATE: return 0;
                case HEARTS_PASSING_LEFT: return 1;
                case HEARTS_PASSING_NEVER: return 2;
                default: Assert("false", "heartsroom", 392); return 0;
              }
            },
            [&state](int passing) {
              if (passing >= 0 && passing < 3)
                state.SetPassingMode(PASSING_BY_ITEM[passing]);
              else
                Assert("false", "heartsroom", 423);
            }},
           {'B', GROUP_OPTIONS_BOX, "SID_HEARTS_GAMEOPTIONS", 266, 78, 243, 63},
           check(GROUP_FINISH_EARLY, "SID_HEARTS_ALLOWFINISHHANDEARLY", 272, 92, &HeartsState::GetAllowFinishEarly,
                 &HeartsState::SetAllowFinishEarly),
           check(GROUP_JACK, "SID_HEARTS_JACKDIAMONDSBONUS", 272, 112, &HeartsState::GetJackDiamondsIsBonus,
                 &HeartsState::SetJackDiamondsIsBonus),
           {'B', GROUP_BREAKING_BOX, "SID_HEARTS_BREAKING", 12, 297, 243, 68},
           check(GROUP_QUEEN_BREAKS, "SID_HEARTS_QUEENBREAKS", 18, 312, &HeartsState::GetQueenBreaksHearts,
                 &HeartsState::SetQueenBreaksHearts),
           check(GROUP_FIRST_POINTS, "SID_HEARTS_FIRSTPOINTS", 18, 337, &HeartsState::GetPointsOnFirstTrick,
                 &HeartsState::SetPointsOnFirstTrick),
           {'R', GROUP_SKILL, "SID_GENERIC_SKILLLEVEL", 266, 155, 243, 0,
            {"SID_GENERIC_SKILLBEGINNER", "SID_GENERIC_SKILLINTERMEDIATE", "SID_GENERIC_SKILLEXPERT"}, 396,
            [&state] { return std::clamp(state.GetSkillLevel(), 1, 3) - 1; },
            [&state](int skill) {
              // Items count from 0 and levels from 1: the third item, 2, stores level 3, and level
              // 3 is shown as item 2. The getter clamps first, so a stored 0 still selects the
              // first item.
              if (skill >= 0 && skill < 3) state.SetSkillLevel(skill + 1);
            }}},
          "SID_HEARTS_ROLLOVER",
          {{GROUP_LEADING, 1},
           {GROUP_SORTING, 3},
           {GROUP_PASSING, 5},
           {GROUP_FINISH_EARLY, 0, "SID_CARD_CLAIMTRICKS"},
           {GROUP_QUEEN_BREAKS, 9},
           {GROUP_FIRST_POINTS, 10},
           {GROUP_JACK, 14},
           {GROUP_SKILL, 11}},
          GROUP_HELP};
}

}  // namespace

// What the game flow asks of the room, the table and the shell.
class HeartsRoomHooks : public HeartsGameHooks {
 public:
  explicit HeartsRoomHooks(HeartsRoom& room) : m_rRoom(room) {}

  void CueTurn(int ticks) override { m_rRoom.CueTurn(ticks); }
  // Only names the state the script goes to next; nothing is cued here, so something else has to
  // wake the script.
  void SetNextStateTurn() override {
    if (kivScript* script = m_rRoom.GetScript()) script->SetNextState(TURN_STATE);
  }
  void RunDealScript() override { m_rRoom.RunTurnScript(new HeartsDealScript); }
  void RunPassScript() override { m_rRoom.RunTurnScript(new HeartsPassScript); }
  void RunPlayCardScript(int seat, CardCode card) override {
    m_rRoom.RunTurnScript(new HeartsPlayCardScript(seat, card));
  }
  void RunSweepScript(int winner) override { m_rRoom.RunTurnScript(new HeartsSweepCardsScript(winner)); }
  void Refresh() override {
    if (heartsDisplay) heartsDisplay->Refresh();
  }
  void ShowPassPanel() override {
    if (heartsDisplay) heartsDisplay->ShowPassPanel();
  }
  void ShowStandings() override {
    // The flow waits for the turn that closing the standings would cue. With no display there is
    // nothing to close, so the turn is cued at once and the game does not stall.
    if (heartsDisplay)
      heartsDisplay->ShowStandings();
    else
      CueTurn(0);
  }
  void PlayWinAnimation() override { m_rRoom.PlayWinAnimation(m_rRoom.GetScript(), 0, -1); }
  void LoadTutorialTopics() override { m_rRoom.LoadLessonPanel(); }
  int GetGameSpeed(int kind) override {
    Shell* shell = TheShell();
    return shell ? shell->GetGameSpeed(kind) : 0;
  }
  bool AskYesNo(const char* textSid, const char* captionSid) override {
    return ShowMessageBox(GetString(textSid), GetString(captionSid), host::MBS_YESNO) == host::IDR_YES;
  }
  void ShowMessage(const char* text, const char* captionSid) override {
    ShowMessageBox(text, GetString(captionSid), host::MBS_OK);
  }
  void Speak(const CardRemark& remark, int ticks) override {
    Shell* shell = TheShell();
    // Without a shell nobody speaks, but the turn must still come after the same ticks, since Step
    // has already returned and waits to be called again.
    if (!shell) {
      CueTurn(ticks);
      return;
    }
    shell->DoLipSyncComplete(LipSyncRequestOf(remark), m_rRoom.GetScript(), ticks, true);
  }
  bool AreRewardsEnabled() override {
    Shell* shell = TheShell();
    // Without a shell this gives false, unlike the default of the base class.
    return shell && shell->AreRewardsEnabled();
  }
  void GiveReward(int seat, int32_t trigger) override {
    if (Shell* shell = TheShell()) shell->GiveReward(seat, trigger);
  }
  void SaveUser() override {
    if (Shell* shell = TheShell()) shell->SaveUser();
  }
  void SetShowingStandings(bool on) override { m_rRoom.SetShowingStandings(on); }

 private:
  HeartsRoom& m_rRoom;
};

// The room announces itself here, but its parts exist only from Init on. The other pointers are
// set to null so that calls in between find no game.
HeartsRoom::HeartsRoom() : CardGameRoom({HEARTS_GAME_NUMBER, HEARTS_GAME_ID}) {
  heartsRoom = this;
  heartsState = nullptr;
  heartsGame = nullptr;
  heartsAI = nullptr;
  heartsDisplay = nullptr;
}

HeartsRoom::~HeartsRoom() {
  heartsRoom = nullptr;
  // The room script steps the game: it goes first. The parts go with the
  // room, the singletons naming them cleared before.
  SetScript(nullptr);
  heartsState = nullptr;
  heartsGame = nullptr;
  heartsAI = nullptr;
  heartsDisplay = nullptr;
}

// The order matters. The AI takes references to the state and the hooks, and the game takes
// references to all of them, so each must exist first. The state is reset before anything is built
// on it. The display is ready before the turn script starts, and the new game comes last, when
// everything it may call on is in place.
void HeartsRoom::Init() {
  CardRoom::Init();
  m_pHooks = std::make_unique<ShellHeartsHooks>();
  m_pRoomHooks = std::make_unique<HeartsRoomHooks>(*this);
  m_pState = std::make_unique<HeartsState>(*m_pHooks, GetRandom());
  heartsState = m_pState.get();
  heartsState->Reset();
  m_pAI = std::make_unique<HeartsAI>(*heartsState, *m_pHooks, GetRandom());
  heartsAI = m_pAI.get();
  m_pGame = std::make_unique<HeartsGame>(*heartsState, *heartsAI, *m_pHooks, *m_pRoomHooks, GetRandom());
  heartsGame = m_pGame.get();
  heartsGame->LoadTutorialTopics();
  m_pDisplay = std::make_unique<HeartsDisplay>();
  heartsDisplay = m_pDisplay.get();
  heartsDisplay->Init();
  StartTurnScript();
  SetPicture(DEFAULT_TABLE_PICTURE);
  OpenGettingStartedDialog(false, true);
  heartsGame->NewGame();
}

// The getting-started dialog's column: how a hand goes, in three tips.
void HeartsRoom::FillGettingStarted(kivDialogBox* dialog) {
  // The shell hands over a plain dialog box; one of another type is left as it is.
  auto* gettingStarted = dynamic_cast<GettingStartedDialog*>(dialog);
  if (!gettingStarted) return;
  gettingStarted->SetTitle(GetString("SID_GENERIC_PLAYINGTHEGAME"));
  static const char* const kEntries[] = {"SID_HEARTS_GETTINGSTARTED1", "SID_HEARTS_GETTINGSTARTED2",
                                         "SID_HEARTS_GETTINGSTARTED3"};
  for (int i = 0; i < static_cast<int>(std::size(kEntries)); ++i)
    gettingStarted->AddEntry(GetPlatformString(kEntries[i]), i, 4);
}

void HeartsRoom::ButtonClicked(int id) {
  if (heartsDisplay) heartsDisplay->DoCommand(id);
}

bool HeartsRoom::MenuBarCreated() { return InsertGameMenu(MENU_HEARTS, MENU_BUTTON_STEP); }

void HeartsRoom::MenuCommand(int commandId, int menuId) {
  // Wraps a table command as an action for later. The display is tested when the action runs, not
  // when it is made, as it may be gone by then.
  auto command = [](int hearts) {
    return [hearts] {
      if (heartsDisplay) heartsDisplay->DoCommand(hearts);
    };
  };
  // The first action opens the trick review, the second ends a replay. A command that is neither
  // goes on to the general room menu.
  if (RunTrickMenuCommand(commandId, command(HEARTS_COMMAND_REVIEW), command(HEARTS_COMMAND_END_REPLAY))) return;
  Room::MenuCommand(commandId, menuId);
}

bool HeartsRoom::CanSaveGame() { return true; }

// True without a state or while the state counts as a fresh game. A game played to its end is a
// separate question, which SettingsNeedRestart asks with IsGameFinished.
bool HeartsRoom::IsGameOver() { return !heartsState || heartsState->IsFreshGame(); }

void HeartsRoom::NewGame(bool) {
  if (!heartsGame) return;
  // Animations end by doing their part of the game, such as FinishPlay, so they are stopped before
  // the record is replaced. Otherwise one could finish on the new game. The parameter is ignored.
  if (heartsDisplay) {
    heartsDisplay->StopAnimations();
    heartsDisplay->HideDialogs();
  }
  heartsGame->NewGame();
}

// Two records long: the live one and the hand as it started. The buffer given to SaveState must
// hold this many bytes.
int HeartsRoom::GetSaveStateSize() { return static_cast<int>(HEARTS_SAVED_STATE_SIZE); }

void HeartsRoom::SaveState(uint8_t* buffer) {
  if (heartsGame && buffer) heartsGame->SaveState(buffer);
}

void HeartsRoom::RestoreState(const uint8_t* buffer) {
  // A damaged game is refused before anything moves: the game under way
  // goes on as it was.
  if (!heartsGame || !RestoredStatePasses(buffer, HEARTS_SAVED_STATE_SIZE, HeartsGame::IsSavedStateSound,
                                          "SID_HEARTS_HEARTS", "SID_HEARTS_RESTOREDAMAGED"))
    return;
  if (heartsDisplay) {
    heartsDisplay->StopAnimations();
    heartsDisplay->HideDialogs();
  }
  // The same soundness check has passed above, so the result is not looked at. This call also cues
  // the turn, so the play goes on from the restored record.
  heartsGame->RestoreState(buffer, HEARTS_SAVED_STATE_SIZE);
  // The table shows the restored hands at once: the turn that follows
  // draws nothing until the next animation.
  RefreshDisplay();
}

bool HeartsRoom::IsSavedGameSound(const SavedGame& game) {
  return SavedStatePasses(game, HeartsGame::IsSavedStateSound);
}

int HeartsRoom::GetSeatX(int seat) {
  // Without a display or state, or for a seat outside 0 to 3, the position is 0 instead of a read
  // with a bad index.
  if (!heartsDisplay || !heartsState || seat < 0 || seat >= 4) return 0;
  return HeartsDisplay::GetFigurePosition(seat).x;
}

int HeartsRoom::GetSeatY(int seat) {
  if (!heartsDisplay || !heartsState || seat < 0 || seat >= 4) return 0;
  return HeartsDisplay::GetFigurePosition(seat).y;
}

int HeartsRoom::GetCharacterX(int seat) {
  // Horizontal offset of the character from the seat's figure position, by seat. East's is
  // negative, so the character stands 24 to the left of that point; the others stand 76 or 88 to
  // the right. A bad seat adds nothing to GetSeatX's 0.
  static constexpr int DX[4] = {76, 88, 88, -24};
  return GetSeatX(seat) + (seat >= 0 && seat < 4 ? DX[seat] : 0);
}

int HeartsRoom::GetCharacterY(int seat) { return GetSeatY(seat) + 88; }

Character* HeartsRoom::GetTurnCharacter() {
  Shell* shell = TheShell();
  // While a script is busy no seat counts as being on turn, so the answer is null even if the
  // record names a current player. A negative seat, meaning nobody, gives null too.
  if (!heartsState || !shell || IsScriptBusy()) return nullptr;
  const int seat = heartsState->GetCurrentPlayer();
  return seat < 0 ? nullptr : shell->GetCharacter(seat);
}

void HeartsRoom::ShowChangedSeats() {
  if (heartsDisplay) heartsDisplay->Refresh();
}

// ---------------------------------------------------------------------------
// The settings page.

void HeartsRoom::BuildSettingsPage(kivFeature*, kivFeature*, kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !heartsState) return;
  // The page is only needed while the dialog is filled; ApplySettingsPage makes it anew from the
  // same table, so the group numbers agree.
  const OptionsPage page = OptionsPageOf(*heartsState);
  page.Build(dialog, page.MakeHelpText<CardOptionsHelpText>());
}

void HeartsRoom::ApplySettingsPage(kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !heartsState) return;
  OptionsPageOf(*heartsState).Apply(dialog);
  // With a script busy the table is not redrawn here, so an animation under way is not disturbed;
  // the new settings are in the state either way.
  if (!IsScriptBusy()) RefreshDisplay();
}

// Compares the dialog with the settings in force, so it has to run before ApplySettingsPage:
// afterwards both sides would be equal and the answer always false. Sorting, finishing early and
// the skill level are not compared, so changing them never calls for a restart.
bool HeartsRoom::SettingsNeedRestart(kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !heartsState) return false;
  // Passing is judged apart from the other rules: it counts as soon as the first hand is no longer
  // pending, even when the game is over, and is free to change before that.
  if (!heartsState->m_oRecord.firstHandPending) {
    const int passing = dialog->GetRadioSelection(GROUP_PASSING);
    if (passing < 0 || passing >= 3) {
      Assert("false", "heartsroom", 451);
    } else if (PASSING_BY_ITEM[passing] != heartsState->GetPassingMode()) {
      return true;
    }
  }
  // The remaining rules matter only to a game under way, so a fresh or finished one lets them
  // change without a restart.
  if (IsGameOver() || heartsState->IsGameFinished()) return false;
  return dialog->IsChecked(GROUP_QUEEN_BREAKS) != heartsState->GetQueenBreaksHearts() ||
         dialog->IsChecked(GROUP_FIRST_POINTS) != heartsState->GetPointsOnFirstTrick() ||
         (dialog->GetRadioSelection(GROUP_LEADING) == 0) != heartsState->GetTwoOfClubsLeads() ||
         dialog->IsChecked(GROUP_JACK) != heartsState->GetJackDiamondsIsBonus();
}

// The rows match the page's items counted in table order without the boxes: 0 and 1 are the lead,
// 2 and 3 sorting, 4 to 6 passing, 7 finishing early, 8 to 10 the jack, the queen and first-trick
// points, and from 11 the skill level. An item added to the page shifts these numbers.
bool HeartsRoom::OptionRestartsGame(int row) {
  if (row < 0 || !heartsState) return false;
  // Tested before IsGameOver because passing depends only on the first hand, as in
  // SettingsNeedRestart.
  if (row >= 4 && row <= 6) return !heartsState->m_oRecord.firstHandPending;
  if (IsGameOver()) return false;
  return row == 0 || row == 1 || (row >= 8 && row <= 10);
}
