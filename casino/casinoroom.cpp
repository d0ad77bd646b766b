/*
 * Runs a casino room around the game played in it: the money on show, dialogs, hints, idle
 * chatter, seat changes and tournaments. Init prepares the money, menu frame, loans and betting
 * controls; the destructor takes them down and detaches the room from the shell. Seats and
 * tournament state are reached through Casino(), which may be null, so methods test it first. A
 * bankroll change enters at OnBankrollChanged and ends in ShowUserMoney or ShowPlaqueMoney. A
 * tournament runs from BeginTournament through FinishTournamentHand to the winner's dialog, with
 * the standings worked out from a list of bankrolls indexed by seat.
 */
#include "casino/casinoroom.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "casino/bettingcontrols.h"
#include "casino/casinoenvironmentdialog.h"
#include "casino/casinosettingsdialog.h"
#include "casino/casinoshell.h"
#include "casino/moneydialogs.h"
#include "casino/resultsdialogs.h"
#include "casino/tournamentdialogs.h"
#include "casino/halloffame.h"
#include "casino/hofanimation.h"
#include "host/host.h"
#include "kivlib/kivcycle.h"
#include "kivlib/kivdialogbox.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivmenu.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivprop.h"
#include "kivlib/kivservices.h"
#include "kivlib/kivshell.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/services.h"
#include "shell/character.h"
#include "shell/plaque.h"
#include "shell/player.h"
#include "shell/roominterface.h"
#include "shell/shell.h"
#include "shell/shelldialogs.h"
#include "casino/casinotutorial.h"
#include "shell/tutorial.h"

// The live room: set by the constructor, and cleared by the destructor only if it still points to
// the room being destroyed.
CasinoRoom* epoCasinoRoom = nullptr;

namespace {

// Tournament stakes, paired by index with kStakeMinimums: a stake of 25000 goes with a minimum bet
// of 250. TableLimits walks both with one index, so a stake added here needs its minimum in the
// same position.
constexpr int kStakes[] = {1000, 5000, 25000, 100000, 500000};
constexpr int kStakeMinimums[] = {10, 25, 250, 1000, 5000};
// The fanfare for a tournament's winner.
constexpr int SOUND_FANFARE = 101019;

// Situations of the time of day.
constexpr int SITUATION_FRIDAY_EVENING = 1029;
constexpr int SITUATION_NIGHT = 1030;
constexpr int SITUATION_NOON = 1031;
constexpr int SITUATION_MORNING = 1032;
// Indexed by tm_wday, which counts from Sunday as 0: Sunday gives 1004, Friday (5) gives 1001. The
// ids do not run in weekday order.
constexpr int SITUATION_WEEKDAY[7] = {1004, 1002, 1006, 1007, 1005, 1001, 1003};

// Null while there is no shell, so callers that use the plane test it first.
kivPlane* MainPlane() { return KIVshell ? KIVshell->pMainPlane : nullptr; }

// The menu frame: its last cel shows the user's money.
class MenuFrame : public kivProp {
 public:
  // The room is borrowed, not owned. It owns this frame and deletes it in its destructor, so the
  // pointer stays good for the frame's life.
  explicit MenuFrame(CasinoRoom* room) : m_poRoom(room) {}
  // The money waits for the frame's opening animation: ShowUserMoney refuses to draw before the
  // last cel, and this hook calls it again once that cel is reached.
  void CelChanged() override {
    kivProp::CelChanged();
    if (GetCel() == GetLastCel()) m_poRoom->ShowUserMoney();
  }

 private:
  CasinoRoom* m_poRoom;
};

// Takes the pointer by reference so that the room's member is null afterwards; ShowUserMoney
// relies on that to know when to create the text anew.
void DeleteText(kivText*& text) {
  if (!text) return;
  DeleteSetupFeature(text, MainPlane());
  text = nullptr;
}

}  // namespace

// The dialog is built and centred only while the global pointer is null. With one already open,
// the call just turns it to the requested page.
void CasinoRoom::OpenSettingsDialog(int page, bool) {
  if (!g_poSettingsDialog) {
    g_poSettingsDialog = new CasinoSettingsDialog;
    g_poSettingsDialog->Init();
    g_poSettingsDialog->Center(0, 0);
  }
  g_poSettingsDialog->ShowPage(page);
}

void CasinoRoom::OpenEnvironmentDialog() {
  if (!g_poEnvironmentDialog) {
    g_poEnvironmentDialog = new CasinoEnvironmentDialog;
    g_poEnvironmentDialog->Init();
    g_poEnvironmentDialog->Center(0, 0);
  }
  g_poEnvironmentDialog->Show();
}

// ---------------------------------------------------------------------------
// Life.

CasinoRoom::CasinoRoom() {
  epoCasinoRoom = this;
  if (CasinoShell* shell = Casino()) shell->SetTableSide(this);
}

CasinoRoom::~CasinoRoom() {
  // A record the leaving money sets (a tournament's held bankroll coming
  // back) celebrates nothing over a table that is going.
  m_bLeaving = true;
  // Goes before the tournament money is handed back below; m_bLeaving then keeps StartHofAnimation
  // from creating another one during the rest of the teardown.
  delete m_poHofAnimation;
  m_poHofAnimation = nullptr;
  CasinoShell* shell = Casino();
  if (shell) {
    for (int seat = 0; seat < shell->GetMaxPlayersInAnyGame(); ++seat) {
      CasinoPlayer* player = shell->GetCasinoPlayer(seat);
      // Done while the tournament still counts as active; the flag is cleared only after the loop
      // has been through the seats.
      if (player && player->IsHuman() && player->HoldsTournamentMoney()) player->LeaveTournament();
    }
    // The tournament ends when the table is left.
    if (shell->IsTournamentActive()) shell->GetState().tournamentActive = false;
  }
  // The dialogs that name this room's players leave with it.
  CloseResultsDialog();
  CloseGamblerStats();
  CloseOutOfMoneyDialog();
  CloseLoanDialog();
  CloseCreditCardDialog();
  CloseTournamentStatus();
  CloseTournamentDialog();
  CloseTournamentWinner();
  // Hiding the marker also disables the betting controls and the loans, so it runs while the
  // controls still exist.
  SetUpSeatMarker(false, -1, false);
  if (shell) {
    for (int seat = 0; seat < shell->GetMaxPlayersInAnyGame(); ++seat)
      if (CasinoPlayer* player = shell->GetCasinoPlayer(seat)) {
        player->ResetRoundState();
        // The players stay; the chips drawn beside their figures leave with
        // the table.
        player->ClearBetChips();
        player->ClearBankChips();
      }
    // Another room may have registered itself with the shell already; its registration must
    // survive this room's end.
    if (shell->GetTableSide() == this) shell->SetTableSide(nullptr);
  }
  // The frame calls back into this room when its cel changes, so it has to go before the room
  // does.
  if (m_poMenuFrame) {
    m_poMenuFrame->Hide();
    delete m_poMenuFrame;
    m_poMenuFrame = nullptr;
  }
  delete m_poBettingControls;
  m_poBettingControls = nullptr;
  // ShowUserMoney returns at once without a menu frame. As the frame is already gone, no late
  // money update can create these texts again.
  DeleteText(m_poUserName);
  DeleteText(m_poUserBankroll);
  delete casinoTutorialDialog;
  casinoTutorialDialog = nullptr;
  if (epoCasinoRoom == this) epoCasinoRoom = nullptr;
}

CasinoShell* CasinoRoom::Casino() const { return epoCasinoShell; }

// The order matters: player money is set before the frame that shows it, loans are switched off
// before the one-player exception switches them on, and the tutorial display comes last, when the
// rest of the room stands.
void CasinoRoom::Init() {
  Room::Init();
  CasinoShell* shell = Casino();
  // Each visit may celebrate every record once again.
  if (shell && shell->GetHallOfFame()) shell->GetHallOfFame()->ArmAnimations();
  const bool gameRoom = shell && shell->IsGameRoom(-1);
  // There is no menu frame yet, so a room that shows bet amounts draws nothing here; the amount
  // appears when the frame reaches its last cel.
  if (gameRoom) RefreshAllPlayerMoney();

  m_poMenuFrame = new MenuFrame(this);
  if (kivPlane* plane = MainPlane()) m_poMenuFrame->SetPlane(plane);
  m_poMenuFrame->SetViewAndInit(MENU_FRAME_VIEW, 0, 0, 9999, -1);
  if (gameRoom || ShowsBetAmounts()) {
    m_poMenuFrame->Show();
    if (ShowsBetAmounts()) {
      // Plays the frame's cels once up to the last, where CelChanged puts the user's name and
      // money on it.
      m_poMenuFrame->SetCycle(new kivCycleForwardToEnd);
      // A one-cel frame is at its end already.
      if (m_poMenuFrame->GetCel() == m_poMenuFrame->GetLastCel()) ShowUserMoney();
    }
  } else {
    m_poMenuFrame->Hide();
  }

  // The loans: not while a tournament starts, and at a table only for a
  // game one person plays alone (a seat with betting controls enables them).
  const bool starting = shell && shell->IsTournamentStarting();
  if (starting || gameRoom) EnableLoans(false);
  RoomInterface* game = shell ? shell->GetCurrentRoomInterface() : nullptr;
  // Overrides the line above for a one-player game. At other tables the loans stay off until
  // SetUpSeatMarker is called with controls for a seat.
  if (!starting && gameRoom && game && game->GetMaxPlayers() == 1) EnableLoans(true);
  if (UsesTableGame()) CreateBettingControls();

  // Skipped when a tournament is starting, so neither a loan repayment nor a credit card
  // interrupts the buy-in.
  if (shell && !starting) {
    for (int seat = 0; seat < shell->GetMaxPlayersInAnyGame(); ++seat) {
      CasinoPlayer* player = shell->GetCasinoPlayer(seat);
      if (!player || !player->IsHuman()) continue;
      if (player->ShouldRepayLoan()) {
        player->RepayLoan(false);
        // The notice holds this loop until it is answered, so the level check for the same player
        // comes after it.
        OpenRepayLoanDialog(player->GetName());
      }
      if (player->CheckLevelUp()) OpenCreditCardDialog(*player);
    }
  }
  UpdateTutorialMode();
}

// Needs a game room, no tournament, and a human in seat 0 whose own tutorial setting is on. Seat 0
// is the user's seat throughout this room.
bool CasinoRoom::IsTutorialModeOn() {
  CasinoShell* shell = Casino();
  if (!shell || !shell->IsGameRoom(-1) || shell->IsTournamentMode()) return false;
  CasinoPlayer* user = shell->GetCasinoPlayer(0);
  return user && user->IsHuman() && user->IsTutorialOn();
}

// Brings the menu tick, the hint item and the tutorial dialog in line with IsTutorialModeOn. Call
// it again whenever one of that method's conditions changes.
void CasinoRoom::UpdateTutorialMode() {
  CasinoShell* shell = Casino();
  if (!shell || !shell->IsGameRoom(-1)) return;
  // Made even when the mode is off, because both branches below use the dialog.
  if (!casinoTutorialDialog) {
    casinoTutorialDialog = new CasinoTutorialDialog;
    casinoTutorialDialog->Init();
    casinoTutorialDialog->SetHome({0, 0});
  }
  if (IsTutorialModeOn()) {
    CheckMenuItem(COMMAND_TUTORIAL_MODE);
    casinoTutorialDialog->Show();
    casinoTutorialDialog->Refresh();
  } else {
    UncheckMenuItem(COMMAND_TUTORIAL_MODE);
    // Only the off branch touches the hint. Turning the mode on does not enable it; that is left
    // to a later EnableHintItem call.
    EnableHintItem(false);
    casinoTutorialDialog->HideTopics();
  }
}

// An active tournament refuses hints even if the item was left enabled.
void CasinoRoom::RequestHint() {
  CasinoShell* shell = Casino();
  if (shell && shell->IsTournamentActive()) return;
  if (m_bHintEnabled) OnHintRequested(0);
}

// The flag and the menu item change together: RequestHint and GetMenuItemEnabled read the flag, so
// enabling only the menu item would give a hint command that does nothing.
void CasinoRoom::EnableHintItem(bool on) {
  m_bHintEnabled = on;
  EnableMenuItem(COMMAND_HINT, on);
}

bool CasinoRoom::GetMenuItemEnabled(int command, bool enabled) {
  if (command == COMMAND_HINT) return m_bHintEnabled;
  return Room::GetMenuItemEnabled(command, enabled);
}

// True only for a press while a menu is open that lands neither on an open menu nor on a visible
// menu bar button. It just answers the question; HandleEvent does the closing.
bool CasinoRoom::ClickClosesMenu(const kivEvent& event) {
  if (event.m_nType != EVT_MOUSE_DOWN || !event.m_poPlane) return false;
  // Event positions are relative to their plane, while menus are compared in screen positions, so
  // the plane's origin is added: x 30 on a plane at 100 becomes 130.
  const int x = event.m_nX + event.m_poPlane->GetX(), y = event.m_nY + event.m_poPlane->GetY();
  bool open = false;
  for (int i = 0; i < menus.Size(); ++i) {
    auto* menu = menus.AtAs<kivMenu>(i);
    if (!menu->IsShown()) continue;
    open = true;
    // The right and bottom edges are exclusive: a menu at x 100 with width 50 takes clicks from
    // 100 to 149.
    if (x >= menu->GetX() && x < menu->GetX() + menu->GetMenuWidth() && y >= menu->GetY() &&
        y < menu->GetY() + menu->GetMenuHeight())
      return false;
  }
  if (!open) return false;
  // The menu bar's buttons open their menus in place of the open one.
  for (int i = 0; i < m_oMenuBarButtons.Size(); ++i) {
    auto* button = m_oMenuBarButtons.AtAs<kivFeature>(i);
    kivPlane* plane = button->GetPlane();
    // Contains expects a position in the button's own plane, so that plane's origin is taken off
    // again.
    if (button->IsShown() && button->Contains(x - (plane ? plane->GetX() : 0), y - (plane ? plane->GetY() : 0)))
      return false;
  }
  return true;
}

// Filters input before the base room sees it. Clicks that close a menu come first, then the
// release that belongs to them, then the tutorial, the idle clock and the loan key; what is left
// goes to Room::HandleEvent.
void CasinoRoom::HandleEvent(kivEvent& event) {
  if (event.m_poPlane && (event.m_nType == EVT_MOUSE_MOVE || event.m_nType == EVT_MOUSE_DOWN ||
                          event.m_nType == EVT_MOUSE_UP))
    m_oMouse = {event.m_nX + event.m_poPlane->GetX(), event.m_nY + event.m_poPlane->GetY()};
  // A click beside an open menu closes it and does nothing else: neither
  // its press nor its release reaches the table (a card dealt, a bet put
  // down, a plaque's menu).
  if (ClickClosesMenu(event)) {
    HideAllMenus();
    TouchIdleClock();
    event.m_bClaimed = true;
    // The press is used up here, but its release arrives as a separate event; this flag lets the
    // next release be claimed too.
    m_bSwallowRelease = true;
    return;
  }
  if (event.m_nType == EVT_MOUSE_UP && m_bSwallowRelease) {
    m_bSwallowRelease = false;
    event.m_bClaimed = true;
    return;
  }
  // A fresh press that closes no menu cancels a leftover flag, in case the earlier release never
  // arrived. Otherwise this press would lose its own release.
  if (event.m_nType == EVT_MOUSE_DOWN) m_bSwallowRelease = false;
  // The press or key only ends the forced display; it is not claimed, so it still goes on to the
  // table.
  if ((event.m_nType == EVT_MOUSE_DOWN || event.m_nType == EVT_KEY_PRESS) && casinoTutorialDialog &&
      casinoTutorialDialog->IsForcedOpen())
    casinoTutorialDialog->EndForcedOpen();
  // Moving the mouse alone does not count as activity, so the idle chatter can still start.
  if (event.m_nType != EVT_MOUSE_MOVE) TouchIdleClock();
  // The loan key works only if no one has claimed it and no modal plane is up. With loans disabled
  // the key is left unclaimed and passes on to the base room.
  if (event.m_nType == EVT_KEY_PRESS && !event.m_bClaimed && (event.m_cKey == 'l' || event.m_cKey == 'L') &&
      !(KIVshell && KIVshell->GetModalPlane())) {
    if (m_bLoansEnabled) {
      event.m_bClaimed = true;
      OpenLoanDialog();
      return;
    }
  }
  Room::HandleEvent(event);
}

void CasinoRoom::Doit() {
  Room::Doit();
  // Passes once at least IDLE_CHATTER_MS have gone by since the clock was last touched.
  if (host::Milliseconds() - GetIdleClock() <= IDLE_CHATTER_MS - 1) return;
  // Restarted before speaking, so a try that finds nobody to speak or nothing to say also waits a
  // full interval before the next.
  TouchIdleClock();
  SayIdleLine();
}

// Has a random computer player remark on the hour or the weekday, and stays silent when no
// computer is seated or no situation fits.
void CasinoRoom::SayIdleLine() {
  Shell* shell = GetShell();
  const int seat = shell ? shell->PickRandomComputerSeat() : -1;
  if (seat == -1) return;
  const std::time_t now = static_cast<std::time_t>(host::CalendarSeconds());
  std::tm local{};
  localtime_r(&now, &local);
  // The draw is made only when an hour's line is on offer.
  const int hourLine = TimeOfDaySituation(local.tm_hour, local.tm_wday, 1);
  const int weekdayLine = TimeOfDaySituation(local.tm_hour, local.tm_wday, 0);
  const int situation = hourLine != weekdayLine ? TimeOfDaySituation(local.tm_hour, local.tm_wday, RandomNumber(3))
                                                : weekdayLine;
  if (situation == -1) return;
  LipSyncRequest request;
  request.seat = seat;
  request.situation = situation;
  request.alternativeSituation = -1;
  // With no alternative situation and a chance of 0, the request stands on its one situation.
  request.alternativeChance = 0.0;
  request.importance = 0.25;
  shell->DoLipSyncComplete(request, nullptr, 0, true);
}

// Later tests overrule earlier ones. Friday at 23 first matches the night and ends as Friday
// evening; Saturday at 1 stays night. Hours such as 4, 10 or 15 match nothing and fall through to
// the weekday's line, as does a draw of 0. A weekday outside 0 to 6 then gives -1.
int CasinoRoom::TimeOfDaySituation(int hour, int weekday, int draw) {
  int line = -1;
  if (hour >= 22 || hour <= 3) line = SITUATION_NIGHT;
  if (hour >= 5 && hour <= 9) line = SITUATION_MORNING;
  if (hour == 12) line = SITUATION_NOON;
  if (hour >= 17 && weekday == 5) line = SITUATION_FRIDAY_EVENING;
  if (line != -1 && draw != 0) return line;
  return weekday >= 0 && weekday < 7 ? SITUATION_WEEKDAY[weekday] : -1;
}

// ---------------------------------------------------------------------------
// Seats and players.

bool CasinoRoom::HasNoPlayerSettings() { return Casino() && Casino()->IsTournamentActive(); }
// Who sits in a seat is fixed while a game is in progress.
bool CasinoRoom::LocksSeatPlayers() { return !IsGameOver(); }
bool CasinoRoom::LocksSeatCharacters() { return Casino() && Casino()->IsTournamentMode(); }

// Seats change only between games, and not once a tournament is starting or active, because its
// bankrolls and standings are tied to the seats.
bool CasinoRoom::CanChangeSeat(Character*) {
  CasinoShell* shell = Casino();
  return IsGameOver() && !(shell && (shell->IsTournamentActive() || shell->IsTournamentStarting()));
}

// Another player's plaque opens the seat menu if the seat may change. Otherwise an active
// tournament explains why it may not, and in the remaining cases, such as the user's own plaque,
// page 4 of the settings opens.
void CasinoRoom::OnPlaqueClicked(kivEvent& event, Player* player) {
  Shell* shell = GetShell();
  Character* character = player ? player->GetCharacter() : nullptr;
  if (!g_poSettingsDialog && shell && player != shell->GetUser() && CanChangeSeat(character)) {
    ShowSeatMenu(event.m_nX, event.m_nY, player);
  } else if (Casino() && Casino()->IsTournamentActive()) {
    ShowMessageBox(GetString("SID_CASINO_TOURNAMENT_CANTCHANGEPLAYERS"), GetString("SID_CASINO_TOURNAMENTPLAY"),
                   host::MBS_OK);
  } else {
    OpenSettingsDialog(4, false);
  }
}

bool CasinoRoom::ConfirmSeatChange(int seat, Player* player, bool) {
  CasinoShell* shell = Casino();
  Player* current = shell ? shell->GetPlayer(seat) : nullptr;
  // The same occupant again, judged by emptiness, name and human or computer, counts as no change:
  // the seats are not settled and the money is left alone.
  if (player && current && player->IsEmpty() == current->IsEmpty() &&
      std::string(player->GetName()) == current->GetName() && player->IsHuman() == current->IsHuman())
    return true;
  m_bSeatsChanged = true;
  for (int s = 0; s < 4; ++s) SettleSeat(s);
  auto* casinoPlayer = dynamic_cast<CasinoPlayer*>(player);
  // A human picked in the settings dialog in tournament mode is left out, because
  // RefreshPlayerMoney could enter that player into the tournament right here.
  if (casinoPlayer && !(g_poSettingsDialog && player->IsHuman() && shell && shell->IsTournamentMode()))
    RefreshPlayerMoney(*casinoPlayer);
  return true;
}

void CasinoRoom::CopyPlayer(Player* player, Player* from) {
  Room::CopyPlayer(player, from);
  // The money and the statistics as they stand now, not as a profile on
  // disk last kept them (a computer gambler has no profile at all).
  if (player && from) player->CopyBlocksFrom(*from);
  auto* to = dynamic_cast<CasinoPlayer*>(player);
  auto* source = dynamic_cast<CasinoPlayer*>(from);
  // Runs after the base copy and the block copy, so the source's current casino values are the
  // last to be written. Players that are not casino players skip it.
  if (to && source) to->CopyCasinoValues(*source);
}

// Puts a fresh computer gambler in the seat, clears the running results and gives a new bankroll.
// The amount on show is updated last so that it displays the new money.
void CasinoRoom::ResetSeatToComputer(int seat) {
  CasinoShell* shell = Casino();
  CasinoPlayer* player = shell ? shell->GetCasinoPlayer(seat) : nullptr;
  if (!player) return;
  // A new face for the seat; with every gambler at the table already the
  // broke one stays and starts again.
  const int32_t character = shell->ChooseComputerCharacter(1);
  if (character != -1) player->CreateCharacter(character, nullptr, true, true, true);
  player->SetSessionNet(Money());
  player->SetLastHandNet(Money());
  RefreshPlayerMoney(*player);
  ShowSeatMoney(seat);
}

// True means the player may leave. No question is asked between games or while a tournament is
// starting; otherwise the wording depends on whether a tournament is active.
bool CasinoRoom::ConfirmLeaveGame() {
  CasinoShell* shell = Casino();
  if (IsGameOver() || (shell && shell->IsTournamentStarting())) return true;
  char text[512];
  if (shell && shell->IsTournamentActive()) {
    // This message goes through "%s" as plain text, while the one below is itself a format that
    // takes the game's name.
    std::snprintf(text, sizeof text, "%s", GetString("SID_CASINO_TOURNAMENTINPROGRESS_MESSAGE"));
  } else {
    char name[128] = {};
    if (shell) shell->GetGameName(shell->GetCurRoom(), name, sizeof name);
    std::snprintf(text, sizeof text, GetString("SID_CASINO_GAMEINPROGRESS_MESSAGE_FORMAT"), name);
  }
  return ShowMessageBox(text, GetString("SID_CASINO_LEAVING"), host::MBS_YESNO) == host::IDR_YES;
}

// Asks first if a game would be interrupted. False means that no tutorial was started, either
// because the user declined or because this room has none.
bool CasinoRoom::StartTutorial() {
  if (!IsGameOver() && !IsIdle() &&
      ShowMessageBox(GetString("SID_GENERIC_CONFIRMTUTORIALSTART"), GetString("SID_SHELL_GAMEINPROGRESS"),
                     host::MBS_YESNO) != host::IDR_YES)
    return false;
  if (m_poTutorial) {
    Assert("false", "casinoroom", __LINE__);
    delete m_poTutorial;
    m_poTutorial = nullptr;
  }
  if (!HasTutorial()) return false;
  // Set before the first step runs, so that the step already finds the tutorial active.
  SetTutorialActive(true);
  m_poTutorial = new Tutorial(this);
  m_poTutorial->RunStep();
  return true;
}

void CasinoRoom::EndTutorial() {
  // Cleared before NewGame, so the new game starts as ordinary play and not as part of the
  // tutorial.
  SetTutorialActive(false);
  if (!m_poTutorial) Assert("false", "casinoroom", __LINE__);
  delete m_poTutorial;
  m_poTutorial = nullptr;
  NewGame(false);
  OpenGettingStartedDialog(true, true);
}

// In tournament mode the sign-in opens only if at least one saved profile could take a seat;
// otherwise a message explains why not. Outside tournaments it goes straight to the base room.
void CasinoRoom::OpenLoginDialog(int atStartup, int changeUser, int nextRoom, int nextRoomOption, bool forSeat) {
  CasinoShell* shell = Casino();
  if (shell && shell->IsTournamentMode()) {
    // Someone who can buy in must exist before the sign-in is worth opening.
    bool found = false;
    const int32_t stake = shell->GetState().tournamentStake;
    // Profiles are loaded into this spare player, so the search leaves the seated players
    // untouched. It is freed on each way out.
    std::unique_ptr<Player> scratch(shell->CreatePlayer());
    for (int n = 0; n < 100 && !found; ++n) {
      char file[32];
      std::snprintf(file, sizeof file, "user%d.log", n);
      // Tries user0.log to user99.log, passing over files that do not load and people already at
      // the table.
      if (!scratch->Load(file) || shell->IsNameSeated(scratch->GetName())) continue;
      auto* casino = dynamic_cast<CasinoPlayer*>(scratch.get());
      // Whole dollars decide: for a stake of 5000, a profile with 4999 does not count.
      found = casino && casino->GetBankrollDollars() >= stake;
    }
    if (!found) {
      ShowMessageBox(GetString("SID_CASINO_TOURNAMENT_OTHERS_NOTENOUGHMONEY"), GetString("SID_CASINO_TOURNAMENTPLAY"),
                     host::MBS_OK);
      return;
    }
  }
  Room::OpenLoginDialog(atStartup, changeUser, nextRoom, nextRoomOption, forSeat);
}

// ---------------------------------------------------------------------------
// Plaques.

int32_t CasinoRoom::GetPlaqueView(bool) {
  Shell* shell = GetShell();
  return shell && shell->IsCurrentRoom(ROOM_SYNC_VIEWER) ? 3200222 : PLAQUE_VIEW;
}

// Sets the plaque 10 left of the character's edge and 11 above its bottom: a character at 200, 100
// with height 150 gets its plaque at 190, 239.
void CasinoRoom::PlacePlaque(Plaque* plaque, Character* character) {
  if (plaque && character)
    plaque->MoveTo(character->GetX() + 22 - 32, character->GetY() + character->GetHeight() - 11);
}

void CasinoRoom::PlacePlaqueName(Plaque* plaque, int) {
  if (kivText* text = plaque ? plaque->GetNameText() : nullptr) text->MoveTo(plaque->GetX() + 20, plaque->GetY() + 9);
}

void CasinoRoom::PlacePlaqueScore(Plaque* plaque, int) {
  if (kivText* text = plaque ? plaque->GetScoreText() : nullptr) text->MoveTo(plaque->GetX() + 20, plaque->GetY() + 26);
}


// ---------------------------------------------------------------------------
// Money.

Player* CasinoRoom::GetActivePlayer() {
  Shell* shell = GetShell();
  return shell ? shell->GetUser() : nullptr;
}

// In a tournament, starting or active, the stake sets both ends: a stake of 25000 gives bets from
// 250 to 25000. A stake missing from the table leaves the minimum at 0. Otherwise the table
// minimum picks the maximum.
void CasinoRoom::TableLimits(const CasinoState& state, int& minimum, int& maximum) {
  if (state.tournamentActive || state.tournamentStarting) {
    minimum = 0;
    for (size_t i = 0; i < std::size(kStakes); ++i)
      if (kStakes[i] == state.tournamentStake) minimum = kStakeMinimums[i];
    maximum = state.tournamentStake;
    return;
  }
  minimum = state.tableMinimum;
  switch (state.tableMinimum) {
    case 5:
      maximum = 1000;
      break;
    case 10:
      maximum = 2000;
      break;
    case 25:
      maximum = 3000;
      break;
    default:
      // Other minimums get a maximum so high that it is no limit in practice.
      maximum = 1000000000;
      break;
  }
}

// What a computer gambler sits down with. It grows faster than the minimum bet: 200 bets at a 5
// table, 500 at a 10 table, 1000 at a 25 table.
int32_t CasinoRoom::ComputerBankroll(int minimumBet) {
  switch (minimumBet) {
    case 5:
      return 1000;
    case 10:
      return 5000;
    case 25:
      return 25000;
    default:
      return 100000;
  }
}

void CasinoRoom::GetTableLimits(int& minimum, int& maximum) {
  CasinoState none;
  TableLimits(Casino() ? Casino()->GetState() : none, minimum, maximum);
}

int CasinoRoom::GetMinimumBet() {
  int minimum = 0, maximum = 0;
  GetTableLimits(minimum, maximum);
  return minimum;
}

int CasinoRoom::GetMaximumBet() {
  int minimum = 0, maximum = 0;
  GetTableLimits(minimum, maximum);
  return maximum;
}

// During an active tournament the player's bankroll leaves out the held remainder. Adding it gives
// the full worth: 5000 in play and 12000 held count as 17000.
Money CasinoRoom::GetPlayerBankroll(CasinoPlayer& player) {
  Money bankroll = player.GetBankroll();
  if (Casino() && Casino()->IsTournamentActive())
    bankroll = bankroll.Plus(player.GetHeldRemainder().dollars, player.GetHeldRemainder().cents);
  return bankroll;
}

Money CasinoRoom::GetPlayerBet(int) { return Money(); }

// Gives a player the money to sit down with. In a tournament humans buy in and computers get the
// stake; elsewhere computers get a sum that suits the minimum bet and humans keep what they have.
void CasinoRoom::RefreshPlayerMoney(CasinoPlayer& player) {
  CasinoShell* shell = Casino();
  if (!shell) return;
  // A room with game menus that also shows bet amounts leaves bankrolls as they are; only
  // StartComeback below still applies there.
  if (!(HasGameMenus() && ShowsBetAmounts())) {
    if (shell->IsTournamentMode()) {
      if (player.IsHuman())
        player.EnterTournament();
      else if (player.IsComputer())
        player.SetBankroll(MakeMoney(shell->GetState().tournamentStake, 0));
    } else if (player.IsComputer()) {
      player.SetBankroll(MakeMoney(ComputerBankroll(GetMinimumBet()), 0));
    }
  }
  player.StartComeback();
}

void CasinoRoom::RefreshAllPlayerMoney() {
  CasinoShell* shell = Casino();
  if (!shell) return;
  for (int seat = 0; seat < shell->GetMaxPlayersInAnyGame(); ++seat) {
    CasinoPlayer* player = shell->GetCasinoPlayer(seat);
    if (player && !player->IsEmpty()) {
      RefreshPlayerMoney(*player);
      ShowSeatMoney(seat);
    }
  }
}

// A negative seat means the player is not at the table, so there is nothing to redraw. The new
// amount is not used, as the display reads the player's own bankroll.
void CasinoRoom::OnBankrollChanged(CasinoPlayer&, int seat, const Money&) {
  if (seat >= 0) ShowSeatMoney(seat);
}

bool CasinoRoom::ShowSeatMoney(int seat) {
  if (ShowsBetAmounts())
    ShowUserMoney();
  else
    ShowPlaqueMoney(seat, false);
  return true;
}

// Draws seat 0's name and money on the menu frame, and does nothing until the frame rests on its
// last cel. The two texts are created on first use and then only rewritten.
void CasinoRoom::ShowUserMoney() {
  if (!m_poMenuFrame || m_poMenuFrame->GetCel() != m_poMenuFrame->GetLastCel()) return;
  CasinoShell* shell = Casino();
  CasinoPlayer* user = shell ? shell->GetCasinoPlayer(0) : nullptr;
  kivPlane* plane = MainPlane();
  if (!user || !plane) return;
  char money[48];
  FormatMoney(user->GetBankroll().dollars, user->GetBankroll().cents, money, true, true, true);
  constexpr int JUSTIFY = 36;
  if (!m_poUserName) m_poUserName = plane->AddText(nullptr, -1, "", 108, 118, 14, MONEY_X, NAME_Y, 10000, JUSTIFY, 0);
  if (!m_poUserBankroll)
    m_poUserBankroll = plane->AddText(nullptr, -1, "", 108, 118, 14, MONEY_X, BANKROLL_Y, 10001, JUSTIFY, 0);
  m_poUserName->SetText(user->GetName());
  m_poUserBankroll->SetText(money);
  m_poUserName->Show();
  m_poUserBankroll->Show();
}

// Between the hands of an active tournament, computer bankrolls are hidden. A human's is hidden
// only if other humans play too, so a lone human still sees their own.
bool CasinoRoom::HidesSeatMoney(int seat) {
  CasinoShell* shell = Casino();
  if (!shell || !shell->IsTournamentActive() || !IsGameOver()) return false;
  CasinoPlayer* player = shell->GetCasinoPlayer(seat);
  return !(player && player->IsHuman()) || shell->NumHumansInGame() > 1;
}

void CasinoRoom::ShowPlaqueMoney(int seat, bool force) {
  CasinoShell* shell = Casino();
  CasinoPlayer* player = shell ? shell->GetCasinoPlayer(seat) : nullptr;
  Character* character = player && !player->IsEmpty() ? player->GetCharacter() : nullptr;
  Plaque* plaque = character ? character->GetPlaque() : nullptr;
  kivText* line = plaque ? plaque->GetScoreText() : nullptr;
  if (!line) return;
  const char* shown = line->GetText();
  // Hiding keeps the last amount on the plaque instead of blanking it. An empty line is still
  // filled in, and force writes the current amount regardless.
  if (HidesSeatMoney(seat) && shown && *shown && !force) return;
  char money[48];
  const Money bankroll = player->GetBankroll();
  line->SetText(FormatMoney(bankroll.dollars, bankroll.cents, money, true, true, true));
}

// ---------------------------------------------------------------------------
// The seat marker.

void CasinoRoom::SetUpSeatMarker(bool show, int seat, bool withControls) {
  if (!show) {
    if (m_poSeatMarker) {
      m_poSeatMarker->Hide();
      delete m_poSeatMarker;
      m_poSeatMarker = nullptr;
    }
    DisableBettingControls();
    EnableLoans(false);
    return;
  }
  if (seat == -1) Assert("p != -1", "casinoroom", __LINE__);
  Shell* shell = GetShell();
  Character* character = shell && seat >= 0 ? shell->GetCharacter(seat) : nullptr;
  Plaque* plaque = character ? character->GetPlaque() : nullptr;
  if (!m_poSeatMarker) {
    m_poSeatMarker = new kivProp;
    if (kivPlane* plane = MainPlane()) m_poSeatMarker->SetPlane(plane);
    m_poSeatMarker->SetViewAndInit(SEAT_MARKER_VIEW, 0, 0, 1, -1);
  }
  // A seat without a character or plaque puts the marker at the corner, 0, 0.
  m_poSeatMarker->MoveTo(plaque ? plaque->GetX() : 0, plaque ? plaque->GetY() : 0);
  // One above the plaque, so that the marker is drawn over it.
  m_poSeatMarker->SetPriority(plaque ? plaque->GetPriority() + 1 : 1);
  m_poSeatMarker->SetTicksPerCel(6);
  m_poSeatMarker->SetCycle(new kivCycleForward);
  m_poSeatMarker->Show();
  if (withControls)
    EnableBettingControls();
  else
    DisableBettingControls();
  // Loans go with the betting controls but stay off in tournament mode, where borrowed money would
  // upset the equal stakes.
  const bool loans = withControls && !(Casino() && Casino()->IsTournamentMode());
  EnableLoans(loans);
}

// The controls are created once, but Init runs on each call, so a repeated call sets up the
// existing ones again.
void CasinoRoom::CreateBettingControls() {
  if (!m_poBettingControls) m_poBettingControls = new BettingControls(*this);
  m_poBettingControls->Init();
}

void CasinoRoom::EnableBettingControls() {
  if (m_poBettingControls) m_poBettingControls->Enable();
}

void CasinoRoom::DisableBettingControls() {
  if (m_poBettingControls) m_poBettingControls->Disable();
}

// The flag and the menu item change together; the L key in HandleEvent goes by the flag.
void CasinoRoom::EnableLoans(bool on) {
  m_bLoansEnabled = on;
  EnableMenuItem(COMMAND_LOANS, on);
}

// ---------------------------------------------------------------------------
// Tournaments.

std::vector<Money> CasinoRoom::SeatBankrolls() {
  std::vector<Money> bankrolls;
  CasinoShell* shell = Casino();
  if (!shell) return bankrolls;
  for (int seat = 0; seat < shell->NumPlayersInGame(); ++seat) {
    CasinoPlayer* player = shell->GetCasinoPlayer(seat);
    // A seat without a casino player still gets an entry of zero, so that an index in the list
    // remains the seat number.
    bankrolls.push_back(player ? player->GetBankroll() : Money());
  }
  return bankrolls;
}

// In play means able to make the minimum bet in whole dollars: at 25, a player with 25.00 counts
// and one with 24.99 does not. The test for more than zero keeps broke players out when the
// minimum is 0.
int CasinoRoom::CountInPlay(const std::vector<Money>& bankrolls, int minimumBet) {
  return static_cast<int>(std::count_if(bankrolls.begin(), bankrolls.end(), [minimumBet](const Money& m) {
    return m.IsGreater(0, 0) && m.dollars >= minimumBet;
  }));
}

// The seat of the sole player still in play, or -1 if there are none or several.
int CasinoRoom::LastInPlay(const std::vector<Money>& bankrolls, int minimumBet) {
  if (CountInPlay(bankrolls, minimumBet) != 1) return -1;
  for (size_t seat = 0; seat < bankrolls.size(); ++seat)
    if (bankrolls[seat].IsGreater(0, 0) && bankrolls[seat].dollars >= minimumBet) return static_cast<int>(seat);
  return -1;
}

// A sole survivor leads outright. Otherwise the highest bankroll does, and a tie for it gives -1:
// 500, 700, 700 has no leader, while 700, 700, 900 has seat 2.
int CasinoRoom::Leader(const std::vector<Money>& bankrolls, int minimumBet) {
  const int last = LastInPlay(bankrolls, minimumBet);
  if (last != -1) return last;
  Money best;
  int leader = -1;
  for (size_t seat = 0; seat < bankrolls.size(); ++seat) {
    const Money& m = bankrolls[seat];
    if (m.IsGreater(best.dollars, best.cents)) {
      best = m;
      leader = static_cast<int>(seat);
    } else if (m.Equals(best.dollars, best.cents)) {
      leader = -1;
    }
  }
  return leader;
}

int CasinoRoom::RunnerUp(const std::vector<Money>& bankrolls, int minimumBet) {
  if (LastInPlay(bankrolls, minimumBet) != -1) return -1;
  Money bound;
  for (const Money& m : bankrolls)
    if (m.IsGreater(bound.dollars, bound.cents)) bound = m;
  int result = -1;
  for (size_t seat = 0; seat < bankrolls.size(); ++seat) {
    const Money& m = bankrolls[seat];
    if (m.dollars < minimumBet) return -1;
    if (m.IsLess(bound.dollars, bound.cents) && m.dollars > minimumBet) {
      result = static_cast<int>(seat);
      bound = m;
    }
  }
  return result;
}

// These apply the standings functions to the seats' present bankrolls and minimum bet. Nothing is
// cached, so they follow the money as it changes.
int CasinoRoom::CountPlayersInPlay() { return CountInPlay(SeatBankrolls(), GetMinimumBet()); }
int CasinoRoom::GetLastPlayerInPlay() { return LastInPlay(SeatBankrolls(), GetMinimumBet()); }
int CasinoRoom::GetTournamentLeader() { return Leader(SeatBankrolls(), GetMinimumBet()); }
int CasinoRoom::GetTournamentRunnerUp() { return RunnerUp(SeatBankrolls(), GetMinimumBet()); }

// Cents take part in the comparison but are dropped from the result.
int CasinoRoom::GetHighestBankroll() {
  Money best;
  for (const Money& m : SeatBankrolls())
    if (m.IsGreater(best.dollars, best.cents)) best = m;
  return best.dollars;
}

// How far the leader is ahead, in whole dollars, of the closest rival who can still bet: 900, 700,
// 850 gives 50, and a shared lead gives 0. Without such a rival it is the leader's whole bankroll.
int CasinoRoom::GetLeadMargin() {
  const std::vector<Money> bankrolls = SeatBankrolls();
  const int highest = GetHighestBankroll();
  int leader = -1;
  for (size_t seat = 0; seat < bankrolls.size() && leader == -1; ++seat)
    if (bankrolls[seat].dollars == highest) leader = static_cast<int>(seat);
  int margin = highest;
  CasinoShell* shell = Casino();
  for (size_t seat = 0; seat < bankrolls.size(); ++seat) {
    if (static_cast<int>(seat) == leader) continue;
    CasinoPlayer* player = shell ? shell->GetCasinoPlayer(static_cast<int>(seat)) : nullptr;
    if (player && player->HasMinimumBet()) margin = std::min(margin, highest - bankrolls[seat].dollars);
  }
  return margin;
}

// Decided when one player is left in play, or when the hand counter has passed the length and
// someone leads clearly. At length 10 that means counter 11; a tie at the top plays on. Without an
// active tournament the answer is true.
bool CasinoRoom::IsTournamentDecided() {
  CasinoShell* shell = Casino();
  if (!shell || !shell->IsTournamentActive()) return true;
  const CasinoState& state = shell->GetState();
  return (state.tournamentHand > state.tournamentLength && GetTournamentLeader() != -1) ||
         GetLastPlayerInPlay() != -1;
}

// Call it once per finished hand, since it advances the hand counter. True means play goes on;
// false means the tournament has ended, with a winner or with nobody able to bet.
bool CasinoRoom::FinishTournamentHand() {
  CasinoShell* shell = Casino();
  if (!shell || !shell->IsTournamentActive()) return true;
  ++shell->GetState().tournamentHand;
  // Tested first, because with no one in play the counter alone could still let a player with too
  // little to bet be named the winner.
  if (CountPlayersInPlay() == 0) {
    ShowMessageBox(GetString("SID_CASINO_NOWINNER"), GetString("SID_CASINO_TOURNAMENTOVER"), host::MBS_OK);
    shell->SetNextRoom(shell->GetStartRoom());
    return false;
  }
  if (IsTournamentDecided()) {
    const int leader = GetTournamentLeader();
    CasinoPlayer* winner = leader >= 0 ? shell->GetCasinoPlayer(leader) : nullptr;
    const int32_t stake = shell->GetState().tournamentStake;
    if (winner) {
      // The prize equals the stake and is paid before the record is offered, so the hall of fame
      // judges the bankroll with the winnings in it.
      winner->AddToBankroll(MakeMoney(stake, 0));
      OfferTournamentRecord(*winner);
      ShowTournamentWinner(winner->GetName(), stake);
    }
    return false;
  }
  return true;
}

// Looks ahead to what FinishTournamentHand would decide on the present bankrolls, without its
// messages or payout.
bool CasinoRoom::WouldTournamentBeDecided() {
  CasinoShell* shell = Casino();
  if (!shell || !shell->IsTournamentActive() || CountPlayersInPlay() == 0) return true;
  // The counter is raised only for the test and put back below; an early return between the two
  // would lose a hand.
  ++shell->GetState().tournamentHand;
  const bool decided = IsTournamentDecided();
  --shell->GetState().tournamentHand;
  return decided;
}

// Turns a starting tournament into an active one; a call in another state does nothing. Hints and
// the tutorial mode are shut off first.
void CasinoRoom::BeginTournament() {
  CasinoShell* shell = Casino();
  if (!shell || !shell->IsTournamentStarting()) return;
  EnableHintItem(false);
  DisableMenuItem(COMMAND_TUTORIAL_MODE);
  ShowTournamentStatus();
  CasinoState& state = shell->GetState();
  if (state.chooseTournamentOpponents) {
    // Cleared before the dialog opens, so the choice of opponents is offered once per tournament.
    state.chooseTournamentOpponents = false;
    OpenSettingsDialog(4, false);
  }
  // Only after the player page has been opened, because HasNoPlayerSettings answers true as soon
  // as the tournament is active.
  state.tournamentStarting = false;
  state.tournamentActive = true;
}

void CasinoRoom::ShowTournamentWinner(const char* name, int32_t stake) {
  if (KIVshell) KIVshell->PlayOggSound(SOUND_FANFARE, nullptr, false, 5, true, 1.0f, 0.5f, nullptr);
  if (!m_poTournamentWinner) m_poTournamentWinner = new TournamentWinnerDialog;
  // The picture's first cel: no other dialog is open over the table here.
  m_poTournamentWinner->Init(name, stake, 0);
  m_poTournamentWinner->Center(0, 0);
  m_poTournamentWinner->Show();
}

void CasinoRoom::OfferTournamentRecord(CasinoPlayer& winner) {
  CasinoShell* shell = Casino();
  // Uses GetPlayerBankroll, so the money held back from the tournament counts towards the record.
  if (shell && shell->GetHallOfFame()) shell->GetHallOfFame()->OfferTournamentWin(winner, GetPlayerBankroll(winner));
}

// A record that comes while an earlier animation is still running gets none of its own; the
// running one is not cut short.
void CasinoRoom::StartHofAnimation(int record) {
  if (m_bLeaving) return;
  if (!m_poHofAnimation) m_poHofAnimation = new HofAnimation;
  if (m_poHofAnimation->IsBusy()) return;
  m_poHofAnimation->Start(MainPlane(), record);
}

void CasinoRoom::StopHofAnimation() {
  if (m_poHofAnimation) m_poHofAnimation->Stop();
}

void CasinoRoom::OpenTournamentDialog(int game) {
  CasinoShell* shell = Casino();
  CasinoPlayer* user = shell ? shell->GetCasinoPlayer(0) : nullptr;
  // The cheapest stake is 1000, so anyone below it is turned away before the dialog is built.
  if (!user || GetPlayerBankroll(*user).dollars <= 999) {
    ShowMessageBox(GetString("SID_CASINO_TOURNAMENT_NEEDMONEYTOPLAY"), GetString("SID_CASINO_TOURNAMENTPLAY"),
                   host::MBS_OK);
    return;
  }
  if (!m_poTournamentDialog) {
    m_poTournamentDialog = new TournamentDialog(game);
    m_poTournamentDialog->Init();
    m_poTournamentDialog->Center(0, 0);
  }
  m_poTournamentDialog->Show();
}

void CasinoRoom::ShowTournamentStatus() {
  if (!m_poTournamentStatus) {
    m_poTournamentStatus = new TournamentStatusDialog;
    m_poTournamentStatus->Init();
    m_poTournamentStatus->MoveTo(0, 0);
  }
  // Filled in before it is shown, so that the dialog does not appear with old figures.
  m_poTournamentStatus->Update();
  if (m_poTournamentStatus->IsHidden()) m_poTournamentStatus->Show();
}

namespace {

// Accepts a null pointer, so the close methods can be called with no dialog open. Clearing the
// member lets the next opening build a new dialog.
template <class Dialog>
void DisposeDialog(Dialog*& dialog) {
  if (!dialog) return;
  dialog->Dispose();
  dialog = nullptr;
}

}  // namespace

void CasinoRoom::CloseTournamentDialog() { DisposeDialog(m_poTournamentDialog); }
void CasinoRoom::CloseTournamentStatus() { DisposeDialog(m_poTournamentStatus); }
void CasinoRoom::CloseTournamentWinner() { DisposeDialog(m_poTournamentWinner); }

// ---------------------------------------------------------------------------
// The money and results dialogs.

namespace {

// Disposes a dialog's plane (the shell deletes it after the doit) and
// clears its pointer.
template <typename Dialog>
void CloseDialog(Dialog*& dialog) {
  if (!dialog) return;
  Dialog* closing = dialog;
  // Cleared before Dispose, so that a close reached again from inside it finds null and stops.
  dialog = nullptr;
  if (!closing->IsDisposed()) closing->Dispose();
}

}  // namespace

void CasinoRoom::OpenLoanDialog() {
  // Counts each request, including those made while the dialog is already open.
  ++m_nLoanOpenings;
  if (m_poLoanDialog) return;
  m_poLoanDialog = new LoanDialog;
  m_poLoanDialog->Init();
  m_poLoanDialog->Center(0, 0);
  m_poLoanDialog->Show();
}

void CasinoRoom::OpenRepayLoanDialog(const char* name) {
  // The notice holds its caller: a second one cannot come while it waits.
  if (m_poRepayLoan) return;
  m_poRepayLoan = new RepayLoanDialog;
  m_poRepayLoan->Init(name);
  m_poRepayLoan->Center(0, 0);
  m_poRepayLoan->Run();
}

void CasinoRoom::OpenCreditCardDialog(CasinoPlayer& player) {
  // No card pops up over an open environment or settings dialog.
  if (g_poEnvironmentDialog || g_poSettingsDialog) return;
  // The top card is the billion: the player starts again with a million.
  if (player.GetLevel() == CasinoPlayerBank::LEVELS - 1) {
    player.ResetPlayer(true, 1000000);
    return;
  }
  if (m_poCreditCard) return;
  m_poCreditCard = new CreditCardDialog;
  m_poCreditCard->Init(player);
  m_poCreditCard->Center(0, 0);
  m_poCreditCard->Start();
}

void CasinoRoom::OpenOutOfMoneyDialog(CasinoPlayer& player) {
  // Running out of money in a tournament just puts the player out of it, so the dialog is kept for
  // ordinary play.
  if (Casino() && Casino()->IsTournamentActive()) return;
  if (m_poOutOfMoney) return;
  m_poOutOfMoney = new OutOfMoneyDialog;
  m_poOutOfMoney->Init(player);
  m_poOutOfMoney->Center(0, 0);
  m_poOutOfMoney->Show();
}

void CasinoRoom::OpenResultsDialog(int dx, int dy) {
  if (!m_poResults) {
    m_poResults = new FinishedViewingResultsDialog;
    m_poResults->Init();
  }
  m_poResults->Center(static_cast<int16_t>(dx), static_cast<int16_t>(dy));
  m_poResults->Show();
}

// Null when the character sits at no occupied seat, for which OpenGamblerStats then opens nothing.
CasinoPlayer* CasinoRoom::FindPlayerByCharacter(Character* character) {
  CasinoShell* shell = Casino();
  if (!shell || !character) return nullptr;
  for (int seat = 0; seat < shell->GetMaxPlayersInAnyGame(); ++seat) {
    CasinoPlayer* player = shell->GetCasinoPlayer(seat);
    if (player && !player->IsEmpty() && player->GetCharacter() == character) return player;
  }
  return nullptr;
}

void CasinoRoom::OpenGamblerStats(Character* character) {
  CasinoShell* shell = Casino();
  if (!shell || !shell->IsGameRoom(-1) || g_poSettingsDialog || g_poLoginDialog) return;
  CasinoPlayer* player = FindPlayerByCharacter(character);
  if (!player) return;
  // One dialog serves the gamblers in turn: it is refilled and moved to the seat of the one asked
  // for.
  if (!m_poGamblerStats) m_poGamblerStats = new GamblerStatsDialog;
  m_poGamblerStats->Fill(*player);
  int x = 0, y = 0;
  GetSeatPosition(x, y, player->GetSeat());
  // A position of 0, 0 is taken as no place given for the seat; the dialog then goes 20 left of
  // and 80 above the character's corner.
  if (x == 0 && y == 0) {
    x = character->GetX() - 20;
    y = character->GetY() - 80;
  }
  m_poGamblerStats->MoveTo(x, y);
  m_poGamblerStats->Show();
}

void CasinoRoom::OnCharacterEvent(kivEvent&, Character* character) {
  // Bankrolls may be hidden in an active tournament, as HidesSeatMoney decides, and the statistics
  // stay closed as well.
  if (Casino() && Casino()->IsTournamentActive()) return;
  OpenGamblerStats(character);
}

void CasinoRoom::OnSeatClicked(kivEvent&, Character*) { CloseGamblerStats(); }
void CasinoRoom::OnCharacterCue(kivEvent&, Character*) { CloseGamblerStats(); }

void CasinoRoom::CloseGamblerStats() { CloseDialog(m_poGamblerStats); }
void CasinoRoom::CloseOutOfMoneyDialog() { CloseDialog(m_poOutOfMoney); }
void CasinoRoom::CloseLoanDialog() { CloseDialog(m_poLoanDialog); }
void CasinoRoom::CloseCreditCardDialog() { CloseDialog(m_poCreditCard); }
void CasinoRoom::CloseRepayLoanDialog() { CloseDialog(m_poRepayLoan); }
void CasinoRoom::CloseResultsDialog() { CloseDialog(m_poResults); }
