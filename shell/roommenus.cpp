// The Room's side of the menus: the shell's menu tables, how the games' own
// menus and items are merged in, the order in which a command is offered to
// the games, the product shell and the room, and the commands the room
// carries out itself.
#include "shell/roommenus.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/documentaddress.h"
#include "host/host.h"
#include "kivlib/kivmenu.h"
#include "kivlib/kivshell.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/window.h"
#include "shell/room.h"
#include "shell/roominterface.h"
#include "shell/shell.h"
#include "shell/startup.h"
#include "shell/util.h"

namespace {

// The views at the two ends of the menu bar, handed out by GetMenuBarViews; the title buttons
// between them have their views in the bar tables below.
constexpr int BAR_LEFT_END_VIEW = 3300011;
constexpr int BAR_RIGHT_END_VIEW = 3300012;
// Both the full screen and the window item carry this shortcut, because one replaces the other in
// the same place of the menu. The desktop item has none.
constexpr int SHORTCUT_ALT_ENTER = 1;

// The menu bar outside a game and in a game room: the title widths come from
// the shell when the bar is asked for.
MenuBarItem g_aShellBar[] = {
    {MENU_PLAYER, 3300000, 0}, {MENU_GAMES, 3300001, 0}, {MENU_OPTIONS, 3300002, 0}, {MENU_HELP, 3300004, 0},
    {MENU_END, 0, 0}};
// The same four button views as the shell's bar, but opening the in-game menus. GetMenuBarItems
// writes widths into these rows and hands out a pointer to them, so the tables cannot be const and
// must keep the MENU_END row that stops its loop.
MenuBarItem g_aGameBar[] = {{MENU_PLAYER_IN_GAME, 3300000, 0},
                            {MENU_GAMES_IN_GAME, 3300001, 0},
                            {MENU_OPTIONS_IN_GAME, 3300002, 0},
                            {MENU_HELP_IN_GAME, 3300004, 0},
                            {MENU_END, 0, 0}};

// The ten voice commands, shared by MENU_VOICES and MENU_VOICES_2 so that the two lists cannot
// drift apart.
#define VOICE_ITEMS 100068, 100069, 100070, 100071, 100072, 100073, 100074, 100075, 100076, 100077

// The shell's menus; items after the -1 are read as -1.
const MenuDefinition g_aMenus[] = {
    {MENU_PLAYER, {COMMAND_SIGN_IN, COMMAND_STATISTICS, COMMAND_FACE_CREATOR, MENU_SEPARATOR, COMMAND_EXIT, MENU_END}},
    {MENU_PLAYER_IN_GAME,
     {COMMAND_NEW, COMMAND_SAVE, COMMAND_RESTORE, MENU_SEPARATOR, COMMAND_STATISTICS, COMMAND_FACE_CREATOR,
      MENU_SEPARATOR, COMMAND_EXIT, MENU_END}},
    {MENU_GAMES, {COMMAND_REWARDS, MENU_SEPARATOR, COMMAND_TUTORIALS, MENU_SEPARATOR, MENU_END}},
    {MENU_GAMES_IN_GAME,
     {COMMAND_MAIN_SCREEN, MENU_SEPARATOR, COMMAND_REWARDS, MENU_SEPARATOR, COMMAND_TUTORIALS, MENU_SEPARATOR,
      MENU_END}},
    {MENU_TUTORIALS, {MENU_END}},
    {MENU_OPTIONS, {COMMAND_ENVIRONMENT, MENU_SEPARATOR, COMMAND_FULL_SCREEN, MENU_SEPARATOR, COMMAND_SPACE_MAKER,
                    MENU_END}},
    {MENU_OPTIONS_IN_GAME,
     {COMMAND_ENVIRONMENT, MENU_SEPARATOR, COMMAND_FULL_SCREEN, MENU_SEPARATOR, COMMAND_SPACE_MAKER, MENU_SEPARATOR,
      COMMAND_GAME_PLAYERS, COMMAND_GAME_SETTINGS, MENU_END}},
    {MENU_HELP, {COMMAND_PRODUCT_HELP, COMMAND_SETUP_WIZARD, MENU_SEPARATOR, COMMAND_ABOUT, MENU_END}},
    {MENU_HELP_IN_GAME,
     {COMMAND_GETTING_STARTED, COMMAND_TUTORIAL, COMMAND_TUTORIAL_OPTION, MENU_SEPARATOR, COMMAND_GAME_RULES,
      COMMAND_PRODUCT_HELP, MENU_END}},
    {MENU_GAME_LIST, {MENU_END}},
    {MENU_VOICES, {VOICE_ITEMS, MENU_END}},
    {MENU_VOICES_2, {VOICE_ITEMS, MENU_END}},
    {MENU_SEAT_ALL, {COMMAND_CLEAR_SEAT, MENU_SEPARATOR, COMMAND_REAL_PERSON, MENU_SEPARATOR, MENU_END}},
    {MENU_SEAT_CLEAR_OR_CHARACTER, {COMMAND_CLEAR_SEAT, MENU_SEPARATOR, MENU_END}},
    {MENU_SEAT_CLEAR_OR_PERSON, {COMMAND_CLEAR_SEAT, MENU_SEPARATOR, COMMAND_REAL_PERSON, MENU_END}},
    {MENU_SEAT_PERSON_OR_CHARACTER, {COMMAND_REAL_PERSON, MENU_SEPARATOR, MENU_END}},
    {MENU_SEAT_PERSON, {COMMAND_REAL_PERSON, MENU_END}},
    {MENU_SEAT_CHARACTER, {MENU_END}},
    {MENU_END, {MENU_END}},
};

#undef VOICE_ITEMS

// The shell's items. The computer characters' items (100080 to 100112) are
// made from the shell's character names when asked for.
const MenuItemRecord g_aItems[] = {
    {MENU_SEPARATOR, "SID_GENERIC_EMPTY", -1, 0},
    {COMMAND_EXIT, "SID_SHELL_MENU_EXIT", -1, 0},
    {COMMAND_SIGN_IN, "SID_SHELL_MENU_SIGNIN", -1, 0},
    {COMMAND_STATISTICS, "SID_SHELL_MENU_STATISTICS", -1, 0},
    {COMMAND_FACE_CREATOR, "SID_SHELL_MENU_FACECREAT_DOTDOTDOT", -1, 0},
    {COMMAND_HIGH_SCORES, "SID_SHELL_MENU_HIGHSCORES", -1, 0},
    {COMMAND_NEW, "SID_SHELL_MENU_NEW", -1, 0},
    {COMMAND_SAVE, "SID_SHELL_MENU_SAVE", -1, 0},
    {COMMAND_RESTORE, "SID_SHELL_MENU_RESTORE", -1, 0},
    {100011, "SID_SHELL_MENU_PRINT", -1, 0},
    {COMMAND_SITUATION_VIEWER, "SID_SHELL_MENU_SYNCVIEWER", -1, 0},
    {COMMAND_INTERNET_GAMES, "SID_SHELL_MENU_INTERNETGAMES", -1, 0},
    {COMMAND_MAIN_SCREEN, "SID_SHELL_MENU_MAINSCREEN", -1, 0},
    {COMMAND_REWARDS, "SID_SHELL_MENU_PELLORBUCKS_DOTDOTDOT", -1, 0},
    {COMMAND_TUTORIALS, "SID_SHELL_MENU_TUTORIALS", MENU_TUTORIALS, 0},
    {COMMAND_UNLISTED, "SID_GENERIC_EMPTY", -1, 0},
    {COMMAND_ENVIRONMENT, "SID_SHELL_MENU_ENVIRONMENT", -1, 0},
    {COMMAND_FULL_SCREEN, "SID_SHELL_MENU_FULLSCREEN", -1, SHORTCUT_ALT_ENTER},
    {COMMAND_WINDOW, "SID_SHELL_MENU_WINDOW", -1, SHORTCUT_ALT_ENTER},
    {COMMAND_DESKTOP, "SID_SHELL_MENU_DESKTOP", -1, 0},
    {COMMAND_SPACE_MAKER, "SID_SHELL_MENU_SPACEMAKER_DOTDOTDOT", -1, 0},
    {COMMAND_GAME_PLAYERS, "SID_SHELL_MENU_GAMEPLAYERS", -1, 0},
    {COMMAND_GAME_SETTINGS, "SID_SHELL_MENU_GAMESETTINGS", -1, 0},
    {COMMAND_BACKGROUNDS, "SID_SHELL_MENU_BACKGROUNDS", -1, 0},
    {COMMAND_CARDS, "SID_SHELL_MENU_CARDS", -1, 0},
    {100047, "SID_SHELL_MENU_PAUSETIMER", -1, 0},
    {100048, "SID_SHELL_MENU_RESUMETIMER", -1, 0},
    {100049, "SID_SHELL_MENU_PAUSE", -1, 0},
    {100050, "SID_SHELL_MENU_RESUME", -1, 0},
    {100051, "SID_SHELL_MENU_UNDO", -1, 0},
    {100052, "SID_SHELL_MENU_PASS", -1, 0},
    {100053, "SID_SHELL_MENU_CURRENTSTANDINGS", -1, 0},
    {100054, "SID_GENERIC_REVIEWLASTTRICK", -1, 0},
    {100055, "SID_SHELL_MENU_SOLVE", -1, 0},
    {100056, "SID_GENERIC_ENDREPLAY", -1, 0},
    {COMMAND_GAME_RULES, "SID_SHELL_MENU_GAMERULESANDHELP", -1, 0},
    {COMMAND_PRODUCT_HELP, "SID_SHELL_MENU_PRODUCTHELP", -1, 0},
    {COMMAND_GETTING_STARTED, "SID_SHELL_MENU_GETTINGSTARTED", -1, 0},
    {COMMAND_TUTORIAL_OPTION, "SID_SHELL_MENU_TUTORIAL_OPTION", -1, 0},
    {COMMAND_TUTORIAL, "SID_SHELL_MENU_TUTORIAL", -1, 0},
    {COMMAND_LEGEND, "SID_SHELL_MENU_LEGEND", -1, 0},
    {COMMAND_SETUP_WIZARD, "SID_SHELL_MENU_SETUPWIZARD", -1, 0},
    {COMMAND_ABOUT, "SID_SHELL_MENU_PRODUCTABOUT", -1, 0},
    {COMMAND_WEB_SITE, "SID_SHELL_MENU_PELLORGAMES", -1, 0},
    {100113, "SID_SHELL_COLOR_CYAN", -1, 0},
    {100114, "SID_SHELL_COLOR_GREEN", -1, 0},
    {100115, "SID_SHELL_COLOR_PURPLE", -1, 0},
    {100116, "SID_SHELL_COLOR_RED", -1, 0},
    {100117, "SID_SHELL_COLOR_YELLOW", -1, 0},
    {100118, "SID_SHELL_COLOR_BLUE", -1, 0},
    {100119, "SID_SHELL_COLOR_BROWN", -1, 0},
    {100120, "SID_SHELL_COLOR_WHITE", -1, 0},
    {100121, "SID_SHELL_COLOR_BLACK", -1, 0},
    {100122, "SID_SHELL_COLOR_CREAM", -1, 0},
    {100068, "SID_MALE_VOICE_1", -1, 0},
    {100069, "SID_MALE_VOICE_2", -1, 0},
    {100070, "SID_MALE_VOICE_3", -1, 0},
    {100071, "SID_MALE_VOICE_4", -1, 0},
    {100072, "SID_MALE_VOICE_5", -1, 0},
    {100073, "SID_FEMALE_VOICE_1", -1, 0},
    {100074, "SID_FEMALE_VOICE_2", -1, 0},
    {100075, "SID_FEMALE_VOICE_3", -1, 0},
    {100076, "SID_FEMALE_VOICE_4", -1, 0},
    {100077, "SID_FEMALE_VOICE_5", -1, 0},
    {COMMAND_CLEAR_SEAT, "SID_SHELL_CLEAR", -1, 0},
    {COMMAND_REAL_PERSON, "SID_SHELL_MENU_REALPERSON", -1, 0},
    {MENU_END, "SID_GENERIC_EMPTY", -1, 0},
};

// Calls f on every game: each game number below the shell's count of game
// rooms that has a descriptor; stops when f returns true.
template <class F>
bool AnyGame(Shell* shell, F f) {
  // Callers that collect items from the games return false, so that every game is visited. Callers
  // that look something up return true on a hit, so the game with the lowest number wins when
  // several define the same id. Without a shell there are no games and the answer is false.
  if (!shell) return false;
  for (int i = 0; i < shell->GetNumberOfGameRooms(); ++i)
    if (RoomInterface* game = shell->GetRoomInterface(i); game && f(game)) return true;
  return false;
}

// Walks the table up to its MENU_END row, so a table that lacks that row would be read past its
// end. A null table is allowed and simply holds nothing. The result points into the table itself
// and is not a copy.
const MenuDefinition* FindDefinition(const MenuDefinition* table, int menuId) {
  for (const MenuDefinition* row = table; row && row->menuId != MENU_END; ++row)
    if (row->menuId == menuId) return row;
  return nullptr;
}

// Works like FindDefinition, with commandId as the key. The closing MENU_END row is never
// returned, even when MENU_END is the id asked for, because the loop stops before comparing it.
const MenuItemRecord* FindItem(const MenuItemRecord* table, int commandId) {
  for (const MenuItemRecord* row = table; row && row->commandId != MENU_END; ++row)
    if (row->commandId == commandId) return row;
  return nullptr;
}

// Null while there is no application or it has no window; the callers check for that.
VWindow* MainWindow() { return gApp ? gApp->m_poWindow : nullptr; }

void ToggleFullScreen() {
  if (VWindow* window = MainWindow()) window->ToggleFullScreen();
}

}  // namespace

// With the help file "help/index.html" and topic 12, the last slash is at 4, so "help/" is kept
// and the page becomes "help/12.html". A help file without a directory gives just "12.html". Both
// kinds of slash are accepted. Topic 1 and anything below it, or an empty help file, give the help
// file back unchanged.
std::string HelpPageForTopic(const std::string& helpFile, int topic) {
  if (helpFile.empty() || topic <= 1) return helpFile;
  const size_t slash = helpFile.find_last_of("/\\");
  std::string page = helpFile.substr(0, slash == std::string::npos ? 0 : slash + 1) + std::to_string(topic) + ".html";
  // ResolvePath changes its argument in place, so a copy is resolved for the existence test. The
  // caller gets the unresolved page, which OpenHelpFile can still compare with the help file
  // before it resolves the path itself.
  std::string resolved = page;
  ResolvePath(resolved);
  return host::PathExists(resolved) ? page : helpFile;
}

namespace {

// The page, or the page at the section when there is one: a section needs
// the page as a file address, which the desktop's opener takes as it is.
bool OpenHelpPage(const std::string& path, const char* anchor) {
  // A section whose file address comes out empty counts as a failure, and the desktop is then not
  // asked at all.
  if (!anchor) return OpenDocument(path.c_str(), false);
  const std::string target = host::DocumentTargetAt(path, anchor);
  return !target.empty() && host::Current().OpenWithDesktop(target);
}

}  // namespace

// Chooses the page and the section, opens them, and only then leaves full screen. A failure at any
// point before that leads to the message box and leaves the window mode alone.
void OpenHelpFile(int topic) {
  // At most the first 519 characters of the path are used.
  const std::string helpFile = GetHelpFilePath().substr(0, 519);
  // A variant's topic opens its game's page at the variant's section.
  int32_t page = topic;
  const char* anchor = nullptr;
  // Topic 1 is the product itself, so no game is asked. Otherwise the first game that has an
  // anchor for the topic supplies both the section and, through its own id, the page. When no game
  // has one, the topic stays the page number and the page opens at its top.
  if (topic > 1)
    AnyGame(GetShell(), [&](RoomInterface* game) {
      anchor = game->GetHelpAnchor(topic);
      if (anchor) page = game->GetGameId();
      return anchor != nullptr;
    });
  std::string path = HelpPageForTopic(helpFile, page);
  // This comparison has to come before ResolvePath, which may rewrite the path and so hide that
  // HelpPageForTopic fell back to the help file.
  if (path == helpFile) anchor = nullptr;  // the index has no such section
  if (!path.empty()) ResolvePath(path);
  // When nothing can show the pages, the player is told so and the window
  // stays as it was.
  if (path.empty() || !OpenHelpPage(path, anchor)) {
    // Without the shell library's object there is no message either, and the request ends
    // silently.
    if (!KIVshell) return;
    char text[1024];
    // A very long path is cut off to fit the buffer; snprintf still ends the text with a zero.
    std::snprintf(text, sizeof text, GetString("SID_SHELL_HELPNOTOPENED_FORMAT"),
                  host::NativePath(path).c_str());
    ShowMessageBox(text, GetString("SID_SHELL_HELPNOTOPENED"), host::MBS_OK);
    return;
  }
  // The call is a toggle, so it must run only when the window really is full screen; in a window
  // it would do the opposite. The menu is brought up to date afterwards so that it offers the
  // right mode again.
  VWindow* window = MainWindow();
  if (window && window->IsFullScreen()) {
    window->ToggleFullScreen();
    if (Room* room = GetCurrentRoom()) room->UpdateWindowModeMenu();
  }
}

// ---------------------------------------------------------------------------
// Menus.

bool Room::MenuBarCreated() {
  // The item is only greyed out here, not removed, so the menu keeps its layout in rooms without
  // game settings.
  if (HasNoGameSettings()) DisableMenuItem(COMMAND_GAME_SETTINGS);
  return true;
}

// Adds the items that depend on the games or the characters to the fixed ones from the menu's
// table. Menus without a case keep just their table's items. The answer is true in every case,
// even without a menu or a shell.
bool Room::InitMenu(kivMenu* menu, int menuId) {
  Shell* shell = GetShell();
  if (!menu || !shell) return true;
  switch (menuId) {
    case MENU_SEAT_ALL:
    case MENU_SEAT_CLEAR_OR_CHARACTER:
    case MENU_SEAT_PERSON_OR_CHARACTER:
    case MENU_SEAT_CHARACTER:
      // Only the four seat menus that may offer a computer character come here;
      // MENU_SEAT_CLEAR_OR_PERSON and MENU_SEAT_PERSON stay as their tables have them. The command
      // added is the one GetMenuItemData later turns back into a character's name and MenuCommand
      // into a seat change.
      for (int i = 0; i < shell->GetNumAICharacters(); ++i)
        menu->AddItemById(shell->GetCharacterMenuCommand(shell->GetCharacterId(i)), -1, -2, true);
      break;
    case MENU_GAME_LIST:
      // The lambda returns false even after adding an item, otherwise the list would end with the
      // first listed game.
      AnyGame(shell, [menu](RoomInterface* game) {
        if (game->IsListed()) menu->AddItems(game->GetListMenuItem(), -1, -2, true);
        return false;
      });
      break;
    case MENU_PLAYER_IN_GAME: {
      // High scores are offered only when the room uses the game menus and the current game keeps
      // such scores, which is why the item is missing from the fixed table.
      RoomInterface* game = shell->GetCurrentRoomInterface();
      if (HasGameMenus() && game && game->HasHighScores())
        menu->AddItemById(COMMAND_HIGH_SCORES, -1, COMMAND_STATISTICS, true);
      break;
    }
    case MENU_GAMES:
    case MENU_GAMES_IN_GAME:
      AnyGame(shell, [menu](RoomInterface* game) {
        menu->AddItems(game->GetGamesMenuItem(), -1, -2, true);
        return false;
      });
      // Runs once, after every game has added its items, so that it works on the filled menu.
      UpdateGameMenu();
      break;
    // This menu's table is empty, so all its entries come from the games. It opens as a submenu of
    // the COMMAND_TUTORIALS item, which has the same number, 100034.
    case MENU_TUTORIALS:
      AnyGame(shell, [menu](RoomInterface* game) {
        menu->AddItems(game->GetTutorialsMenuItem(), -1, -2, true);
        return false;
      });
      break;
    default:
      break;
  }
  return true;
}

// The widths are fetched again on each call. The caller receives a pointer to the static table,
// not a copy, so it must not free it, and a later call can change the widths it sees. Without a
// shell the widths are 0 and the bar stands at 0, 0.
void Room::GetMenuBarItems(int& x, int& y, const MenuBarItem*& items) {
  Shell* shell = GetShell();
  MenuBarItem* bar = HasGameMenusCopy() ? g_aGameBar : g_aShellBar;
  for (MenuBarItem* item = bar; item->menuId != MENU_END; ++item)
    item->width = shell ? shell->GetMenuTitleWidth(item->view) : 0;
  const kivPoint position = shell ? shell->GetMenuBarPosition() : kivPoint{0, 0};
  x = position.x;
  y = position.y;
  items = bar;
}

void Room::GetMenuBarViews(int& leftView, int& rightView) {
  leftView = BAR_LEFT_END_VIEW;
  rightView = BAR_RIGHT_END_VIEW;
}

// Looks only at the games' own bar buttons. The rows of the shell's two bars are not searched, so
// false means that no game defines this menu, and out is left as it was.
bool Room::GetMenuBarItem(int menuId, MenuBarItem* out) {
  const MenuBarItem* found = nullptr;
  AnyGame(GetShell(), [&](RoomInterface* game) {
    found = game->GetMenuBarItem(menuId);
    return found != nullptr;
  });
  if (!found || !out) return false;
  *out = *found;
  return true;
}

// The games are asked first, so a game's menu replaces the shell's menu of
// the same id.
bool Room::GetMenuData(int menuId, MenuDefinition* out) {
  // Points into a game's table or into g_aMenus; the row is copied to the caller at the end, so
  // the tables themselves are never changed through out.
  const MenuDefinition* found = nullptr;
  AnyGame(GetShell(), [&](RoomInterface* game) {
    found = FindDefinition(game->GetMenuDefinitions(), menuId);
    return found != nullptr;
  });
  if (!found) found = FindDefinition(g_aMenus, menuId);
  if (!found) {
    // A menu id must be defined by a game or by g_aMenus; an unknown one is a programming error
    // and is reported as such.
    Assert("false", "room", 963);
    return false;
  }
  // A null out gives false even though the menu was found, since the caller then has no data to
  // use.
  if (out) CopyMenuDefinition(*found, *out);
  return out != nullptr;
}

// The sources are tried in a fixed order and the first hit wins: the games' item tables, the
// shell's item table, g_aItems, the characters' names and last the items the games add to the
// Games menu. A game can therefore relabel any shell item by listing the same command.
bool Room::GetMenuItemData(int commandId, MenuItemRecord* out) {
  Shell* shell = GetShell();
  const MenuItemRecord* found = nullptr;
  // Declared out here because found may point to it until the copy at the end; inside the block
  // that fills it, it would be gone by then.
  MenuItemRecord character{};
  AnyGame(shell, [&](RoomInterface* game) {
    found = FindItem(game->GetMenuItems(), commandId);
    return found != nullptr;
  });
  if (!found && shell) found = FindItem(shell->GetMenuItemTable(), commandId);
  if (!found) found = FindItem(g_aItems, commandId);
  if (!found && shell) {
    // A character's item is labelled with the string id of its name: the
    // label is a key the menu looks up, never the text itself.
    const int index = shell->GetCharacterForMenuCommand(commandId);
    // An index of -1 means the command belongs to no character, and the search goes on.
    if (index != -1) {
      const char* name = Shell::GetCharacterNameId(index);
      character = {commandId, name ? name : "SID_GENERIC_EMPTY", -1, 0};
      found = &character;
    }
  }
  if (!found) {
    // Items that a game lists only for the Games menu are not in its general item table, so they
    // need this extra search.
    AnyGame(shell, [&](RoomInterface* game) {
      found = FindItem(game->GetGamesMenuItem(), commandId);
      return found != nullptr;
    });
  }
  if (!found) {
    DebugPrintf("Menu item not defined.\n");
    Assert("false", "room", 1038);
    return false;
  }
  if (out) *out = *found;
  return out != nullptr;
}

// ReplaceMenuItem takes the new item first and the one it replaces second. The menu tables start
// with the full screen item, so in full screen it gives way to the window item, or to the desktop
// item when the window cannot be toggled. Having no window counts as not being full screen.
bool Room::UpdateWindowModeMenu() {
  VWindow* window = MainWindow();
  if (window && window->IsFullScreen())
    ReplaceMenuItem(window->CanToggleFullScreen() ? COMMAND_WINDOW : COMMAND_DESKTOP, COMMAND_FULL_SCREEN);
  else
    ReplaceMenuItem(COMMAND_FULL_SCREEN, COMMAND_WINDOW);
  return true;
}

void Room::EnableSaveMenuItem(bool enable) { EnableMenuItem(COMMAND_SAVE, enable); }

// ---------------------------------------------------------------------------
// Commands: the games first, then the product shell, then the room.

void Room::MenuCommand(int command, int menuId) {
  // A true answer from a game or from the shell ends the matter, so either can take over any
  // command below, even leaving the program. The room's own handling is the fallback.
  Shell* shell = GetShell();
  if (AnyGame(shell, [&](RoomInterface* game) { return game->HandleMenuCommand(command, menuId); })) return;
  if (shell && shell->HandleMenuCommand(command, menuId)) return;
  // The range is half open: 100080 + 33 = 100113, so 100112 is the last character and 100113, the
  // first colour item, is not caught.
  if (command >= COMMAND_FIRST_CHARACTER && command < COMMAND_FIRST_CHARACTER + NUM_CHARACTER_COMMANDS) {
    ChangeSeatCharacter(shell ? shell->GetCharacterForMenuCommand(command) : -1);
    m_bSeatMenu = false;
    return;
  }
  const bool gameRoom = shell && shell->IsGameRoom(-1);
  switch (command) {
    case COMMAND_EXIT:
      // Quitting from a game room needs the player's consent; a refusal returns before anything
      // has changed.
      if (gameRoom && !ConfirmLeaveGame()) return;
      RequestQuit();
      break;
    case COMMAND_STATISTICS:
      OpenStatisticsDialog();
      break;
    case COMMAND_HIGH_SCORES:
      OpenHighScoresDialog(false, 5);
      break;
    case COMMAND_FACE_CREATOR:
      // In a game room the face creator is reached through the settings dialog, on the same page
      // as COMMAND_GAME_PLAYERS but with the second argument true. Elsewhere it opens directly
      // with the user's face.
      if (gameRoom)
        OpenSettingsDialog(4, true);
      else
        OpenFaceCreator(GetUserFaceName());
      break;
    case COMMAND_SIGN_IN:
      OpenLoginDialog(0, 1, -1, -1, false);
      break;
    case COMMAND_SAVE:
      // The menu is hidden and the window redrawn first, so that the menu is no longer on the
      // screen when the save dialog opens.
      HideMenu(MENU_PLAYER_IN_GAME);
      if (VWindow* window = MainWindow()) window->RedrawAll();
      OpenSaveRestoreDialog(true);
      break;
    case COMMAND_RESTORE:
      OpenSaveRestoreDialog(false);
      break;
    case COMMAND_NEW:
      // The question is asked only while a game is under way. A finished game or an idle room
      // starts again at once, and any answer but yes keeps the current game.
      if (!IsGameOver() && !IsIdle() &&
          ShowMessageBox(GetString("SID_GENERIC_CONFIRMRESTART"), GetString("SID_SHELL_GAMEINPROGRESS"),
                         host::MBS_YESNO) != host::IDR_YES)
        return;
      // The restored mark belongs to the old game and is cleared before the new one starts.
      // NewGame is told whether the room was busy, so IsIdle is read before the start.
      SetRestoredGame(false);
      NewGame(!IsIdle());
      break;
    case COMMAND_SITUATION_VIEWER:
      if (shell) shell->GoToRoom(ROOM_SYNC_VIEWER, false);
      break;
    case COMMAND_INTERNET_GAMES:
      if (shell) shell->OpenWebPage(g_szPlayURL.c_str());
      break;
    case COMMAND_MAIN_SCREEN:
      if (gameRoom && !ConfirmLeaveGame()) return;
      if (shell) shell->GoToRoom(shell->GetStartRoom(), false);
      break;
    case COMMAND_REWARDS:
      OpenRewardsDialog();
      break;
    case COMMAND_UNLISTED:
      if (shell) shell->OnMenuCommand100035();
      break;
    case COMMAND_ENVIRONMENT:
      OpenEnvironmentDialog();
      break;
    // The three menu items and the Alt+Enter command all mean the same toggle. The menu is updated
    // after it, because UpdateWindowModeMenu reads the window's new state.
    case COMMAND_FULL_SCREEN:
    case COMMAND_WINDOW:
    case COMMAND_DESKTOP:
    case COMMAND_TOGGLE_FULL_SCREEN:
      ToggleFullScreen();
      UpdateWindowModeMenu();
      break;
    case COMMAND_BACKGROUNDS:
      OpenBackgroundsDialog();
      break;
    case COMMAND_CARDS:
      OpenCardsDialog();
      break;
    case COMMAND_SPACE_MAKER:
      OpenSpaceMakerDialog();
      break;
    case COMMAND_GAME_PLAYERS:
      OpenSettingsDialog(4, false);
      break;
    case COMMAND_GAME_SETTINGS:
      OpenSettingsDialog(3, false);
      break;
    case COMMAND_PRODUCT_HELP:
      OpenHelpFile(1);
      break;
    case COMMAND_GAME_RULES:
      // The game's id serves as the help topic. Without a shell the topic is 1, the product's own
      // page.
      OpenHelpFile(shell ? shell->GetGameId(-1) : 1);
      break;
    case COMMAND_GETTING_STARTED:
      OpenGettingStartedDialog(true, false);
      break;
    case COMMAND_TUTORIAL:
      StartTutorial();
      break;
    case COMMAND_LEGEND:
      OpenLegendDialog();
      break;
    case COMMAND_SETUP_WIZARD:
      OpenSetupWizard(nullptr);
      break;
    case COMMAND_ABOUT:
      OpenAboutDialog();
      break;
    case COMMAND_WEB_SITE:
      if (shell) shell->OpenWebPage(GetString("SID_SHELL_PELLOR_WEBSITE_URL"));
      break;
    case COMMAND_CLEAR_SEAT:
      ClearChosenSeat();
      m_bSeatMenu = false;
      break;
    case COMMAND_REAL_PERSON:
      // The same call that OnSeatClicked makes when there are no computer characters. The seat to
      // fill is the one remembered in m_poChosenSeat.
      OpenLoginDialog(0, 0, -1, -1, true);
      break;
    // Commands without a case, such as the voices and colours, have no effect here; they work only
    // if a game or the shell took them above.
    default:
      break;
  }
}
