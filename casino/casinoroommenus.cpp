// The casino room's menu bar, menus, items and commands: its own numbers,
// with the shared room carrying out the commands it has under others.
#include <cstddef>
#include <iterator>

#include "casino/casinoroom.h"
#include "casino/casinoshell.h"
#include "casinoShell/casinolists.h"
#include "kivlib/kivmenu.h"
#include "kivlib/kivservices.h"
#include "kivlib/platform/services.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "shell/roominterface.h"
#include "shell/roommenus.h"
#include "shell/shell.h"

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
// A game room keeps its Games menu: the way back to the casino floor, to
// another table or into a tournament.
MenuBarItem g_aGameBar[] = {{C_MENU_PLAYER_IN_GAME, 3200000, 0},
                            {C_MENU_GAMES_IN_GAME, 3200001, 0},
                            {C_MENU_OPTIONS_IN_GAME, 3200002, 0},
                            {C_MENU_HELP_IN_GAME, 3200004, 0},
                            {MENU_END, 0, 0}};
constexpr int32_t BAR_VIEW = 3200020;

// The casino's own menus; the seat menus, the game list and the voice lists
// (5000 to 5008) are the shared room's with the casino's item numbers.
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
    {MENU_END, {MENU_END}},
};
constexpr int FIRST_SHARED_MENU = MENU_SEAT_ALL;
constexpr int LAST_SHARED_MENU = MENU_VOICES_2;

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
    // Alt+Enter comes as this command in every room.
    {COMMAND_TOGGLE_FULL_SCREEN, COMMAND_TOGGLE_FULL_SCREEN},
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

// The casino's number of a shared room's item (the item itself when the
// casino numbers it alike).
int CasinoItem(int shared) {
  for (const SharedCommand& row : kSharedCommands)
    if (row.shared == shared) return row.casino;
  return IsListedItem(shared - LISTED_ITEM_SHIFT) ? shared - LISTED_ITEM_SHIFT : shared;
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

}  // namespace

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

bool CasinoRoom::MenuBarCreated() {
  // The casino's own Game Settings number: the shared room's would miss it.
  if (HasNoGameSettings()) DisableMenuItem(C_GAME_SETTINGS);
  return true;
}

bool CasinoRoom::GetMenuData(int menuId, MenuDefinition* out) {
  const MenuDefinition* found = nullptr;
  auto key = [](const MenuDefinition& d) { return d.menuId; };
  AnyGame(GetShell(), [&](RoomInterface* game) {
    found = FindRow(game->GetMenuDefinitions(), menuId, key);
    return found != nullptr;
  });
  if (!found) found = FindRow(g_aMenus, menuId, key);
  MenuDefinition shared{};
  if (!found && menuId >= FIRST_SHARED_MENU && menuId <= LAST_SHARED_MENU && Room::GetMenuData(menuId, &shared)) {
    for (int32_t& item : shared.items)
      if (item > 0) item = CasinoItem(item);
    found = &shared;
  }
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
  // A gambler's item is named by the gambler its command seats.
  if (shell && commandId >= C_FIRST_CHARACTER && commandId < C_FIRST_CHARACTER + casinolists::NUM_CHARACTER_COMMANDS) {
    const char* name = Shell::GetCharacterNameId(shell->GetCharacterForMenuCommand(commandId));
    if (out) *out = MenuItemRecord{commandId, name ? name : "SID_GENERIC_EMPTY", -1, 0};
    return out != nullptr;
  }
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
      // The computer characters, as the shared room lists them.
      return Room::InitMenu(menu, menuId);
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
  // The hint (5009) is the table's to give; the tutorial mode (5019) is the
  // user's for this game and shows or hides the panel.
  if (command == COMMAND_HINT) {
    RequestHint();
  } else if (command == COMMAND_TUTORIAL_MODE) {
    if (auto* user = shell ? shell->GetCasinoPlayer(0) : nullptr) {
      user->SetTutorialOn(!user->IsTutorialOn());
      shell->SaveUser();
    }
    UpdateTutorialMode();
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
