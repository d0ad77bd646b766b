#include "casino/casinoroom.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

#include "casino/casinoshell.h"
#include "casinoShell/casinolists.h"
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
#include "shell/roommenus.h"
#include "shell/shell.h"
#include "shell/shelldialogs.h"
#include "shell/tutorial.h"

CasinoRoom* epoCasinoRoom = nullptr;

namespace {

// The casino's own menu and command numbers.
enum : int {
  C_MENU_PLAYER = 100000,
  C_MENU_PLAYER_IN_GAME = 100001,
  C_MENU_WIN_ANIMATIONS = 100014,
  C_MENU_GAMES = 100031,
  C_MENU_GAMES_IN_GAME = 100032,
  C_MENU_OPTIONS = 100034,
  C_MENU_OPTIONS_IN_GAME = 100035,
  C_MENU_HELP_IN_GAME = 100055,
  C_MENU_HELP = 100056,
  C_EXIT = 100002,
  C_STATISTICS = 100004,
  C_FACE_MAKER = 100006,
  C_SIGN_IN = 100007,
  C_MAIN_SCREEN = 100033,
  C_ENVIRONMENT = 100036,
  C_GAME_PLAYERS = 100037,
  C_GAME_SETTINGS = 100038,
  C_PRODUCT_HELP = 100054,
  C_GAME_RULES = 100057,
  C_GETTING_STARTED = 100058,
  C_TUTORIAL = 100059,
  C_LEGEND = 100060,
  C_SETUP_WIZARD = 100061,
  C_ABOUT = 100062,
  C_WEB_SITE = 100063,
  C_CLEAR_SEAT = 100074,
  C_REAL_PERSON = 100075,
  C_FIRST_CHARACTER = 100076,
  C_FIRST_WIN_ANIMATION = 100015,
  C_LAST_WIN_ANIMATION = 100030,
  C_HALL_OF_FAME = 5018,
};

MenuBarItem g_aOtherBar[] = {{C_MENU_PLAYER, 3200000, 0},
                             {C_MENU_GAMES, 3200001, 0},
                             {C_MENU_OPTIONS, 3200002, 0},
                             {C_MENU_HELP, 3200004, 0},
                             {MENU_END, 0, 0}};
MenuBarItem g_aGameBar[] = {
    {C_MENU_PLAYER_IN_GAME, 3200000, 0}, {C_MENU_OPTIONS_IN_GAME, 3200002, 0}, {C_MENU_HELP_IN_GAME, 3200004, 0}, {MENU_END, 0, 0}};
constexpr int32_t BAR_VIEW = 3200020;

#define C_VOICES 100064, 100065, 100066, 100067, 100068, 100069, 100070, 100071, 100072, 100073
const MenuDefinition g_aMenus[] = {
    {C_MENU_PLAYER, {C_SIGN_IN, C_STATISTICS, C_FACE_MAKER, MENU_SEPARATOR, C_EXIT, MENU_END}},
    {C_MENU_WIN_ANIMATIONS, {100015, 100016, 100017, 100018, 100019, 100020, 100021, 100022, 100023, 100024, 100025,
                             100026, 100027, 100028, 100029, 100030, MENU_END}},
    {C_MENU_PLAYER_IN_GAME,
     {100010, 100008, 100009, MENU_SEPARATOR, C_STATISTICS, C_FACE_MAKER, MENU_SEPARATOR, C_EXIT, MENU_END}},
    {C_MENU_GAMES, {MENU_END}},
    {C_MENU_GAMES_IN_GAME, {C_MAIN_SCREEN, MENU_SEPARATOR, MENU_END}},
    {C_MENU_OPTIONS, {C_ENVIRONMENT, MENU_SEPARATOR, 100039, MENU_END}},
    {C_MENU_OPTIONS_IN_GAME, {C_ENVIRONMENT, MENU_SEPARATOR, 100039, MENU_SEPARATOR, C_GAME_PLAYERS, C_GAME_SETTINGS, MENU_END}},
    {C_MENU_HELP, {C_PRODUCT_HELP, C_SETUP_WIZARD, C_ABOUT, MENU_END}},
    {C_MENU_HELP_IN_GAME, {C_GETTING_STARTED, C_TUTORIAL, MENU_SEPARATOR, C_GAME_RULES, C_PRODUCT_HELP, MENU_END}},
    {MENU_GAME_LIST, {MENU_END}},
    {MENU_VOICES, {C_VOICES, MENU_END}},
    {MENU_VOICES_2, {C_VOICES, MENU_END}},
    {MENU_SEAT_ALL, {C_CLEAR_SEAT, MENU_SEPARATOR, C_REAL_PERSON, MENU_SEPARATOR, MENU_END}},
    {MENU_SEAT_CLEAR_OR_CHARACTER, {C_CLEAR_SEAT, MENU_SEPARATOR, MENU_END}},
    {MENU_SEAT_CLEAR_OR_PERSON, {C_CLEAR_SEAT, MENU_SEPARATOR, C_REAL_PERSON, MENU_END}},
    {MENU_SEAT_PERSON_OR_CHARACTER, {C_REAL_PERSON, MENU_SEPARATOR, MENU_END}},
    {MENU_SEAT_PERSON, {C_REAL_PERSON, MENU_END}},
    {MENU_SEAT_CHARACTER, {MENU_END}},
    {MENU_END, {MENU_END}},
};
#undef C_VOICES

// The casino's own items; the others are the shared room's items under the
// casino's numbers (below).
const MenuItemRecord g_aItems[] = {
    {MENU_SEPARATOR, "SID_GENERIC_EMPTY", -1, 0},
    {100011, "SID_SHELL_MENU_PRINT", -1, 0},
    {C_FACE_MAKER, "SID_SHELL_MENU_FACEMAKER", -1, 0},
    {100044, "SID_SHELL_MENU_PAUSETIMER", -1, 0},
    {100045, "SID_SHELL_MENU_RESUMETIMER", -1, 0},
    {100046, "SID_SHELL_MENU_PAUSE", -1, 0},
    {100047, "SID_SHELL_MENU_RESUME", -1, 0},
    {100048, "SID_SHELL_MENU_UNDO", -1, 0},
    {100049, "SID_SHELL_MENU_PASS", -1, 0},
    {100050, "SID_SHELL_MENU_CURRENTSTANDINGS", -1, 0},
    {100051, "SID_GENERIC_REVIEWLASTTRICK", -1, 0},
    {100052, "SID_SHELL_MENU_SOLVE", -1, 0},
    {100053, "SID_GENERIC_ENDREPLAY", -1, 0},
    // The 33 characters by the casino's numbers.
    {100076, "SID_SHELL_BART", -1, 0},
    {100077, "SID_SHELL_ELAYNE", -1, 0},
    {100078, "SID_SHELL_GAX", -1, 0},
    {100079, "SID_SHELL_HARLEY", -1, 0},
    {100080, "SID_SHELL_JASPER", -1, 0},
    {100081, "SID_SHELL_MAURICE", -1, 0},
    {100082, "SID_SHELL_ETHEL", -1, 0},
    {100083, "SID_SHELL_MARVIN", -1, 0},
    {100084, "SID_SHELL_ROBIN", -1, 0},
    {100085, "SID_SHELL_ROSWELL", -1, 0},
    {100086, "SID_SHELL_TARDEE", -1, 0},
    {100087, "SID_SHELL_SCURVY", -1, 0},
    {100088, "SID_SHELL_RICK", -1, 0},
    {100089, "SID_SHELL_ANNE", -1, 0},
    {100090, "SID_SHELL_EDDIE", -1, 0},
    {100091, "SID_SHELL_JESSICA", -1, 0},
    {100092, "SID_SHELL_JOE", -1, 0},
    {100093, "SID_SHELL_KELLY", -1, 0},
    {100094, "SID_SHELL_MARCUS", -1, 0},
    {100095, "SID_SHELL_MICHELE", -1, 0},
    {100096, "SID_SHELL_NIGEL", -1, 0},
    {100097, "SID_SHELL_TOMMY", -1, 0},
    {100098, "SID_SHELL_YVONNE", -1, 0},
    {100099, "SID_SHELL_PENNY", -1, 0},
    {100100, "SID_SHELL_PEPPER", -1, 0},
    {100101, "SID_SHELL_RED", -1, 0},
    {100102, "SID_SHELL_GENIE", -1, 0},
    {100103, "SID_SHELL_CHLOE", -1, 0},
    {100104, "SID_SHELL_HEDDA", -1, 0},
    {100105, "SID_SHELL_JACK", -1, 0},
    {100106, "SID_SHELL_RHETT", -1, 0},
    {100107, "SID_SHELL_TASHA", -1, 0},
    {100108, "SID_SHELL_TONY", -1, 0},
    {MENU_END, "SID_GENERIC_EMPTY", -1, 0},
};

// The voices (100064 to 100073) and the colours (100109 to 100118) stand
// four numbers lower than the shared room's.
constexpr int LISTED_ITEM_SHIFT = 4;
bool IsListedItem(int command) {
  return (command >= 100064 && command <= 100073) || (command >= 100109 && command <= 100118);
}

// The casino's commands that the shared room carries out as it does its own
// under another number.
struct SharedCommand {
  int casino;
  int shared;
};
constexpr SharedCommand kSharedCommands[] = {
    {C_STATISTICS, COMMAND_STATISTICS},   {100005, COMMAND_HIGH_SCORES},         {C_SIGN_IN, COMMAND_SIGN_IN},
    {100008, COMMAND_SAVE},               {100009, COMMAND_RESTORE},             {100010, COMMAND_NEW},
    {100012, COMMAND_SITUATION_VIEWER},   {C_ENVIRONMENT, COMMAND_ENVIRONMENT},  {100039, COMMAND_FULL_SCREEN},
    {100040, COMMAND_WINDOW},             {100041, COMMAND_DESKTOP},             {100042, COMMAND_BACKGROUNDS},
    {100043, COMMAND_CARDS},              {C_GAME_PLAYERS, COMMAND_GAME_PLAYERS}, {C_GAME_SETTINGS, COMMAND_GAME_SETTINGS},
    {C_PRODUCT_HELP, COMMAND_PRODUCT_HELP}, {C_GAME_RULES, COMMAND_GAME_RULES},  {C_GETTING_STARTED, COMMAND_GETTING_STARTED},
    {C_TUTORIAL, COMMAND_TUTORIAL},       {C_LEGEND, COMMAND_LEGEND},            {C_SETUP_WIZARD, COMMAND_SETUP_WIZARD},
    {C_ABOUT, COMMAND_ABOUT},             {C_WEB_SITE, COMMAND_WEB_SITE},        {C_CLEAR_SEAT, COMMAND_CLEAR_SEAT},
    {C_REAL_PERSON, COMMAND_REAL_PERSON},
};

// Items whose commands the casino room carries out itself, labelled as the
// shared room's.
constexpr SharedCommand kSharedLabels[] = {{C_EXIT, COMMAND_EXIT}, {C_MAIN_SCREEN, COMMAND_MAIN_SCREEN}};

// The shared room's number of a casino item, 0 when it has none.
int SharedItem(int command) {
  for (const SharedCommand& row : kSharedCommands)
    if (row.casino == command) return row.shared;
  for (const SharedCommand& row : kSharedLabels)
    if (row.casino == command) return row.shared;
  return IsListedItem(command) ? command + LISTED_ITEM_SHIFT : 0;
}

template <class Row, class Match>
const Row* FindRow(const Row* rows, int id, Match key) {
  for (const Row* row = rows; row && key(*row) != MENU_END; ++row)
    if (key(*row) == id) return row;
  return nullptr;
}

const MenuItemRecord* FindItem(const MenuItemRecord* items, int id) {
  return FindRow(items, id, [](const MenuItemRecord& r) { return r.commandId; });
}

// A game's menu first, then the casino's.
template <class Ask>
bool AnyGame(Shell* shell, Ask ask) {
  if (!shell) return false;
  for (int game = 0; game < shell->GetNumberOfGames(); ++game)
    if (RoomInterface* descriptor = shell->GetRoomInterface(game); descriptor && ask(descriptor)) return true;
  return false;
}


constexpr int kStakes[] = {1000, 5000, 25000, 100000, 500000};
constexpr int kStakeMinimums[] = {10, 25, 250, 1000, 5000};

// Situations of the time of day.
constexpr int SITUATION_FRIDAY_EVENING = 1029;
constexpr int SITUATION_NIGHT = 1030;
constexpr int SITUATION_NOON = 1031;
constexpr int SITUATION_MORNING = 1032;
constexpr int SITUATION_WEEKDAY[7] = {1004, 1002, 1006, 1007, 1005, 1001, 1003};

kivPlane* MainPlane() { return KIVshell ? KIVshell->pMainPlane : nullptr; }

// The menu frame: its last cel shows the user's money.
class MenuFrame : public kivProp {
 public:
  explicit MenuFrame(CasinoRoom* room) : m_poRoom(room) {}
  void CelChanged() override {
    kivProp::CelChanged();
    if (GetCel() == GetLastCel()) m_poRoom->ShowUserMoney();
  }

 private:
  CasinoRoom* m_poRoom;
};

void DeleteText(kivText*& text) {
  if (!text) return;
  DeleteSetupFeature(text, MainPlane());
  text = nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Life.

CasinoRoom::CasinoRoom() {
  epoCasinoRoom = this;
  if (CasinoShell* shell = Casino()) shell->SetTableSide(this);
}

CasinoRoom::~CasinoRoom() {
  CasinoShell* shell = Casino();
  if (shell) {
    for (int seat = 0; seat < shell->GetMaxPlayersInAnyGame(); ++seat) {
      CasinoPlayer* player = shell->GetCasinoPlayer(seat);
      if (player && player->IsHuman() && player->GetHeldRemainder().dollars != 0) player->LeaveTournament();
    }
    // The tournament ends when the table is left.
    if (shell->IsTournamentActive()) shell->GetState().tournamentActive = false;
  }
  SetUpSeatMarker(false, -1, false);
  if (shell) {
    for (int seat = 0; seat < shell->GetMaxPlayersInAnyGame(); ++seat)
      if (CasinoPlayer* player = shell->GetCasinoPlayer(seat)) player->ResetRoundState();
    if (shell->GetTableSide() == this) shell->SetTableSide(nullptr);
  }
  if (m_poMenuFrame) {
    m_poMenuFrame->Hide();
    delete m_poMenuFrame;
    m_poMenuFrame = nullptr;
  }
  DeleteText(m_poUserName);
  DeleteText(m_poUserBankroll);
  if (epoCasinoRoom == this) epoCasinoRoom = nullptr;
}

CasinoShell* CasinoRoom::Casino() const { return epoCasinoShell; }

void CasinoRoom::Init() {
  Room::Init();
  CasinoShell* shell = Casino();
  const bool gameRoom = shell && shell->IsGameRoom(-1);
  if (gameRoom) RefreshAllPlayerMoney();

  m_poMenuFrame = new MenuFrame(this);
  if (kivPlane* plane = MainPlane()) m_poMenuFrame->SetPlane(plane);
  m_poMenuFrame->SetViewAndInit(MENU_FRAME_VIEW, 0, 0, 9999, -1);
  if (gameRoom || ShowsBetAmounts()) {
    m_poMenuFrame->Show();
    if (ShowsBetAmounts()) {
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
  if (!starting && gameRoom && game && game->GetMaxPlayers() == 1) EnableLoans(true);

  if (shell && !starting) {
    for (int seat = 0; seat < shell->GetMaxPlayersInAnyGame(); ++seat) {
      CasinoPlayer* player = shell->GetCasinoPlayer(seat);
      if (!player || !player->IsHuman()) continue;
      if (player->ShouldRepayLoan()) {
        player->RepayLoan(false);
        OpenRepayLoanDialog(player->GetName());
      }
      if (player->CheckLevelUp()) OpenCreditCardDialog(*player);
    }
  }
}

void CasinoRoom::HandleEvent(kivEvent& event) {
  if (event.m_nType != EVT_MOUSE_MOVE) TouchIdleClock();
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
  if (host::Milliseconds() - GetIdleClock() <= IDLE_CHATTER_MS - 1) return;
  TouchIdleClock();
  SayIdleLine();
}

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
  request.alternativeChance = 0.0;
  request.importance = 0.25;
  shell->DoLipSyncComplete(request, nullptr, 0, true);
}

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
// Menus.

bool CasinoRoom::HasGameMenus() {
  Shell* shell = GetShell();
  return shell && shell->IsGameRoom(-1);
}

void CasinoRoom::GetMenuBarItems(int& x, int& y, const MenuBarItem*& items) {
  Shell* shell = GetShell();
  MenuBarItem* bar = HasGameMenusCopy() ? g_aGameBar : g_aOtherBar;
  for (MenuBarItem* item = bar; item->menuId != MENU_END; ++item)
    if (item->width == 0 && shell) item->width = shell->GetMenuTitleWidth(item->view);
  const kivPoint position = shell ? shell->GetMenuBarPosition() : kivPoint{0, 0};
  x = position.x;
  y = position.y;
  items = bar;
}

void CasinoRoom::GetMenuBarViews(int& leftView, int& rightView) {
  leftView = BAR_VIEW;
  rightView = 0;
}

bool CasinoRoom::GetMenuData(int menuId, MenuDefinition* out) {
  const MenuDefinition* found = nullptr;
  auto key = [](const MenuDefinition& d) { return d.menuId; };
  AnyGame(GetShell(), [&](RoomInterface* game) {
    found = FindRow(game->GetMenuDefinitions(), menuId, key);
    return found != nullptr;
  });
  if (!found) found = FindRow(g_aMenus, menuId, key);
  if (!found) {
    Assert("false", "casinoroom", __LINE__);
    return false;
  }
  if (!out) return false;
  *out = *found;
  // Everything after the first end mark reads as the end.
  bool ended = false;
  for (int32_t& item : out->items) {
    if (ended) item = MENU_END;
    if (item == MENU_END) ended = true;
  }
  return true;
}

bool CasinoRoom::GetMenuItemData(int commandId, MenuItemRecord* out) {
  Shell* shell = GetShell();
  const MenuItemRecord* found = nullptr;
  AnyGame(shell, [&](RoomInterface* game) {
    found = FindItem(game->GetMenuItems(), commandId);
    return found != nullptr;
  });
  if (!found && shell) found = FindItem(shell->GetMenuItemTable(), commandId);
  if (!found) found = FindItem(g_aItems, commandId);
  if (!found) {
    AnyGame(shell, [&](RoomInterface* game) {
      found = FindItem(game->GetGamesMenuItem(), commandId);
      return found != nullptr;
    });
  }
  if (found) {
    if (out) *out = *found;
    return out != nullptr;
  }
  MenuItemRecord shared{};
  if (const int number = SharedItem(commandId); number != 0 && Room::GetMenuItemData(number, &shared)) {
    shared.commandId = commandId;
    if (out) *out = shared;
    return out != nullptr;
  }
  DebugPrintf("Menu item not defined.\n");
  Assert("false", "casinoroom", __LINE__);
  return false;
}

bool CasinoRoom::InitMenu(kivMenu* menu, int menuId) {
  Shell* shell = GetShell();
  if (!menu || !shell) return true;
  switch (menuId) {
    case MENU_SEAT_ALL:
    case MENU_SEAT_CLEAR_OR_CHARACTER:
    case MENU_SEAT_PERSON_OR_CHARACTER:
    case MENU_SEAT_CHARACTER:
      for (int i = 0; i < shell->GetNumAICharacters(); ++i)
        menu->AddItemById(shell->GetCharacterMenuCommand(shell->GetCharacterId(i)), -1, -2, true);
      return true;
    case MENU_GAME_LIST:
      AnyGame(shell, [menu](RoomInterface* game) {
        if (game->IsListed()) menu->AddItems(game->GetGamesMenuItem(), -1, -2, false);
        return false;
      });
      return true;
    case C_MENU_GAMES:
    case C_MENU_GAMES_IN_GAME:
      AnyGame(shell, [menu](RoomInterface* game) {
        menu->AddItems(game->GetGamesMenuItem(), -1, -2, true);
        return false;
      });
      UpdateGameMenu();
      return true;
    case C_MENU_PLAYER:
    case C_MENU_PLAYER_IN_GAME:
      menu->AddItemById(C_HALL_OF_FAME, -1, C_STATISTICS, false);
      return true;
    default:
      return true;
  }
}

void CasinoRoom::MenuCommand(int command, int menuId) {
  CasinoShell* shell = Casino();
  // The hint (5009) is the table's to give.
  if (command == COMMAND_TUTORIAL_MODE) {  } else if (command == COMMAND_TUTORIAL_MODE) {
    if (auto* user = shell ? shell->GetCasinoPlayer(0) : nullptr) {
      user->SetTutorialOn(!user->IsTutorialOn());
      shell->SaveUser();
    }
  }
  if (AnyGame(shell, [&](RoomInterface* game) { return game->HandleMenuCommand(command, menuId); })) return;
  if (shell && shell->HandleMenuCommand(command, menuId)) return;
  if (command >= C_FIRST_CHARACTER && command < C_FIRST_CHARACTER + casinolists::NUM_CHARACTER_COMMANDS) {
    ChangeSeatCharacter(shell ? shell->GetCharacterForMenuCommand(command) : -1);
    SetSeatMenuUp(false);
    return;
  }
  if (menuId == C_MENU_WIN_ANIMATIONS && command >= C_FIRST_WIN_ANIMATION && command <= C_LAST_WIN_ANIMATION) {
    PlayWinAnimation(nullptr, 0, command - C_FIRST_WIN_ANIMATION);
    return;
  }
  switch (command) {
    case C_EXIT:
      // The shell's quit question names the game in play.
      RequestQuit();
      return;
    case C_FACE_MAKER: {
      Player* user = shell ? shell->GetUser() : nullptr;
      OpenFaceCreator(user && user->GetType() == PLAYER_FACE ? user->GetFaceFile() : nullptr);
      return;
    }
    case C_MAIN_SCREEN:
      if (shell && shell->IsGameRoom(-1) && !ConfirmLeaveGame()) return;
      if (shell) shell->SetNextRoom(shell->GetStartRoom());
      return;
    default:
      break;
  }
  for (const SharedCommand& shared : kSharedCommands) {
    if (shared.casino != command) continue;
    Room::MenuCommand(shared.shared, menuId);
    return;
  }
  // Other commands are the games'.
}

// ---------------------------------------------------------------------------
// Seats and players.

bool CasinoRoom::HasNoPlayerSettings() { return Casino() && Casino()->IsTournamentActive(); }
bool CasinoRoom::LocksSeatPlayers() { return !IsGameOver(); }
bool CasinoRoom::LocksSeatCharacters() { return Casino() && Casino()->IsTournamentMode(); }

bool CasinoRoom::CanChangeSeat(Character*) {
  CasinoShell* shell = Casino();
  return IsGameOver() && !(shell && (shell->IsTournamentActive() || shell->IsTournamentStarting()));
}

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
  if (player && current && player->IsEmpty() == current->IsEmpty() &&
      std::string(player->GetName()) == current->GetName() && player->IsHuman() == current->IsHuman())
    return true;
  m_bSeatsChanged = true;
  for (int s = 0; s < 4; ++s) SettleSeat(s);
  auto* casinoPlayer = dynamic_cast<CasinoPlayer*>(player);
  if (casinoPlayer && !(g_poSettingsDialog && player->IsHuman() && shell && shell->IsTournamentMode()))
    RefreshPlayerMoney(*casinoPlayer);
  return true;
}

void CasinoRoom::CopyPlayer(Player* player, Player* from) {
  Room::CopyPlayer(player, from);
  auto* to = dynamic_cast<CasinoPlayer*>(player);
  auto* source = dynamic_cast<CasinoPlayer*>(from);
  if (to && source) to->CopyCasinoValues(*source);
}

bool CasinoRoom::ConfirmLeaveGame() {
  CasinoShell* shell = Casino();
  if (IsGameOver() || (shell && shell->IsTournamentStarting())) return true;
  char text[512];
  if (shell && shell->IsTournamentActive()) {
    std::snprintf(text, sizeof text, "%s", GetString("SID_CASINO_TOURNAMENTINPROGRESS_MESSAGE"));
  } else {
    char name[128] = {};
    if (shell) shell->GetGameName(shell->GetCurRoom(), name, sizeof name);
    std::snprintf(text, sizeof text, GetString("SID_CASINO_GAMEINPROGRESS_MESSAGE_FORMAT"), name);
  }
  return ShowMessageBox(text, GetString("SID_CASINO_LEAVING"), host::MBS_YESNO) == host::IDR_YES;
}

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
  SetTutorialActive(true);
  m_poTutorial = new Tutorial(this);
  m_poTutorial->RunStep();
  return true;
}

void CasinoRoom::EndTutorial() {
  SetTutorialActive(false);
  if (!m_poTutorial) Assert("false", "casinoroom", __LINE__);
  delete m_poTutorial;
  m_poTutorial = nullptr;
  NewGame(false);
  OpenGettingStartedDialog(true, true);
}

void CasinoRoom::OpenLoginDialog(int atStartup, int changeUser, int nextRoom, int nextRoomOption, bool forSeat) {
  CasinoShell* shell = Casino();
  if (shell && shell->IsTournamentMode()) {
    // Someone who can buy in must exist before the sign-in is worth opening.
    bool found = false;
    const int32_t stake = shell->GetState().tournamentStake;
    std::unique_ptr<Player> scratch(shell->CreatePlayer());
    for (int n = 0; n < 100 && !found; ++n) {
      char file[32];
      std::snprintf(file, sizeof file, "user%d.log", n);
      if (!scratch->Load(file) || shell->IsNameSeated(scratch->GetName())) continue;
      auto* casino = dynamic_cast<CasinoPlayer*>(scratch.get());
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
      maximum = 1000000000;
      break;
  }
}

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

Money CasinoRoom::GetPlayerBankroll(CasinoPlayer& player) {
  Money bankroll = player.GetBankroll();
  if (Casino() && Casino()->IsTournamentActive())
    bankroll = bankroll.Plus(player.GetHeldRemainder().dollars, player.GetHeldRemainder().cents);
  return bankroll;
}

Money CasinoRoom::GetPlayerBet(int) { return Money(); }

void CasinoRoom::RefreshPlayerMoney(CasinoPlayer& player) {
  CasinoShell* shell = Casino();
  if (!shell) return;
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

void CasinoRoom::ShowPlaqueMoney(int seat, bool force) {
  CasinoShell* shell = Casino();
  CasinoPlayer* player = shell ? shell->GetCasinoPlayer(seat) : nullptr;
  Character* character = player && !player->IsEmpty() ? player->GetCharacter() : nullptr;
  Plaque* plaque = character ? character->GetPlaque() : nullptr;
  kivText* line = plaque ? plaque->GetScoreText() : nullptr;
  if (!line) return;
  const char* shown = line->GetText();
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
  m_poSeatMarker->MoveTo(plaque ? plaque->GetX() : 0, plaque ? plaque->GetY() : 0);
  m_poSeatMarker->SetPriority(plaque ? plaque->GetPriority() + 1 : 1);
  m_poSeatMarker->SetTicksPerCel(6);
  m_poSeatMarker->SetCycle(new kivCycleForward);
  m_poSeatMarker->Show();
  const bool loans = withControls && !(Casino() && Casino()->IsTournamentMode());
  EnableLoans(loans);
}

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
    bankrolls.push_back(player ? player->GetBankroll() : Money());
  }
  return bankrolls;
}

int CasinoRoom::CountInPlay(const std::vector<Money>& bankrolls, int minimumBet) {
  return static_cast<int>(std::count_if(bankrolls.begin(), bankrolls.end(), [minimumBet](const Money& m) {
    return m.IsGreater(0, 0) && m.dollars >= minimumBet;
  }));
}

int CasinoRoom::LastInPlay(const std::vector<Money>& bankrolls, int minimumBet) {
  if (CountInPlay(bankrolls, minimumBet) != 1) return -1;
  for (size_t seat = 0; seat < bankrolls.size(); ++seat)
    if (bankrolls[seat].IsGreater(0, 0) && bankrolls[seat].dollars >= minimumBet) return static_cast<int>(seat);
  return -1;
}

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

int CasinoRoom::CountPlayersInPlay() { return CountInPlay(SeatBankrolls(), GetMinimumBet()); }
int CasinoRoom::GetLastPlayerInPlay() { return LastInPlay(SeatBankrolls(), GetMinimumBet()); }
int CasinoRoom::GetTournamentLeader() { return Leader(SeatBankrolls(), GetMinimumBet()); }
int CasinoRoom::GetTournamentRunnerUp() { return RunnerUp(SeatBankrolls(), GetMinimumBet()); }

int CasinoRoom::GetHighestBankroll() {
  Money best;
  for (const Money& m : SeatBankrolls())
    if (m.IsGreater(best.dollars, best.cents)) best = m;
  return best.dollars;
}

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

bool CasinoRoom::IsTournamentDecided() {
  CasinoShell* shell = Casino();
  if (!shell || !shell->IsTournamentActive()) return true;
  const CasinoState& state = shell->GetState();
  return (state.tournamentHand > state.tournamentLength && GetTournamentLeader() != -1) ||
         GetLastPlayerInPlay() != -1;
}

bool CasinoRoom::FinishTournamentHand() {
  CasinoShell* shell = Casino();
  if (!shell || !shell->IsTournamentActive()) return true;
  ++shell->GetState().tournamentHand;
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
      winner->AddToBankroll(MakeMoney(stake, 0));
      ShowTournamentWinner(winner->GetName(), stake);
    }
    return false;
  }
  return true;
}

bool CasinoRoom::WouldTournamentBeDecided() {
  CasinoShell* shell = Casino();
  if (!shell || !shell->IsTournamentActive() || CountPlayersInPlay() == 0) return true;
  ++shell->GetState().tournamentHand;
  const bool decided = IsTournamentDecided();
  --shell->GetState().tournamentHand;
  return decided;
}

void CasinoRoom::BeginTournament() {
  CasinoShell* shell = Casino();
  if (!shell || !shell->IsTournamentStarting()) return;
  DisableMenuItem(COMMAND_HINT);
  DisableMenuItem(COMMAND_TUTORIAL_MODE);
  CasinoState& state = shell->GetState();
  if (state.chooseTournamentOpponents) {
    state.chooseTournamentOpponents = false;
    OpenSettingsDialog(4, false);
  }
  state.tournamentStarting = false;
  state.tournamentActive = true;
}

// The winner's dialog and its sound come with the tournament dialogs; the
// prize is paid already.
void CasinoRoom::ShowTournamentWinner(const char*, int32_t) {}

void CasinoRoom::OpenTournamentDialog() {
  CasinoShell* shell = Casino();
  CasinoPlayer* user = shell ? shell->GetCasinoPlayer(0) : nullptr;
  if (!user || GetPlayerBankroll(*user).dollars <= 999) {
    ShowMessageBox(GetString("SID_CASINO_TOURNAMENT_NEEDMONEYTOPLAY"), GetString("SID_CASINO_TOURNAMENTPLAY"),
                   host::MBS_OK);
    return;
  }
  // The tournament dialog itself comes with the tournament dialogs.
}

// ---------------------------------------------------------------------------
// Dialogs that come later: the room counts the openings so the keys and
// commands that open them can be checked.

void CasinoRoom::OpenLoanDialog() { ++m_nLoanOpenings; }
void CasinoRoom::OpenRepayLoanDialog(const char*) {}
void CasinoRoom::OpenCreditCardDialog(CasinoPlayer&) {}
