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
#include "shell/settingspage.h"
#include "shell/shell.h"
#include "shell/shelldialogs.h"
#include "shell/util.h"

HeartsRoom* heartsRoom = nullptr;
HeartsState* heartsState = nullptr;
HeartsGame* heartsGame = nullptr;

namespace {

constexpr int TURN_STATE = CardTurnScript::TURN_STATE;
constexpr int MENU_HEARTS = 3103002;
constexpr int MENU_BUTTON_STEP = 54;

// The settings page's groups.
constexpr int GROUP_SORTING = 1;
constexpr int GROUP_PASSING = 2;
constexpr int GROUP_SKILL = 3;
constexpr int GROUP_LEADING = 4;
constexpr int GROUP_OPTIONS_BOX = 10;
constexpr int GROUP_FINISH_EARLY = 11;
constexpr int GROUP_BREAKING_BOX = 12;
constexpr int GROUP_QUEEN_BREAKS = 13;
constexpr int GROUP_FIRST_POINTS = 14;
constexpr int GROUP_JACK = 15;
constexpr int GROUP_HELP = 100;

// Radio 2's items, in the order shown, as passing modes.
constexpr int PASSING_BY_ITEM[3] = {HEARTS_PASSING_ALTERNATE, HEARTS_PASSING_LEFT, HEARTS_PASSING_NEVER};

const SettingsHelpItem kHelp[] = {
    {GROUP_LEADING, 0, 'R', "SID_HEARTS_ROLLOVER1"},  {GROUP_LEADING, 1, 'R', "SID_HEARTS_ROLLOVER2"},
    {GROUP_SORTING, 0, 'R', "SID_HEARTS_ROLLOVER3"},  {GROUP_SORTING, 1, 'R', "SID_HEARTS_ROLLOVER4"},
    {GROUP_PASSING, 0, 'R', "SID_HEARTS_ROLLOVER5"},  {GROUP_PASSING, 1, 'R', "SID_HEARTS_ROLLOVER6"},
    {GROUP_PASSING, 2, 'R', "SID_HEARTS_ROLLOVER7"},  {GROUP_FINISH_EARLY, 0, 'C', "SID_CARD_CLAIMTRICKS"},
    {GROUP_QUEEN_BREAKS, 0, 'C', "SID_HEARTS_ROLLOVER9"}, {GROUP_FIRST_POINTS, 0, 'C', "SID_HEARTS_ROLLOVER10"},
    {GROUP_JACK, 0, 'C', "SID_HEARTS_ROLLOVER14"},     {GROUP_SKILL, 0, 'R', "SID_HEARTS_ROLLOVER11"},
    {GROUP_SKILL, 1, 'R', "SID_HEARTS_ROLLOVER12"},    {GROUP_SKILL, 2, 'R', "SID_HEARTS_ROLLOVER13"},
};

Shell* TheShell() { return GetShell(); }

}  // namespace

// What the game flow asks of the room, the table and the shell.
class HeartsRoomHooks : public HeartsGameHooks {
 public:
  explicit HeartsRoomHooks(HeartsRoom& room) : m_rRoom(room) {}

  void CueTurn(int ticks) override { m_rRoom.CueTurn(ticks); }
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
    if (heartsDisplay)
      heartsDisplay->ShowStandings();
    else
      CueTurn(0);
  }
  void PlayWinAnimation() override { m_rRoom.PlayWinAnimation(m_rRoom.GetScript(), 0, -1); }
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
    if (!shell) {
      CueTurn(ticks);
      return;
    }
    shell->DoLipSyncComplete(LipSyncRequestOf(remark), m_rRoom.GetScript(), ticks, true);
  }
  bool AreRewardsEnabled() override {
    Shell* shell = TheShell();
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
  auto command = [](int hearts) {
    return [hearts] {
      if (heartsDisplay) heartsDisplay->DoCommand(hearts);
    };
  };
  if (RunTrickMenuCommand(commandId, command(HEARTS_COMMAND_REVIEW), command(HEARTS_COMMAND_END_REPLAY))) return;
  Room::MenuCommand(commandId, menuId);
}

bool HeartsRoom::CanSaveGame() { return true; }

bool HeartsRoom::IsGameOver() { return !heartsState || heartsState->IsFreshGame(); }

void HeartsRoom::NewGame(bool) {
  if (!heartsGame) return;
  if (heartsDisplay) {
    heartsDisplay->StopAnimations();
    heartsDisplay->HideDialogs();
  }
  heartsGame->NewGame();
}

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
  heartsGame->RestoreState(buffer, HEARTS_SAVED_STATE_SIZE);
  // The table shows the restored hands at once: the turn that follows
  // draws nothing until the next animation.
  RefreshDisplay();
}

bool HeartsRoom::IsSavedGameSound(const SavedGame& game) {
  return SavedStatePasses(game, HeartsGame::IsSavedStateSound);
}

int HeartsRoom::GetSeatX(int seat) {
  if (!heartsDisplay || !heartsState || seat < 0 || seat >= 4) return 0;
  return HeartsDisplay::GetFigurePosition(seat).x;
}

int HeartsRoom::GetSeatY(int seat) {
  if (!heartsDisplay || !heartsState || seat < 0 || seat >= 4) return 0;
  return HeartsDisplay::GetFigurePosition(seat).y;
}

int HeartsRoom::GetCharacterX(int seat) {
  static constexpr int DX[4] = {76, 88, 88, -24};
  return GetSeatX(seat) + (seat >= 0 && seat < 4 ? DX[seat] : 0);
}

int HeartsRoom::GetCharacterY(int seat) { return GetSeatY(seat) + 88; }

Character* HeartsRoom::GetTurnCharacter() {
  Shell* shell = TheShell();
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
  static const char* const kLeading[] = {"SID_HEARTS_TWOOFCLUBS", "SID_HEARTS_LEFTOFDEALER"};
  static const char* const kSorting[] = {"SID_GENERIC_ASCENDING", "SID_GENERIC_DESCENDING"};
  static const char* const kPassing[] = {"SID_HEARTS_ALTERNATES", "SID_HEARTS_ALWAYSLEFT", "SID_HEARTS_NEVER"};
  static const char* const kSkill[] = {"SID_GENERIC_SKILLBEGINNER", "SID_GENERIC_SKILLINTERMEDIATE",
                                       "SID_GENERIC_SKILLEXPERT"};
  dialog->AddRadioGroupByKey(GROUP_LEADING, GetString("SID_HEARTS_LEADINGCARD"), 12, 78, 243, 2, kLeading, 136);
  dialog->AddRadioGroupByKey(GROUP_SORTING, GetString("SID_HEARTS_CARDSORTING"), 12, 134, 243, 2, kSorting, 136);
  dialog->AddRadioGroupByKey(GROUP_PASSING, GetString("SID_HEARTS_PASSING"), 12, 190, 243, 3, kPassing, -1);
  dialog->AddGroupBox(GROUP_OPTIONS_BOX, GetString("SID_HEARTS_GAMEOPTIONS"), 266, 78, 243, 63);
  dialog->AddCheckBox(GROUP_FINISH_EARLY, GetString("SID_HEARTS_ALLOWFINISHHANDEARLY"), 272, 92);
  dialog->AddCheckBox(GROUP_JACK, GetString("SID_HEARTS_JACKDIAMONDSBONUS"), 272, 112);
  dialog->AddGroupBox(GROUP_BREAKING_BOX, GetString("SID_HEARTS_BREAKING"), 12, 297, 243, 68);
  dialog->AddCheckBox(GROUP_QUEEN_BREAKS, GetString("SID_HEARTS_QUEENBREAKS"), 18, 312);
  dialog->AddCheckBox(GROUP_FIRST_POINTS, GetString("SID_HEARTS_FIRSTPOINTS"), 18, 337);
  dialog->AddRadioGroupByKey(GROUP_SKILL, GetString("SID_GENERIC_SKILLLEVEL"), 266, 155, 243, 3, kSkill, 396);
  dialog->AddHelpBox(GROUP_HELP, 266, 244, 243, 6, new CardOptionsHelpText(kHelp));

  if (heartsState->GetAllowFinishEarly()) dialog->SetChecked(GROUP_FINISH_EARLY);
  if (heartsState->GetJackDiamondsIsBonus()) dialog->SetChecked(GROUP_JACK);
  if (heartsState->GetQueenBreaksHearts()) dialog->SetChecked(GROUP_QUEEN_BREAKS);
  if (heartsState->GetPointsOnFirstTrick()) dialog->SetChecked(GROUP_FIRST_POINTS);
  dialog->SetRadioSelection(GROUP_LEADING, heartsState->GetTwoOfClubsLeads() ? 0 : 1);
  dialog->SetRadioSelection(GROUP_SORTING, heartsState->GetSortAscending() ? 0 : 1);
  int passing = 0;
  switch (heartsState->GetPassingMode()) {
    case HEARTS_PASSING_ALTERNATE: passing = 0; break;
    case HEARTS_PASSING_LEFT: passing = 1; break;
    case HEARTS_PASSING_NEVER: passing = 2; break;
    default: Assert("false", "heartsroom", 392); break;
  }
  dialog->SetRadioSelection(GROUP_PASSING, passing);
  dialog->SetRadioSelection(GROUP_SKILL, std::clamp(heartsState->GetSkillLevel(), 1, 3) - 1);
}

void HeartsRoom::ApplySettingsPage(kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !heartsState) return;
  heartsState->SetAllowFinishEarly(dialog->IsChecked(GROUP_FINISH_EARLY));
  heartsState->SetJackDiamondsIsBonus(dialog->IsChecked(GROUP_JACK));
  heartsState->SetQueenBreaksHearts(dialog->IsChecked(GROUP_QUEEN_BREAKS));
  heartsState->SetPointsOnFirstTrick(dialog->IsChecked(GROUP_FIRST_POINTS));
  heartsState->SetTwoOfClubsLeads(dialog->GetRadioSelection(GROUP_LEADING) == 0);
  heartsState->SetSortAscending(dialog->GetRadioSelection(GROUP_SORTING) == 0);
  const int passing = dialog->GetRadioSelection(GROUP_PASSING);
  if (passing >= 0 && passing < 3)
    heartsState->SetPassingMode(PASSING_BY_ITEM[passing]);
  else
    Assert("false", "heartsroom", 423);
  const int skill = dialog->GetRadioSelection(GROUP_SKILL);
  if (skill >= 0 && skill < 3) heartsState->SetSkillLevel(skill + 1);
  if (!IsScriptBusy()) RefreshDisplay();
}

bool HeartsRoom::SettingsNeedRestart(kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !heartsState) return false;
  if (!heartsState->m_oRecord.firstHandPending) {
    const int passing = dialog->GetRadioSelection(GROUP_PASSING);
    if (passing < 0 || passing >= 3) {
      Assert("false", "heartsroom", 451);
    } else if (PASSING_BY_ITEM[passing] != heartsState->GetPassingMode()) {
      return true;
    }
  }
  if (IsGameOver() || heartsState->IsGameFinished()) return false;
  return dialog->IsChecked(GROUP_QUEEN_BREAKS) != heartsState->GetQueenBreaksHearts() ||
         dialog->IsChecked(GROUP_FIRST_POINTS) != heartsState->GetPointsOnFirstTrick() ||
         (dialog->GetRadioSelection(GROUP_LEADING) == 0) != heartsState->GetTwoOfClubsLeads() ||
         dialog->IsChecked(GROUP_JACK) != heartsState->GetJackDiamondsIsBonus();
}

bool HeartsRoom::OptionRestartsGame(int row) {
  if (row < 0 || !heartsState) return false;
  if (row >= 4 && row <= 6) return !heartsState->m_oRecord.firstHandPending;
  if (IsGameOver()) return false;
  return row == 0 || row == 1 || (row >= 8 && row <= 10);
}
