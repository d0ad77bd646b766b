/*
 * Runs a Skat game as a room of the shell: it builds the rules state, computer player, game flow,
 * display and animation table, and tears them down again. The room's turn script calls
 * TakeTurnStep to advance the flow, animations come back through RunScript as children of that
 * script, and OpenDialog puts the person's questions on the table. m_eDialog records the open
 * question, and IsShowingStandings marks a replay. Paths that replace the hand (new game, replay,
 * restore) stop the room script before touching the state, since a running animation belongs to
 * the old hand. The options page edits the settings held by the hooks, which NewGame reloads
 * before it deals.
 */
#include "Card/skat/room/skatroom.h"

#include <algorithm>

#include "Card/cardrestore.h"
#include "Card/cardroomscript.h"
#include "Card/cardtricktable.h"
#include "Card/skat/room/skatdisplay.h"
#include "Card/skat/room/skatroominterface.h"
#include "Card/skat/room/skatroomtable.h"
#include "Card/skat/room/skatshellhooks.h"
#include "Card/skat/skatai.h"
#include "Card/skat/skatstate.h"
#include "host/host.h"
#include "kivlib/kivcheckbox.h"
#include "kivlib/kivtab.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/recordstream.h"
#include "kivlib/platform/services.h"
#include "shell/allcomputermode.h"
#include "shell/gamesaver.h"
#include "shell/gettingstarteddialog.h"
#include "shell/settingsdialog.h"
#include "shell/settingspage.h"
#include "shell/shell.h"
#include "shell/util.h"

SkatRoom* skatRoom = nullptr;

namespace {

constexpr int BUTTON_SCHENKEN = 100;
constexpr int BUTTON_KONTRA = 101;
constexpr int BUTTON_REVIEW = 102;

// The options page's groups.
enum {
  // These numbers are the dialog's control groups. Control ids are derived from them, and radio
  // buttons also use group * 100 + 51, so each value must stay unique on the page.
  GROUP_RAMSCH_BOX = 0,
  GROUP_SORTING = 1,
  GROUP_OPTIONS_BOX = 2,
  GROUP_FINISH_EARLY = 3,
  GROUP_SCHENKEN = 4,
  GROUP_KONTRA = 5,
  GROUP_KONTRA_ON_18 = 6,
  GROUP_ANNOUNCEMENTS = 7,
  GROUP_SHOW_KEYS = 8,
  GROUP_SHOW_POINTS = 9,
  GROUP_SHOW_LEGAL = 10,
  GROUP_LENGTH = 11,
  GROUP_RAMSCH = 12,
  GROUP_SKAT_TAKER_LABEL = 13,
  GROUP_SKAT_TAKER = 14,
  GROUP_DURCHMARSCH = 15,
  GROUP_SKILL = 16,
  GROUP_HELP = 17,
  // The drop lists' labels.
  GROUP_LENGTH_LABEL = 18,
  GROUP_SKILL_LABEL = 19,
  GROUP_SORTING_LABEL = 20,
};

// The look of the page's own labels and radio buttons, as the dialog draws
// its check boxes.
constexpr int PAGE_LABEL_FONT = 31;
constexpr int PAGE_LABEL_PRESSED_FONT = 69;
constexpr int PAGE_LABEL_DISABLED_FONT = 66;
constexpr int PAGE_LABEL_DX = 20;
constexpr int PAGE_LABEL_PRIORITY = 2;
constexpr int PAGE_RADIO_VIEW = 3300202;
constexpr int PAGE_RADIO_PRIORITY = 1;

// The help of each control; the rows of options that restart a game under
// way are listed in kRestartRows.
const SettingsHelpItem kHelp[] = {
    {GROUP_FINISH_EARLY, 0, 'C', "SID_CARD_CLAIMTRICKS"},   {GROUP_SCHENKEN, 0, 'C', "SID_SKAT_ROLLOVER2"},
    {GROUP_KONTRA, 0, 'C', "SID_SKAT_ROLLOVER3"},           {GROUP_KONTRA_ON_18, 0, 'C', "SID_SKAT_ROLLOVER4"},
    {GROUP_ANNOUNCEMENTS, 0, 'C', "SID_SKAT_ROLLOVER5"},    {GROUP_SHOW_KEYS, 0, 'C', "SID_SKAT_ROLLOVER6"},
    {GROUP_SHOW_POINTS, 0, 'C', "SID_SKAT_ROLLOVER7"},      {GROUP_SHOW_LEGAL, 0, 'C', "SID_SKAT_ROLLOVER8"},
    {GROUP_RAMSCH, 0, 'R', "SID_SKAT_ROLLOVER9"},           {GROUP_RAMSCH, 1, 'R', "SID_SKAT_ROLLOVER10"},
    {GROUP_RAMSCH, 2, 'R', "SID_SKAT_ROLLOVER11"},          {GROUP_SKAT_TAKER, 0, 'R', "SID_SKAT_ROLLOVER12"},
    {GROUP_SKAT_TAKER, 1, 'R', "SID_SKAT_ROLLOVER13"},      {GROUP_DURCHMARSCH, 0, 'C', "SID_SKAT_ROLLOVER14"},
    {GROUP_SORTING, 0, 'D', "SID_SKAT_ROLLOVER15"},         {GROUP_SKILL, 1, 'D', "SID_SKAT_ROLLOVER16"},
    {GROUP_LENGTH, 2, 'D', "SID_SKAT_ROLLOVER17"},
};
// Indexes into kHelp, not group numbers: row 1 is Schenken, rows 8 to 10 are the three Ramsch
// choices, and row 16 is the game length. Inserting or moving a help row shifts these, and the set
// must agree with the options compared in SettingsNeedRestart.
constexpr int kRestartRows[] = {1, 2, 3, 4, 8, 9, 10, 11, 12, 13, 16};

// The game-length items and what each sets.
struct Length {
  int item;
  int type;
  int value;
};
// This table serves both directions: LengthItem looks up type and value to find the item, and
// ApplySettingsPage looks up the item to find type and value. Item 3118011, 12 hands, is also
// LengthItem's fallback.
constexpr Length kLengths[] = {{SKAT_ITEM_6_HANDS, SKAT_GAMETYPE_HANDS, 6},     {3118011, SKAT_GAMETYPE_HANDS, 12},
                               {3118012, SKAT_GAMETYPE_HANDS, 24},              {3118013, SKAT_GAMETYPE_HANDS, 36},
                               {3118014, SKAT_GAMETYPE_POINTS, 500},            {SKAT_ITEM_1000_POINTS, SKAT_GAMETYPE_POINTS, 1000}};
// Ordered by skill level, lowest first: SkillItem reads entry skill - 1 and SkillOfItem returns
// the index plus 1, so Expert at index 2 is level 3.
constexpr int kSkillItems[] = {SKAT_ITEM_BEGINNER, SKAT_ITEM_INTERMEDIATE, SKAT_ITEM_EXPERT};

// The item of the stored game length; a value off the list is reported and
// shown as 12 hands or 1000 points.
int LengthItem(const SkatSettings& s) {
  // The settings keep a points goal and a hand count side by side, and the game type decides which
  // one counts. With the hands type and numHands 24 the search ends at item 3118012, whatever
  // pointsToWin holds.
  const int value = s.gameType == SKAT_GAMETYPE_POINTS ? s.pointsToWin : s.numHands;
  for (const Length& l : kLengths)
    if (l.type == s.gameType && l.value == value) return l.item;
  ASSERT(!"a game length of the list");
  return s.gameType == SKAT_GAMETYPE_POINTS ? SKAT_ITEM_1000_POINTS : 3118011;
}

// A level outside the range is reported and shown as Intermediate, so a bad stored value still
// gives the drop list a valid choice.
int SkillItem(int skill) {
  if (skill >= SKILL_POOR && skill <= SKILL_EXPERT) return kSkillItems[skill - 1];
  ASSERT(!"a skill level of 1 to 3");
  return SKAT_ITEM_INTERMEDIATE;
}

// The inverse of SkillItem; an unknown item is reported and becomes level 2, the same middle level
// SkillItem falls back to.
int SkillOfItem(int item) {
  for (int i = 0; i < 3; ++i)
    if (kSkillItems[i] == item) return i + 1;
  ASSERT(!"a skill item of the list");
  return 2;
}

// Holds the one answer hook shared by all Skat rooms. As a function-local static it is built on
// first use, and while it is empty it tests false, which sends OpenDialog to the table's dialogs.
std::function<void(SkatRoom&, SkatDialog)>& DialogAnswer() {
  static std::function<void(SkatRoom&, SkatDialog)> answer;
  return answer;
}

// A line of text on the game's page of the settings dialog, in the look of
// the check boxes' labels.
void PageLabel(SettingsDialog& dialog, int id, const char* key, int x, int y, int width) {
  kivText* text = dialog.AddText(nullptr, id, GetString(key), PAGE_LABEL_FONT, width, 16, x, y, PAGE_LABEL_PRIORITY,
                                 JUSTIFY_LEFT | JUSTIFY_VCENTER, -1);
  // The dialog creates the text, but it must also be registered with the game's tab to count as
  // part of that page.
  if (kivTab* tab = dialog.GetGameTab()) tab->AddPageFeature(text);
}

// One radio button of a group at a place of its own (the dialog's own radio
// groups stack their buttons in columns inside a frame, which the Ramsch
// choices' two rows and the taker's unframed pair do not fit).
void PageRadioButton(SettingsDialog& dialog, int group, int index, const char* key, kivPoint at) {
  // The frame number group * 100 + 51 is given when the button is made and again when it is looked
  // up for the tab. The two must match or the lookup misses the button; for GROUP_RAMSCH it is
  // 1251, for GROUP_SKAT_TAKER 1451.
  dialog.AddRadioButton(nullptr, nullptr, SettingsDialog::GetControlId(group, index), group * 100 + 51,
                        SettingsDialog::ProductView(PAGE_RADIO_VIEW), at.x, at.y, PAGE_RADIO_PRIORITY, GetString(key),
                        PAGE_LABEL_FONT, PAGE_LABEL_PRESSED_FONT, PAGE_LABEL_DISABLED_FONT, -1, PAGE_LABEL_DX, 0);
  if (kivTab* tab = dialog.GetGameTab())
    tab->AddPageFeature(dialog.GetRadioButton(SettingsDialog::GetControlId(group, index), group * 100 + 51));
}

}  // namespace

// --- The room ------------------------------------------------------------------------

SkatRoom::SkatRoom() : CardGameRoom({SKAT_GAME_INDEX, SKAT_GAME_ID, SKAT_MENU_ID}) { skatRoom = this; }

SkatRoom::~SkatRoom() {
  // The room script and its animations reach the game: they go first.
  SetScript(nullptr);
  // The table and the display were built over the room, the state and the game, so they go before
  // the objects they draw from.
  m_pTable.reset();
  m_pDisplay.reset();
  m_pState.reset();
  m_pGame.reset();
  m_pAI.reset();
  m_pHooks.reset();
  // Clears the global only if it still points here, so a newer room that has already registered
  // itself keeps its place.
  if (skatRoom == this) skatRoom = nullptr;
}

// The order follows the constructor references: the state needs the hooks, the computer player
// needs the state, the game needs all three, and the display needs the state and the game. The
// first deal comes last because RunScript drops animations while m_pTable is null.
void SkatRoom::Init() {
  CardRoom::Init();
  m_pHooks = std::make_unique<ShellSkatHooks>(*this);
  m_pState = std::make_unique<SkatState>(*m_pHooks, GetRandom());
  m_pState->Init();
  m_pAI = std::make_unique<SkatAI>(*m_pState);
  m_pGame = std::make_unique<SkatGame>(*m_pState, *m_pAI, *m_pHooks);
  m_pGame->Init();
  m_pDisplay = std::make_unique<SkatDisplay>(*this, *m_pState, *m_pGame);
  m_pDisplay->Init();
  m_pTable = std::make_unique<SkatRoomTable>(*this);
  StartTurnScript()->SetNextState(CardTurnScript::TURN_STATE);
  OpenGettingStartedDialog(false, true);
  m_pGame->NewGame();
}

void SkatRoom::TakeTurnStep() {
  if (m_pGame) m_pGame->DoTurn();
}

// Turns a request from the game flow into an animation on the table and hangs it under the room
// script, with the same turn state that Init starts from. Before Init has made the table the
// request is dropped.
void SkatRoom::RunScript(const SkatScriptCall& call) {
  if (!m_pTable) return;
  RunAsRoomScriptChild(MakeSkatScript(*m_pTable, call), CardTurnScript::TURN_STATE);
}

// Busy means either the flow has marked itself busy or a room script is running. Refresh and the
// button and settings handlers test this before redrawing, so they don't disturb an animation. The
// cast is there because IsScriptBusy is not a const method.
bool SkatRoom::IsBusy() const { return (m_pGame && m_pGame->IsBusy()) || const_cast<SkatRoom*>(this)->IsScriptBusy(); }

bool SkatRoom::OpenDialog(SkatDialog dialog) {
  // Nobody reads the scores in the all-computer mode.
  if (dialog == SkatDialog::Score && IsAllComputerMode()) return false;
  // Recorded before anyone answers, because the hook may close the score dialog at once and
  // CloseScoreDialog ignores the call unless m_eDialog is Score. A score dialog refused above
  // leaves the field as it was.
  m_eDialog = dialog;
  if (DialogAnswer()) {
    DialogAnswer()(*this, dialog);
    return true;
  }
  // Without a display nothing is shown, but the dialog still counts as open and waits for an
  // answer.
  if (!m_pDisplay) return true;
  switch (dialog) {
    case SkatDialog::Bid: m_pDisplay->OpenBidDialog(); break;
    case SkatDialog::RamschGrand: m_pDisplay->OpenRamschBidGrandDialog(); break;
    case SkatDialog::PickupSkat: m_pDisplay->OpenPickupSkatDialog(); break;
    case SkatDialog::Contract: m_pDisplay->OpenContractDialog(); break;
    case SkatDialog::Score: m_pDisplay->OpenScoreDialog(); break;
    case SkatDialog::None: break;
  }
  return true;
}

void SkatRoom::RefreshDisplay() {
  if (m_pDisplay) m_pDisplay->Refresh(false);
}

void SkatRoom::CloseScoreDialog() {
  if (m_eDialog != SkatDialog::Score || !m_pGame) return;
  // Cleared before the flow goes on, so a second OK is ignored and a dialog opened by the next
  // step is not wiped out afterwards.
  m_eDialog = SkatDialog::None;
  // In a replay the score dialog's OK brings the real hand back instead of scoring the replayed
  // one through OnScoreDialogDone.
  if (IsShowingStandings()) {
    EndReplay();
    return;
  }
  m_pGame->OnScoreDialogDone();
}

void SkatRoom::StartReplay(int t, bool fromAuction) {
  // Only a trick the hand reached has its snapshot from this hand.
  const int last = std::clamp(m_pState ? m_pState->GetTrickNumber() - 1 : 0, 1, SKAT_HAND_SIZE);
  // At trick number 5 the last allowed trick is 4, so 1 to 4 pass and 5 is refused. At trick
  // number 1 the difference is 0 and the clamp raises it to 1, so the hand can still be replayed
  // from its start. A replay can't be started from within a replay.
  if (!m_pGame || !m_pState || IsShowingStandings() || t < 1 || t > last) return;
  // The running script is stopped first, since its animations belong to the position about to be
  // replaced by the snapshot.
  StopRoomScript(this, false);
  m_eDialog = SkatDialog::None;
  if (m_pDisplay) m_pDisplay->HideScoreDialogs();
  // The stopped script can no longer finish its work, so the flow's busy mark is taken off by
  // hand; left on, IsBusy would stay true.
  m_pGame->SetBusy(false);
  m_pState->Hooks().SetReplaying(true);
  m_pState->LoadSnapshot(t, fromAuction);
  if (m_pDisplay) m_pDisplay->Refresh(false);
  // The old script's turn went with it, so a new one is cued to get the flow moving from the
  // loaded snapshot.
  CueTurn(0);
}

// Does nothing outside a replay. It clears the script, the dialog and the busy mark just as
// StartReplay does, and then leaves it to the game flow to bring back the real hand.
void SkatRoom::EndReplay() {
  if (!m_pGame || !IsShowingStandings()) return;
  StopRoomScript(this, false);
  m_eDialog = SkatDialog::None;
  if (m_pDisplay) m_pDisplay->HideScoreDialogs();
  m_pGame->SetBusy(false);
  m_pGame->EndReplay();
}

void SkatRoom::ConfirmEndReplay() {
  if (!m_pGame || !IsShowingStandings()) return;
  // Anything but OK, including closing the box, leaves the replay running untouched.
  if (ShowMessageBox(GetString("SID_CARD_CONFIRMENDREPLAY"), GetString("SID_CARD_REPLAYHAND"), host::MBS_OKCANCEL) !=
      host::IDR_OK)
    return;
  if (m_pDisplay) m_pDisplay->Reset();
  EndReplay();
}

void SkatRoom::SetDialogAnswer(std::function<void(SkatRoom&, SkatDialog)> answer) { DialogAnswer() = std::move(answer); }

// Each button is checked against the current stage and rules before it acts, so a click that
// arrives late, after the chance has passed, does nothing but redraw.
void SkatRoom::ButtonClicked(int id) {
  if (!m_pState || !m_pGame) return;
  const bool playing = m_pState->GetGameStage() == SKAT_GS_PLAYING;
  // The tray's OK shares the Schenken button's id.
  if (id == SKAT_BUTTON_TRAY_OK && m_pState->GetGameStage() == SKAT_GS_EXCHANGE_SKAT) {
    // The exchange stage is tested first because the id alone can't tell the tray's OK from
    // Schenken. The click then belongs to the tray, and the handler returns without its own
    // refresh.
    if (m_pDisplay && m_pDisplay->GetTray()) m_pDisplay->GetTray()->OnButton(id);
    return;
  }
  if (id == BUTTON_SCHENKEN && playing && m_pState->CanSchenkenNow())
    m_pGame->Concede(true);
  else if (id == BUTTON_KONTRA && playing && m_pState->CanKontraNow(false))
    m_pGame->SayKontra();
  else if (id == BUTTON_REVIEW && m_pState->GetGameStage() >= SKAT_GS_PLAYING)
    m_pGame->ReviewLastTrick();
  else if (id == SKAT_BUTTON_REPLAY) {
    ConfirmEndReplay();
    return;
  }
  // If the action started an animation the room is now busy, and the redraw is left out so it
  // doesn't cut across it.
  if (m_pDisplay && !IsBusy()) m_pDisplay->Refresh(false);
}

void SkatRoom::MenuCommand(int commandId, int menuId) {
  auto review = [this] {
    if (m_pGame) m_pGame->ReviewLastTrick();
  };
  // The shared card-room helper gets the first look at the command, with Skat's review and
  // end-replay actions as callbacks; what it doesn't handle goes on to the base room.
  if (RunTrickMenuCommand(commandId, review, [this] { ConfirmEndReplay(); })) return;
  Room::MenuCommand(commandId, menuId);
}

// The cautious form of RefreshDisplay: while the flow or a script is busy it does nothing, whereas
// RefreshDisplay redraws regardless.
void SkatRoom::Refresh() {
  if (!IsBusy()) RefreshDisplay();
}

// Before the first bid there is nothing to lose, so the game counts as over and changed options
// need no restart. A room without a state counts as over too.
bool SkatRoom::IsGameOver() { return !m_pState || m_pState->IsAwaitingFirstBid(); }

void SkatRoom::NewGame(bool noConfirm) {
  if (!m_pGame) return;
  // The question is skipped when the caller asks for that or when only computers play. Any answer
  // but Yes returns before anything has changed.
  if (!noConfirm && !IsAllComputerMode() &&
      ShowMessageBox(GetString("SID_GENERIC_CONFIRMRESTART"), GetString("SID_SKAT_SKAT"), host::MBS_YESNO) !=
          host::IDR_YES)
    return;
  StopRoomScript(this, false);
  m_eDialog = SkatDialog::None;
  SetShowingStandings(false);
  // Settings are reloaded before the deal so that the new game starts under the current options.
  if (m_pHooks) m_pHooks->ReloadSettings();
  m_pGame->NewGame();
}

// One routine both writes and reads, so the order, the current hand and then the snapshots by
// index, is the save format. Changing it, or the number of snapshots, breaks existing saves and
// SKAT_SAVE_SIZE.
void SkatRoom::SyncState(RecordStream& stream) {
  if (!m_pState) return;
  m_pState->current.Sync(stream);
  for (int k = 0; k < SKAT_NUM_SNAPSHOTS; ++k) {
    // Works on a local copy of the snapshot, which is why a read must store it back through
    // SetSnapshot; when writing, the copy is just thrown away.
    SkatHandState snapshot = m_pState->GetSnapshot(k);
    snapshot.Sync(stream);
    if (stream.IsReading()) m_pState->SetSnapshot(k, snapshot);
  }
}

void SkatRoom::RestoreState(const uint8_t* buffer) {
  // The twelve records, each one a saved game may hold: one that is not
  // refuses the save whole.
  if (!m_pGame || !RestoredStatePasses(buffer, SKAT_SAVE_SIZE, SkatGame::AcceptsState, "SID_SKAT_SKAT")) return;
  // Reached after the whole buffer has passed the check, so a refused save leaves the running
  // script, the open dialog and the hand alone.
  StopRoomScript(this, false);
  m_eDialog = SkatDialog::None;
  m_pGame->RestoreState(buffer, SKAT_SAVE_SIZE);
}

// Applies the same size and the same AcceptsState test as RestoreState, but to a saved game that
// is not being loaded, so the room is not changed.
bool SkatRoom::IsSavedGameSound(const SavedGame& game) {
  return SavedStatePasses(game, SKAT_SAVE_SIZE, SkatGame::AcceptsState);
}

// --- The options page ------------------------------------------------------------------

void SkatRoom::BuildSettingsPage(kivFeature*, kivFeature*, kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !m_pHooks) return;
  static const char* const kRamsch[] = {"SID_SKAT_NONE_CAP", "SID_SKAT_RAMSCH", "SID_SKAT_SCHIEBERAMSCH"};
  static const char* const kTaker[] = {"SID_SKAT_GETSKATHIGHPLAYER", "SID_SKAT_GETSKATLASTTRICKWINNER"};
  static const struct {
    int group;
    const char* key;
    int x, y;
  } kChecks[] = {{GROUP_FINISH_EARLY, "SID_SKAT_FINISHEARLY", 18, 90},
                 {GROUP_SCHENKEN, "SID_SKAT_ALLOWSCHENKEN", 18, 110},
                 {GROUP_KONTRA, "SID_SKAT_ALLOWREKONTRA", 18, 130},
                 {GROUP_KONTRA_ON_18, "SID_SKAT_KONTRAONLYONBID18", 30, 150},
                 {GROUP_ANNOUNCEMENTS, "SID_SKAT_ALWAYSANNOUNCEMENTS", 18, 170},
                 {GROUP_SHOW_KEYS, "SID_SKAT_SHOWKEYS", 18, 190},
                 {GROUP_SHOW_POINTS, "SID_SKAT_SHOWPTSTAKEN", 18, 210},
                 {GROUP_SHOW_LEGAL, "SID_SKAT_SHOWLEGALANDWINNING", 18, 230}};
  // The frame's title clears the tabs above it.
  dialog->AddGroupBox(GROUP_OPTIONS_BOX, GetString("SID_GENERIC_GAMEOPTIONS"), 9, 72, 269, 296);
  for (const auto& c : kChecks) dialog->AddCheckBox(c.group, GetString(c.key), c.x, c.y);
  // Each drop list sits right of its label, inside the options' frame.
  static const struct {
    int group, menu, labelGroup;
    const char* label;
    int y;
  } kLists[] = {{GROUP_LENGTH, SKAT_LENGTH_MENU_ID, GROUP_LENGTH_LABEL, "SID_SKAT_GAME_LENGTH_COLON", 270},
                {GROUP_SKILL, SKAT_SKILL_MENU_ID, GROUP_SKILL_LABEL, "SID_SKAT_SKILL_LEVEL_COLON", 300},
                {GROUP_SORTING, SKAT_SORTING_MENU_ID, GROUP_SORTING_LABEL, "SID_SKAT_CARD_SORTING_COLON", 330}};
  for (const auto& l : kLists) {
    // The label starts 2 lower than its list to line up with the list's text: the length label is
    // at 272 beside a list at 270. The index -1 marks a control that is alone in its group.
    PageLabel(*dialog, SettingsDialog::GetControlId(l.labelGroup, -1), l.label, 18, l.y + 2, 86);
    dialog->AddDropList(l.group, l.menu, 104, l.y);
  }
  // The Ramsch box: "none" alone on the first row, the two Ramsch versions
  // side by side under it; then who takes the skat, and the Durchmarsch.
  // It and the help box below end where every game's right column does,
  // their lines clear of the panel's wood.
  dialog->AddGroupBox(GROUP_RAMSCH_BOX, GetString("SID_SKAT_RAMSCHOPTIONS"), 285, 69, 224, 142);
  static const kivPoint kRamschAt[] = {{293, 83}, {293, 101}, {380, 101}};
  for (int i = 0; i < 3; ++i) PageRadioButton(*dialog, GROUP_RAMSCH, i, kRamsch[i], kRamschAt[i]);
  PageLabel(*dialog, SettingsDialog::GetControlId(GROUP_SKAT_TAKER_LABEL, -1), "SID_SKAT_SKATTAKENBY_COLON", 296, 127,
            200);
  for (int i = 0; i < 2; ++i) PageRadioButton(*dialog, GROUP_SKAT_TAKER, i, kTaker[i], {315, 143 + 20 * i});
  dialog->AddCheckBox(GROUP_DURCHMARSCH, GetString("SID_SKAT_SHOOTTHEMOON"), 293, 186);
  dialog->AddHelpBox(GROUP_HELP, 285, 232, 224, 7, new SkatSettingsHelpText(kHelp));

  const SkatSettings& s = m_pHooks->GetSettings();
  // The flags stand in the same order as kChecks, because the loop below pairs them by index:
  // entry 3 is kontraOnlyOnBid18 and ticks GROUP_KONTRA_ON_18. A new check box needs an entry at
  // the same place in both.
  const uint8_t flags[] = {s.finishEarly, s.schenkenAllowed, s.kontraAllowed,   s.kontraOnlyOnBid18,
                           s.alwaysAnnouncements, s.showKeys, s.showPointsTaken, s.showLegalAndWinning};
  for (size_t i = 0; i < std::size(kChecks); ++i)
    if (flags[i]) dialog->SetChecked(kChecks[i].group);
  if (s.durchmarschAllowed) dialog->SetChecked(GROUP_DURCHMARSCH);
  // Keeps the item actually shown, which may be LengthItem's fallback. SettingsNeedRestart
  // compares with it, so a stored length that is off the list doesn't look like a change made by
  // the person.
  m_nShownLength = LengthItem(s);
  dialog->SetDropListChoice(GROUP_LENGTH, m_nShownLength);
  dialog->SetDropListChoice(GROUP_SKILL, SkillItem(s.skillLevel));
  dialog->SetDropListChoice(GROUP_SORTING, s.sortAscending ? SKAT_ITEM_ASCENDING : SKAT_ITEM_DESCENDING);
  // The stored version is clamped because the result is used as a radio button index from 0 to 2.
  dialog->SetRadioSelection(GROUP_RAMSCH, std::clamp(s.ramschVersion, SKATR_NONE, SKATR_SCHIEBERAMSCH));
  dialog->SetRadioSelection(GROUP_SKAT_TAKER, s.skatToLastTrick ? 1 : 0);
  // The dependent controls start out disabled when their parent option is off; OnSettingsPageShown
  // keeps this up to date as the person changes the page.
  if (!s.kontraAllowed) dialog->DisableControl(GROUP_KONTRA_ON_18);
  if (s.ramschVersion == SKATR_NONE) {
    dialog->DisableRadioGroup(GROUP_SKAT_TAKER);
    dialog->DisableControl(GROUP_DURCHMARSCH);
  }
}

// Reacts to the control just used by enabling or disabling the ones that depend on it. It touches
// the page alone; the settings change in ApplySettingsPage.
void SkatRoom::OnSettingsPageShown(kivDialogBox* box, int, int control) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog) return;
  if (SettingsDialog::GetGroupOfControl(control) == GROUP_KONTRA) {
    if (dialog->IsChecked(GROUP_KONTRA)) {
      dialog->EnableControl(GROUP_KONTRA_ON_18);
    } else {
      // The tick is removed as well as disabled, so a Kontra-on-18 choice doesn't linger without
      // Kontra itself.
      if (kivCheckBox* box = dialog->GetCheckBox(SettingsDialog::GetControlId(GROUP_KONTRA_ON_18, -1))) box->Uncheck();
      dialog->DisableControl(GROUP_KONTRA_ON_18);
    }
  } else if (SettingsDialog::GetGroupOfRadioButton(control) == GROUP_RAMSCH) {
    if (dialog->GetRadioSelection(GROUP_RAMSCH) > 0) {
      dialog->EnableRadioGroup(GROUP_SKAT_TAKER);
      dialog->EnableControl(GROUP_DURCHMARSCH);
    } else {
      // Unlike the Kontra case, the taker and Durchmarsch choices are disabled but kept, so
      // switching Ramsch on again finds them as they were.
      dialog->DisableRadioGroup(GROUP_SKAT_TAKER);
      dialog->DisableControl(GROUP_DURCHMARSCH);
    }
  }
}

// Writes the page straight into the hooks' settings and then saves the profile.
// SettingsNeedRestart compares the page with these same settings, so it has to be asked before
// this runs.
void SkatRoom::ApplySettingsPage(kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !m_pHooks) return;
  SkatSettings& s = m_pHooks->GetSettings();
  s.finishEarly = dialog->IsChecked(GROUP_FINISH_EARLY);
  s.schenkenAllowed = dialog->IsChecked(GROUP_SCHENKEN);
  s.kontraAllowed = dialog->IsChecked(GROUP_KONTRA);
  // Tied to Kontra here too, so the pair can't be stored as Kontra off with the bid-18 limit on.
  s.kontraOnlyOnBid18 = s.kontraAllowed && dialog->IsChecked(GROUP_KONTRA_ON_18);
  s.alwaysAnnouncements = dialog->IsChecked(GROUP_ANNOUNCEMENTS);
  s.showKeys = dialog->IsChecked(GROUP_SHOW_KEYS);
  s.showPointsTaken = dialog->IsChecked(GROUP_SHOW_POINTS);
  s.showLegalAndWinning = dialog->IsChecked(GROUP_SHOW_LEGAL);
  s.durchmarschAllowed = dialog->IsChecked(GROUP_DURCHMARSCH);
  const int length = dialog->GetDropListChoice(GROUP_LENGTH);
  const Length* chosen = std::find_if(std::begin(kLengths), std::end(kLengths),
                                      [length](const Length& l) { return l.item == length; });
  // An item that isn't in the table is reported and the former game length stays in force.
  if (ASSERT_HELD(chosen != std::end(kLengths))) {
    // The type picks the field that receives the value. Item 3118014 sets the points type and
    // pointsToWin to 500, while numHands keeps its last value.
    s.gameType = chosen->type;
    (chosen->type == SKAT_GAMETYPE_POINTS ? s.pointsToWin : s.numHands) = chosen->value;
  }
  s.skillLevel = SkillOfItem(dialog->GetDropListChoice(GROUP_SKILL));
  s.sortAscending = dialog->GetDropListChoice(GROUP_SORTING) == SKAT_ITEM_ASCENDING;
  const int ramsch = dialog->GetRadioSelection(GROUP_RAMSCH);
  // A selection out of range, such as no button chosen, leaves the stored version alone.
  if (ramsch >= SKATR_NONE && ramsch <= SKATR_SCHIEBERAMSCH) s.ramschVersion = ramsch;
  s.skatToLastTrick = dialog->GetRadioSelection(GROUP_SKAT_TAKER) == 1;
  m_pHooks->SaveProfile();
  if (!IsBusy()) RefreshDisplay();
}

// Compares the page with the stored settings for the options a game under way can't take on.
// Finishing early, the display options, sorting and skill are left out, since they can change
// mid-game. The stored flags are compared with 0 first because they are bytes while IsChecked is
// used as a yes or no.
bool SkatRoom::SettingsNeedRestart(kivDialogBox* box, int) {
  auto* dialog = dynamic_cast<SettingsDialog*>(box);
  if (!dialog || !m_pHooks || IsGameOver()) return false;
  const SkatSettings& s = m_pHooks->GetSettings();
  return dialog->IsChecked(GROUP_SCHENKEN) != (s.schenkenAllowed != 0) ||
         dialog->IsChecked(GROUP_KONTRA) != (s.kontraAllowed != 0) ||
         dialog->IsChecked(GROUP_KONTRA_ON_18) != (s.kontraOnlyOnBid18 != 0) ||
         dialog->IsChecked(GROUP_ANNOUNCEMENTS) != (s.alwaysAnnouncements != 0) ||
         dialog->GetDropListChoice(GROUP_LENGTH) != m_nShownLength ||
         dialog->GetRadioSelection(GROUP_RAMSCH) != s.ramschVersion ||
         dialog->GetRadioSelection(GROUP_SKAT_TAKER) != (s.skatToLastTrick ? 1 : 0) ||
         dialog->IsChecked(GROUP_DURCHMARSCH) != (s.durchmarschAllowed != 0);
}

bool SkatRoom::OptionRestartsGame(int row) {
  // The row is the help table's index for the control being explained, so the restart note appears
  // on the same options that SettingsNeedRestart tests, and not before the first bid.
  return !IsGameOver() && std::find(std::begin(kRestartRows), std::end(kRestartRows), row) != std::end(kRestartRows);
}

// --- Seats and figures --------------------------------------------------------------------

void SkatRoom::OnSeatsChanged(bool restart, int) {
  if (restart) {
    // A restart still asks the person first, because NewGame is called with noConfirm false.
    NewGame(false);
    return;
  }
  // The player to move may now be someone else, so the turn is cued again. If a script is running
  // it is left to finish.
  if (!IsBusy()) CueTurn(0);
}

void SkatRoom::FillGettingStarted(kivDialogBox* dialog) {
  GettingStartedDialog::FillPlayingTheGame(dialog, {"SID_SKAT_GETTINGSTARTED1", "SID_SKAT_GETTINGSTARTED2"});
}

namespace {

// Where the three seats sit until the table draws them: South at the
// bottom, West on the left, East on the right.
kivPoint SeatPosition(int position) {
  // Indexed by display position, clockwise from the bottom: South, West, the top side where nobody
  // sits, East. The unused third entry keeps East at index 3.
  static const kivPoint kSeats[] = {{130, 420}, {20, 150}, {300, 20}, {580, 150}};
  return position >= 0 && position < 4 ? kSeats[position] : kivPoint{0, 0};
}

}  // namespace

int SkatRoom::GetSeatX(int seat) {
  if (!m_pState || seat < 0 || seat >= SKAT_NUM_PLAYERS) return 0;
  // A seat number is not a screen side: three seats map onto four positions, so the seat goes
  // through GetDisplayPosition before the table lookup.
  return SeatPosition(SkatState::GetDisplayPosition(seat)).x;
}

int SkatRoom::GetSeatY(int seat) {
  if (!m_pState || seat < 0 || seat >= SKAT_NUM_PLAYERS) return 0;
  return SeatPosition(SkatState::GetDisplayPosition(seat)).y;
}

// The figure stands 86 right of and 88 below its seat's corner: for West at 20, 150 that gives
// 106, 238. A seat out of range has x 0 and gets 10.
int SkatRoom::GetCharacterX(int seat) { return GetSeatX(seat) + (seat >= 0 && seat < SKAT_NUM_PLAYERS ? 86 : 10); }

int SkatRoom::GetCharacterY(int seat) { return GetSeatY(seat) + 88; }

Character* SkatRoom::GetTurnCharacter() {
  Shell* shell = GetShell();
  if (!shell || !m_pState) return nullptr;
  const int stage = m_pState->GetGameStage();
  if (m_pState->GetCurrentPlayer() < 0 || m_pState->IsGameOver() || stage == SKAT_GS_DEAL_CARDS) return nullptr;
  // From SKAT_GS_AUCTION_FM to SKAT_GS_RAMSCH_GRAND_BID the one to act is the speaker of the
  // bidding, not the current player. The range test relies on the order of the stage values.
  const int seat = stage >= SKAT_GS_AUCTION_FM && stage <= SKAT_GS_RAMSCH_GRAND_BID ? m_pState->GetSpeaker()
                                                                                    : m_pState->GetCurrentPlayer();
  return shell->GetCharacter(seat);
}

// The two players against the declarer are partners for the length of the play. The declarer, a
// Ramsch, and the stages before a contract or from scoring on give -1.
int SkatRoom::GetPartnerSeat(int seat) {
  if (!m_pState || seat < 0 || seat >= SKAT_NUM_PLAYERS) return -1;
  const int stage = m_pState->GetGameStage();
  const int declarer = m_pState->GetDeclarer();
  if (stage <= SKAT_GS_NO_BIDS_YET || stage >= SKAT_GS_SCORING || m_pState->GetContract() == SKATCT_RAMSCH ||
      seat == declarer)
    return -1;
  // With three seats, leaving out the asking seat and the declarer leaves one: for seat 0 against
  // declarer 1, the loop skips 0 and 1 and returns 2.
  for (int p = 0; p < SKAT_NUM_PLAYERS; ++p)
    if (p != seat && p != declarer) return p;
  ASSERT(false);
  return -1;
}
