// The rooms' menus and commands: the shell's menu bar in and out of a game,
// the menus it opens, how the games' menus and items are merged in, the order
// in which a command is offered to the games, the product shell and the room,
// and the commands the room carries out itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "roomtesting.h"
#include "shell/startup.h"

namespace {

using namespace roomtest;

using Ids = std::vector<int>;

TEST_F(RoomTest, TheMainScreenHasTheShellsBarAlongTheBottomAndEveryMenuOpens) {
  StartShell();
  Room* room = CurrentRoom();
  ASSERT_NE(dynamic_cast<MainNavigation*>(room), nullptr);
  // Checked before the loop, which indexes four buttons and would otherwise read past the end of a
  // shorter bar.
  ASSERT_EQ(room->m_oMenuBarButtons.Size(), 4);
  const int menus[] = {MENU_PLAYER, MENU_GAMES, MENU_OPTIONS, MENU_HELP};
  const Ids items[] = {
      {COMMAND_SIGN_IN, COMMAND_STATISTICS, COMMAND_FACE_CREATOR, MENU_SEPARATOR, COMMAND_EXIT},
      {COMMAND_REWARDS, MENU_SEPARATOR, COMMAND_TUTORIALS},  // no separator left last
      {COMMAND_ENVIRONMENT, MENU_SEPARATOR, COMMAND_FULL_SCREEN, MENU_SEPARATOR, COMMAND_SPACE_MAKER},
      {COMMAND_PRODUCT_HELP, COMMAND_SETUP_WIZARD, MENU_SEPARATOR, COMMAND_ABOUT},
  };
  for (int i = 0; i < 4; ++i) {
    auto* button = room->m_oMenuBarButtons.AtAs<kivMenuButton>(i);
    EXPECT_EQ(button->GetMenuId(), menus[i]);
    // The views are not fully consecutive: buttons 0 to 2 take 3300000 to 3300002, and the last
    // one takes 3300004 instead of 3300003.
    EXPECT_EQ(button->GetView(), i < 3 ? 3300000 + i : 3300004);
    EXPECT_EQ(button->GetX(), 54 * i);
    // The window is 600 high and the bar 45, so the buttons start at 555, each 54 to the right of
    // the one before.
    EXPECT_EQ(button->GetY(), 600 - 45);
    ClickBarButton(i);
    ASSERT_TRUE(room->IsMenuShown(menus[i])) << menus[i];
    kivMenu* menu = room->GetMenu(menus[i]);
    EXPECT_EQ(Items(menu), items[i]) << menus[i];
    // Opened upward from the bar.
    EXPECT_EQ(menu->GetY() + 20 + menu->GetMenuHeight(), 600 - 45) << menus[i];
  }
  // A press at a point away from the bar puts away whichever menu the loop opened last; the other
  // three must be hidden by then too.
  Send(EVT_MOUSE_DOWN, 400, 100);
  for (int id : menus) EXPECT_FALSE(room->IsMenuShown(id)) << id;
  // The bar's two end views stand in the main plane.
  EXPECT_NE(m_poShell->pMainPlane->GetView(3300011), nullptr);
  EXPECT_NE(m_poShell->pMainPlane->GetView(3300012), nullptr);
  // The sub-menu of the tutorials is built with the games menu; while no
  // game has a tutorial it is empty and its item cannot be chosen.
  EXPECT_NE(room->GetMenu(MENU_TUTORIALS), nullptr);
  EXPECT_FALSE(room->FindMenuItem(COMMAND_TUTORIALS, 0)->IsEnabled());
}

TEST_F(RoomTest, TheTutorialsItemOpensOnceAGameHasATutorial) {
  // The record with id -1 ends the table and is no item itself, so the sub-menu is expected to
  // hold 3103500 alone.
  const MenuItemRecord tutorials[] = {{3103500, "SID_T_PLAIN", -1, 0}, {-1, "", -1, 0}};
  AddGame()->tutorialsItems = tutorials;
  StartShell();
  // The game and its table were in place before the shell started, and no room is entered in
  // between, so the start itself has to fill the sub-menu and enable the item that leads to it.
  EXPECT_TRUE(CurrentRoom()->FindMenuItem(COMMAND_TUTORIALS, 0)->IsEnabled());
  EXPECT_EQ(Items(CurrentRoom()->GetMenu(MENU_TUTORIALS)), (Ids{3103500}));
}

TEST_F(RoomTest, AGameRoomHasTheGameMenus) {
  AddGame();
  StartShell();
  EnterGame(0);
  Room* room = CurrentRoom();
  ASSERT_NE(Table(), nullptr);
  Ids bar;
  for (int i = 0; i < room->m_oMenuBarButtons.Size(); ++i)
    bar.push_back(room->m_oMenuBarButtons.AtAs<kivMenuButton>(i)->GetMenuId());
  // Inside a game the four buttons keep their order, but each leads to the in-game variant of its
  // menu.
  EXPECT_EQ(bar, (Ids{MENU_PLAYER_IN_GAME, MENU_GAMES_IN_GAME, MENU_OPTIONS_IN_GAME, MENU_HELP_IN_GAME}));
  EXPECT_EQ(Items(room->GetMenu(MENU_PLAYER_IN_GAME)),
            (Ids{COMMAND_NEW, COMMAND_SAVE, COMMAND_RESTORE, MENU_SEPARATOR, COMMAND_STATISTICS, COMMAND_FACE_CREATOR,
                 MENU_SEPARATOR, COMMAND_EXIT}));
  // The card games' options offer backgrounds and card designs after the
  // environment.
  EXPECT_EQ(Items(room->GetMenu(MENU_OPTIONS_IN_GAME)),
            (Ids{COMMAND_ENVIRONMENT, COMMAND_BACKGROUNDS, COMMAND_CARDS, MENU_SEPARATOR, COMMAND_FULL_SCREEN,
                 MENU_SEPARATOR, COMMAND_SPACE_MAKER, MENU_SEPARATOR, COMMAND_GAME_PLAYERS, COMMAND_GAME_SETTINGS}));
  // No tutorial in this room, so no tutorial item.
  EXPECT_EQ(Items(room->GetMenu(MENU_HELP_IN_GAME)),
            (Ids{COMMAND_GETTING_STARTED, COMMAND_TUTORIAL_OPTION, MENU_SEPARATOR, COMMAND_GAME_RULES,
                 COMMAND_PRODUCT_HELP}));
}

TEST_F(RoomTest, TheGamesMenuListsEveryGamesItems) {
  const MenuItemRecord first[] = {{3103000, "SID_T_PLAIN", -1, 0}, {-1, "", -1, 0}};
  // Two items here and one in the first table show that the whole table up to -1 is taken over,
  // not just its first record.
  const MenuItemRecord second[] = {{3107000, "SID_T_PLAIN", -1, 0}, {3107001, "SID_T_PLAIN", -1, 0}, {-1, "", -1, 0}};
  AddGame()->gamesItems = first;
  AddGame()->gamesItems = second;
  StartShell();
  // The games' items follow the shell's own after one separator, in the order the games were
  // added: 3103000 from the first, then 3107000 and 3107001 from the second. There is no separator
  // between the two games.
  EXPECT_EQ(Items(CurrentRoom()->GetMenu(MENU_GAMES)),
            (Ids{COMMAND_REWARDS, MENU_SEPARATOR, COMMAND_TUTORIALS, MENU_SEPARATOR, 3103000, 3107000, 3107001}));
  kivMenuItem* item = CurrentRoom()->FindMenuItem(3103000, 0);
  ASSERT_NE(item, nullptr);
  // The record holds the string id SID_T_PLAIN, while the item shows the text found for it.
  EXPECT_STREQ(item->GetLabelText(), "Plain text");
}

// One command is claimed by a different party in each row, and the log lists who was asked. Asking
// stops at the first claim, so a claim by the second game reads first, second and never gets as
// far as the shell. The second game is asked although it is the first one that is being played.
TEST_F(RoomTest, ACommandGoesToTheGamesThenTheProductShellThenTheRoom) {
  CommandGame* first = AddGame("first");
  CommandGame* second = AddGame("second");
  StartShell();
  EnterGame(0);
  // Five past the first character command stands for character 5, which is why the last row
  // expects the room to log seat:5.
  const int character = COMMAND_FIRST_CHARACTER + 5;
  struct Case {
    std::set<int> firstClaims, secondClaims, shellClaims;
    std::vector<std::string> log;
  } cases[] = {
      {{character}, {}, {}, {"first"}},
      {{}, {character}, {}, {"first", "second"}},
      {{}, {}, {character}, {"first", "second", "shell"}},
      {{}, {}, {}, {"first", "second", "shell", "seat:5"}},
  };
  // The games and the shell are given new claims for each row, and both logs are emptied, so
  // nothing from the row before counts.
  for (const Case& c : cases) {
    first->claims = c.firstClaims;
    second->claims = c.secondClaims;
    m_poShell->claims = c.shellClaims;
    m_poShell->log.clear();
    Table()->log.clear();
    // Raised again for each row, because the last row is expected to lower it.
    Table()->SetSeatMenuUp(true);
    Table()->MenuCommand(character, 5000);
    // The shell's log and the room's are separate lists. They are joined with the room's part
    // last, which is also the room's place in the chain.
    std::vector<std::string> log = m_poShell->log;
    log.insert(log.end(), Table()->log.begin(), Table()->log.end());
    EXPECT_EQ(log, c.log);
    // The room lowers the flag when it carries out the character command itself. If a game or the
    // product shell claims the command, the room leaves the flag as it was.
    EXPECT_EQ(Table()->IsSeatMenuUp(), c.log.back() != "seat:5");
  }
}

TEST_F(RoomTest, AShellMenuHoldsExactlyAHundredEntriesEndedByMinusOne) {
  StartShell();
  MenuDefinition definition;
  // No game has been entered here, so the backgrounds and card designs that a card game's room
  // adds to this menu are not in the definition.
  ASSERT_TRUE(CurrentRoom()->GetMenuData(MENU_OPTIONS_IN_GAME, &definition));
  const Ids expected{COMMAND_ENVIRONMENT, MENU_SEPARATOR, COMMAND_FULL_SCREEN, MENU_SEPARATOR, COMMAND_SPACE_MAKER,
                     MENU_SEPARATOR, COMMAND_GAME_PLAYERS, COMMAND_GAME_SETTINGS};
  EXPECT_EQ(definition.menuId, MENU_OPTIONS_IN_GAME);
  EXPECT_EQ(Ids(definition.items, definition.items + expected.size()), expected);
  // The eight entries fill slots 0 to 7, and each slot from 8 on must hold -1. A reader may
  // therefore stop at the first -1 and never meets leftovers of an earlier definition.
  for (size_t i = expected.size(); i < MENU_MAX_ITEMS; ++i) EXPECT_EQ(definition.items[i], -1) << i;

  // A menu and an item no table knows.
  EXPECT_FALSE(CurrentRoom()->GetMenuData(4242, &definition));
  // An unknown menu gives false and also an assertion message. The message is matched literally,
  // with its tabs and its number, so a change to that assertion has to be repeated here.
  EXPECT_NE(DebugText().find("Assert: false\troom\t963"), std::string::npos);
  MenuItemRecord record;
  EXPECT_FALSE(CurrentRoom()->GetMenuItemData(4242, &record));
  EXPECT_NE(DebugText().find("Menu item not defined.\n"), std::string::npos);
  EXPECT_NE(DebugText().find("Assert: false\troom\t1038"), std::string::npos);
}

TEST_F(RoomTest, AGamesMenusAndItemsComeBeforeTheShells) {
  // Two kinds of end mark are needed: -1 after the last item inside a menu, and a record with menu
  // id -1 after the last menu.
  const MenuDefinition menus[] = {{MENU_PLAYER, {COMMAND_EXIT, -1}}, {-1, {-1}}};
  const MenuItemRecord items[] = {{COMMAND_EXIT, "SID_T_PLAIN", -1, 0}, {-1, "", -1, 0}};
  CommandGame* game = AddGame();
  // The tables are pointers to the local arrays above, handed over before the start so that the
  // menus built there can use them.
  game->definitions = menus;
  game->items = items;
  StartShell();
  // The shell's own player menu has five entries on the main screen. A game's definition with the
  // same id takes its place whole and is not merged with it, so just the exit item is left,
  // labelled from the game's item table.
  EXPECT_EQ(Items(CurrentRoom()->GetMenu(MENU_PLAYER)), (Ids{COMMAND_EXIT}));
  EXPECT_STREQ(CurrentRoom()->GetMenu(MENU_PLAYER)->GetItem(COMMAND_EXIT)->GetLabelText(), "Plain text");
  // The product shell's table comes next: the current-standings item.
  MenuItemRecord record;
  // The game's item table has no 3100000, so the lookup passes on to the next table instead of
  // failing there.
  ASSERT_TRUE(CurrentRoom()->GetMenuItemData(3100000, &record));
  EXPECT_STREQ(record.label, "SID_SHELL_MENU_CURRENTSTANDINGS");
}

// A character's item carries the string id of the character's name, which
// the menu looks up for the text it shows: nothing is reported missing.
TEST_F(RoomTest, SeatMenusListTheComputerCharactersByTheirNames) {
  // The ids come out as 1, 3 and 5 for the indices 0, 1 and 2. Since the two differ, an item
  // numbered by index would be noticed: the menu must show 100081, 100083 and 100085, which is
  // 100080 plus the id.
  struct CharacterShell : RoomShell {
    int GetNumAICharacters() override { return 3; }
    int32_t GetCharacterId(int index) override { return index * 2 + 1; }
  };
  // The fixture's shell goes first so that its replacement is the only one, and the string file is
  // written while there is no shell that could already have read the old one.
  DeleteShell();
  // The texts of every item of the menu, as the program's tables have them.
  m_root.Write("user/resource/3504001.txt", std::string(kCardShellTable) +
                                                "SID_GENERIC_EMPTY ~\r\nSID_SHELL_CLEAR Clear\r\n"
                                                "SID_SHELL_MENU_REALPERSON A Person...\r\n"
                                                "SID_SHELL_ELAYNE Elayne\r\nSID_SHELL_HARLEY Harley\r\n"
                                                "SID_SHELL_MAURICE Maurice\r\n");
  m_poShell = MakeShell<CharacterShell>();
  AddPictures();
  StartShell();
  // Records from the start are dropped before the menu is made, since the messages are examined at
  // the end.
  host::Headless().ClearRecords();
  kivMenu* menu = CurrentRoom()->CreateMenu(MENU_SEAT_ALL, MENU_STYLE_BAR, true);
  // The menu lists the fixed commands first and then one item per character, in the order of the
  // character indices.
  EXPECT_EQ(Items(menu), (Ids{COMMAND_CLEAR_SEAT, MENU_SEPARATOR, COMMAND_REAL_PERSON, MENU_SEPARATOR, 100081,
                              100083, 100085}));
  const struct {
    int command;
    const char* label;
    const char* text;
  } rows[] = {{100081, "SID_SHELL_ELAYNE", "Elayne"},
              {100083, "SID_SHELL_HARLEY", "Harley"},
              {100085, "SID_SHELL_MAURICE", "Maurice"}};
  for (const auto& row : rows) {
    // A fresh, zeroed record for each row keeps a label left by the row before from passing the
    // checks.
    MenuItemRecord record{};
    ASSERT_TRUE(CurrentRoom()->GetMenuItemData(row.command, &record)) << row.command;
    EXPECT_EQ(record.commandId, row.command);
    EXPECT_STREQ(record.label, row.label);
    EXPECT_EQ(record.subMenu, -1);
    EXPECT_STREQ(menu->GetItem(row.command)->GetLabelText(), row.text);
  }
  // A name missing from the string table would still give an item, so the debug text is searched
  // as well for a failed lookup or an assertion.
  EXPECT_EQ(DebugText().find("Not Found"), std::string::npos) << DebugText();
  EXPECT_EQ(DebugText().find("Assert:"), std::string::npos) << DebugText();
}

TEST_F(RoomTest, AltEnterSwitchesFullScreenAndTheMenuItemFollows) {
  StartShell();
  Room* room = CurrentRoom();
  kivMenu* options = room->GetMenu(MENU_OPTIONS);
  ASSERT_FALSE(Window()->IsFullScreen());
  // The switch is made by posting the command itself; no key event is sent.
  kivRoom::PostMenuCommand(COMMAND_TOGGLE_FULL_SCREEN);
  EXPECT_TRUE(Window()->IsFullScreen());
  // The two window-mode items share one place in the menu. In full screen the item for entering it
  // is gone, so looking it up gives null, and the one for going back to a window stands there
  // instead.
  EXPECT_EQ(options->GetItem(COMMAND_FULL_SCREEN), nullptr);
  kivMenuItem* item = options->GetItem(COMMAND_WINDOW);
  ASSERT_NE(item, nullptr);
  EXPECT_STREQ(item->GetLabelText(), "SID_SHELL_MENU_WINDOW");
  EXPECT_STREQ(item->GetShortcutText()->GetText(), "Alt+Enter");
  // Chosen from the menu it switches back, and the item with it.
  Choose(2, COMMAND_WINDOW);
  // The item pointer taken above is not used again after the switch; the menu is asked anew for
  // the item it now holds.
  EXPECT_FALSE(Window()->IsFullScreen());
  EXPECT_NE(options->GetItem(COMMAND_FULL_SCREEN), nullptr);
  EXPECT_FALSE(room->IsMenuShown(MENU_OPTIONS));
}

TEST_F(RoomTest, CtrlWPutsTheSituationViewerInPlaceOfExitAndBack) {
  StartShell();
  kivMenu* menu = CurrentRoom()->GetMenu(MENU_PLAYER);
  // The shortcut acts on the release of the key. The event is given to the shell and not to the
  // room, so it takes the shell's own way to whatever handles it.
  auto ctrlW = [this] {
    kivEvent event;
    event.m_nType = EVT_KEY_UP;
    event.m_cKey = 'w';
    event.m_nModifiers = MOD_CTRL;
    event.m_poPlane = m_poShell->pMainPlane;
    m_poShell->HandleEvent(event);
  };
  ctrlW();
  EXPECT_EQ(menu->GetItem(COMMAND_EXIT), nullptr);
  // Asserted because the next line goes through the pointer; a null here would end the whole run
  // instead of failing one test.
  ASSERT_NE(menu->GetItem(COMMAND_SITUATION_VIEWER), nullptr);
  EXPECT_STREQ(menu->GetItem(COMMAND_SITUATION_VIEWER)->GetLabelText(), "SID_SHELL_MENU_SYNCVIEWER");
  // The same key works as a toggle, so a second press must restore the exit item and remove the
  // viewer.
  ctrlW();
  EXPECT_NE(menu->GetItem(COMMAND_EXIT), nullptr);
  EXPECT_EQ(menu->GetItem(COMMAND_SITUATION_VIEWER), nullptr);
}

// An idle table or a finished game starts anew at once; otherwise the player is asked, and No
// starts nothing. The value recorded for the new game is false when the table was idle and true in
// the other two rows that start one, so the room can tell the cases apart.
TEST_F(RoomTest, NewAsksOnlyWhenAGameIsInProgress) {
  AddGame();
  StartShell();
  EnterGame(0);
  TestRoom* table = Table();
  struct Case {
    bool idle, over;
    int answer;
    bool asked;
    std::vector<bool> newGames;
  } cases[] = {
      {true, false, host::IDR_NO, false, {false}},
      {false, true, host::IDR_NO, false, {true}},
      {false, false, host::IDR_NO, true, {}},
      {false, false, host::IDR_YES, true, {true}},
  };
  for (const Case& c : cases) {
    table->idle = c.idle;
    table->gameOver = c.over;
    table->newGames.clear();
    // Set before each row because starting a new game must clear it, while a No must leave it
    // standing. An empty list of new games and a raised flag therefore go together.
    table->SetRestoredGame(true);
    host::Headless().ClearRecords();
    // An answer is queued just for the rows that expect a question. A question in any other row
    // shows up in the count of boxes below.
    if (c.asked) host::Headless().QueueMessageBoxAnswer(c.answer);
    table->MenuCommand(COMMAND_NEW, MENU_PLAYER_IN_GAME);
    EXPECT_EQ(host::Headless().ShownBoxes().size(), c.asked ? 1u : 0u);
    EXPECT_EQ(table->newGames, c.newGames);
    EXPECT_EQ(table->IsRestoredGame(), c.newGames.empty());
  }
  host::Headless().ClearRecords();
}

TEST_F(RoomTest, LeavingAGameInProgressAsksFirstAndNoMeansStay) {
  AddGame();
  StartShell();
  EnterGame(0);
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  Table()->MenuCommand(COMMAND_MAIN_SCREEN, MENU_GAMES_IN_GAME);
  // Asserted before the first box is read, as indexing an empty list would be undefined.
  ASSERT_EQ(host::Headless().ShownBoxes().size(), 1u);
  EXPECT_EQ(host::Headless().ShownBoxes()[0].caption, "SID_SHELL_LEAVING");
  // After a No the shell has no next room, so the following frames stay at this table.
  EXPECT_EQ(m_poShell->GetNextRoom(), ROOM_NONE);
  // Exit asks the same way as leaving for the main screen, and takes its own answer from the
  // queue.
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  Table()->MenuCommand(COMMAND_EXIT, MENU_PLAYER_IN_GAME);
  EXPECT_FALSE(m_poShell->IsShuttingDown());

  host::Headless().QueueMessageBoxAnswer(host::IDR_YES);
  Table()->MenuCommand(COMMAND_MAIN_SCREEN, MENU_GAMES_IN_GAME);
  // A Yes just notes the destination. The table is still the current room until a frame runs and
  // carries out the change.
  EXPECT_EQ(m_poShell->GetNextRoom(), ROOM_MAIN_NAVIGATION);
  Frame();
  // Outside a game nothing is asked.
  host::Headless().ClearRecords();
  CurrentRoom()->MenuCommand(COMMAND_MAIN_SCREEN, MENU_GAMES);
  EXPECT_TRUE(host::Headless().ShownBoxes().empty());
  // The same command sent from the main screen is still accepted and names the main screen as the
  // destination, with no question on the way.
  EXPECT_EQ(m_poShell->GetNextRoom(), ROOM_MAIN_NAVIGATION);
}

// The Games menu, Tutorials and a variation's button all enter a game
// through the shell; a game under way is left only on Yes.
TEST_F(RoomTest, EnteringAnotherGameLeavesTheOneUnderWayOnlyOnYes) {
  AddGame();
  AddGame("other");
  StartShell();
  EnterGame(0);
  host::Headless().ClearRecords();
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  // The return value tells the caller whether the way is free: false after a No, with no next room
  // noted, and true after a Yes.
  EXPECT_FALSE(m_poShell->GoToGame(1, -1, false));
  ASSERT_EQ(host::Headless().ShownBoxes().size(), 1u);
  EXPECT_EQ(host::Headless().ShownBoxes()[0].caption, "SID_SHELL_LEAVING");
  EXPECT_EQ(m_poShell->GetNextRoom(), ROOM_NONE);

  host::Headless().QueueMessageBoxAnswer(host::IDR_YES);
  EXPECT_TRUE(m_poShell->GoToGame(1, -1, true));
  // A game's room goes by the game's index in the shell, so the second game added is room 1.
  EXPECT_EQ(m_poShell->GetNextRoom(), 1);
  Frame();
  // A game that is over is left without a question.
  Table()->gameOver = true;
  host::Headless().ClearRecords();
  // No answer is queued for this call, and it goes back to game 0 from the other game, whose room
  // became current with the frame above.
  EXPECT_TRUE(m_poShell->GoToGame(0, -1, false));
  EXPECT_TRUE(host::Headless().ShownBoxes().empty());
  host::Headless().ClearRecords();
}

TEST_F(RoomTest, AGameThatIsOverIsLeftWithoutAQuestion) {
  AddGame();
  StartShell();
  EnterGame(0);
  // This flag alone makes the difference: without it the same command would put up the question
  // about leaving.
  Table()->gameOver = true;
  Table()->MenuCommand(COMMAND_MAIN_SCREEN, MENU_GAMES_IN_GAME);
  EXPECT_TRUE(host::Headless().ShownBoxes().empty());
  EXPECT_EQ(m_poShell->GetNextRoom(), ROOM_MAIN_NAVIGATION);
}

TEST_F(RoomTest, HelpOpensTheHelpPageBesideTheProgramOutOfFullScreen) {
  std::filesystem::create_directories(m_prog);
  // The page is written before FindHelpFile runs, so that there is a file to find.
  std::ofstream(m_prog + "/cardgames.html") << "<html></html>";
  StartShell();
  FindHelpFile();
  // Full screen is entered first, because the help page opens outside the program and the switch
  // back to a window has to be visible in the result.
  Window()->EnterFullScreen();
  // The first argument is the button's place in the bar, here 3 for the help menu.
  Choose(3, COMMAND_PRODUCT_HELP);
  EXPECT_FALSE(Window()->IsFullScreen());
  ASSERT_EQ(host::Headless().OpenedDocuments().size(), 1u);
  // Compared as paths and not as strings, so that on Windows a slash and a backslash count as the
  // same separator.
  EXPECT_EQ(std::filesystem::path(host::Headless().OpenedDocuments()[0]), std::filesystem::path(m_prog) / "cardgames.html");
  // The window-mode item followed the switch.
  EXPECT_NE(CurrentRoom()->GetMenu(MENU_OPTIONS)->GetItem(COMMAND_FULL_SCREEN), nullptr);
}

TEST_F(RoomTest, AGameWithAPageOfItsOwnOpensItElseTheHelpPage) {
  std::filesystem::create_directories(m_prog + "/help");
  std::ofstream(m_prog + "/help/index.html") << "<html></html>";
  std::ofstream(m_prog + "/help/3103000.html") << "<html></html>";
  const std::string index = m_prog + "/help/index.html";
  // The topic's number with .html is looked for in the folder of the index page. 3103000 has such
  // a file; 3104000 and 1 have none and fall back on the index. Without an index there is no
  // folder to look in, and the answer is empty even for a topic that has a page.
  EXPECT_EQ(HelpPageForTopic(index, 3103000), m_prog + "/help/3103000.html");
  EXPECT_EQ(HelpPageForTopic(index, 3104000), index);
  EXPECT_EQ(HelpPageForTopic(index, 1), index);
  EXPECT_EQ(HelpPageForTopic("", 3103000), "");
}

// Unlike the tests around it, this one reads the files of the built program and the real string
// table, so it fails if the build does not put the help folder beside the program.
TEST(HelpPage, StandsBesideTheProgramWhereTheHelpMenuLooksForIt) {
  std::ifstream page(std::string(PELLOR_BIN_DIR) + "/help/index.html");
  ASSERT_TRUE(page.good());
  // The extra parentheses around the first iterator keep the compiler from taking the line for a
  // function declaration.
  const std::string text((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("<title>Pellor Card Games Help</title>"), std::string::npos);
  std::ifstream strings(std::string(PELLOR_FIXTURES) + "/../../data/card-games/strings/3504001.txt");
  const std::string table((std::istreambuf_iterator<char>(strings)), std::istreambuf_iterator<char>());
  // The newline is part of the search, so the entry has to end right after the file name. The name
  // must stay in step with the path opened at the top of this test.
  EXPECT_NE(table.find("SID_CARD_HELPFILE help/index.html\n"), std::string::npos);
  // Hearts' rules beside it, in the same look.
  std::ifstream hearts(std::string(PELLOR_BIN_DIR) + "/help/3103000.html");
  const std::string rules((std::istreambuf_iterator<char>(hearts)), std::istreambuf_iterator<char>());
  // A rules file that cannot be opened gives an empty string, so these searches also fail when the
  // file is missing.
  EXPECT_NE(rules.find("<h1>Hearts</h1>"), std::string::npos);
  EXPECT_NE(rules.find("href=\"pellor.css\""), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(std::string(PELLOR_BIN_DIR) + "/help/pellor.css"));
}

TEST_F(RoomTest, TheSaveItemIsOffWhileStandingsShowOrTheScriptIsBusy) {
  AddGame();
  StartShell();
  EnterGame(0);
  TestRoom* table = Table();
  // With saving allowed by the room itself, whatever turns the item off below must come from the
  // script or the standings.
  table->canSave = true;
  table->SetScript(new kivScript);
  // The item's state is brought up to date by a frame, so a frame follows each change before the
  // item is looked at.
  Frame();
  kivMenuItem* save = table->FindMenuItem(COMMAND_SAVE, 0);
  ASSERT_NE(save, nullptr);
  EXPECT_TRUE(save->IsEnabled());
  // A script counts as busy while it has a child. The room's own script being set is not enough,
  // as the check before this one shows.
  table->GetScript()->SetChild(new kivScript);
  Frame();
  EXPECT_FALSE(save->IsEnabled());
  table->GetScript()->SetChild(nullptr);
  Frame();
  EXPECT_TRUE(save->IsEnabled());
  table->SetShowingStandings(true);
  Frame();
  EXPECT_FALSE(save->IsEnabled());
}

TEST_F(RoomTest, WithoutGameSettingsTheirItemIsOff) {
  // The answer comes from the room and not from the game, so the test needs a room of its own and
  // a game whose CreateRoom makes it.
  struct NoSettingsRoom : TestRoom {
    bool HasNoGameSettings() override { return true; }
  };
  struct NoSettingsGame : CommandGame {
    NoSettingsGame() : CommandGame(nullptr, "game") {}
    kivRoom* CreateRoom() override { return new NoSettingsRoom; }
  };
  // Put straight into the shell's list and before the start, since this game is a subclass.
  m_poShell->games.push_back(new NoSettingsGame);
  StartShell();
  EnterGame(0);
  EXPECT_FALSE(CurrentRoom()->FindMenuItem(COMMAND_GAME_SETTINGS, 0)->IsEnabled());
  // The neighbouring item stays on, which shows that the room's answer touches the settings and
  // nothing else in that pair.
  EXPECT_TRUE(CurrentRoom()->FindMenuItem(COMMAND_GAME_PLAYERS, 0)->IsEnabled());
}

TEST_F(RoomTest, DialogCommandsOpenTheirDialogAndItClosesThroughTheRoom) {
  StartShell();
  Choose(2, COMMAND_ENVIRONMENT);
  // The global pointer also tells whether the dialog is open: it is set while the dialog stands
  // and null again once it has closed.
  ASSERT_NE(g_poEnvironmentDialog, nullptr);
  EXPECT_TRUE(g_poEnvironmentDialog->IsShown());
  EXPECT_EQ(m_poShell->GetModalPlane(), g_poEnvironmentDialog);
  // Kept because the global is null after closing. The copy is just compared with the shell's
  // planes and must not be followed, as the dialog may be gone by then.
  kivPlane* dialog = g_poEnvironmentDialog;
  // Its Done button.
  Send(EVT_KEY_PRESS, 0, 0, '\r');
  // The key does not close the dialog on the spot; it gets a few frames in which to finish.
  Frames(10);
  EXPECT_EQ(g_poEnvironmentDialog, nullptr);
  EXPECT_FALSE(m_poShell->planes.Contains(dialog));
  EXPECT_EQ(m_poShell->GetModalPlane(), nullptr);

  Choose(3, COMMAND_ABOUT);
  ASSERT_NE(CurrentRoom()->GetAboutDialog(), nullptr);
  EXPECT_EQ(CurrentRoom()->GetAboutDialog()->GetButton(0)->GetView(), 3300229);
  // The about box names the program, its version and the credits.
  AboutDialog* about = CurrentRoom()->GetAboutDialog();
  ASSERT_NE(about->GetText(AboutDialog::ABOUT_TITLE_ID), nullptr);
  // Compared with the looked-up string and not with fixed words, so the texts may change without
  // touching this test.
  EXPECT_STREQ(about->GetText(AboutDialog::ABOUT_TITLE_ID)->GetText(), GetString("SID_GENERIC_ABOUT_PRODUCT"));
  const char* lines[] = {"SID_CARD_PRODUCT_VERSION_NAME", "SID_GENERIC_COPYRIGHTYEAR", "SID_GENERIC_TOVANEONLINE",
                         "SID_GENERIC_ALLRIGHTSRESERVED"};
  for (int n = 0; n < 4; ++n) {
    // The four lines carry consecutive ids, counted from the first line's, in the order of the
    // array above.
    kivText* line = about->GetText(AboutDialog::ABOUT_FIRST_LINE_ID + n);
    ASSERT_NE(line, nullptr) << lines[n];
    EXPECT_STREQ(line->GetText(), GetString(lines[n])) << lines[n];
  }
  // Clicked directly instead of by key, so the dialog has to be gone as soon as the call returns,
  // with no frame in between.
  CurrentRoom()->GetAboutDialog()->ButtonClicked(0);
  EXPECT_EQ(CurrentRoom()->GetAboutDialog(), nullptr);

  // The face creator has no pieces to show yet, and says so.
  Choose(0, COMMAND_FACE_CREATOR);
  EXPECT_EQ(g_poFaceCreatorDialog, nullptr);
  // The records are not cleared anywhere in this test, so a count of one also shows that the two
  // dialogs before raised no box.
  ASSERT_EQ(host::Headless().ShownBoxes().size(), 1u);
  EXPECT_NE(host::Headless().ShownBoxes()[0].text.find("SID_SHELL_MISSINGFACECREAT_FORMAT"), std::string::npos);
  // The card games' wizard has three pages; Done closes it.
  Choose(3, COMMAND_SETUP_WIZARD);
  ASSERT_NE(g_poSetupWizardDialog, nullptr);
  g_poSetupWizardDialog->ButtonClicked(SetupWizardDialog::ID_DONE);
  EXPECT_EQ(g_poSetupWizardDialog, nullptr);
}

TEST_F(RoomTest, AnOpenDialogDoesNotOutliveItsRoom) {
  StartShell();
  CurrentRoom()->OpenStatisticsDialog();
  // Taken before the room changes, for the comparison with the shell's planes afterwards.
  kivPlane* dialog = g_poStatisticsDialog;
  ASSERT_NE(dialog, nullptr);
  // Nothing closes the dialog by hand; leaving the room that opened it must do so, or the global
  // would point to a dialog without its room.
  EnterRoom(RoomShell::PLAIN_ROOM);
  EXPECT_EQ(g_poStatisticsDialog, nullptr);
  EXPECT_FALSE(m_poShell->planes.Contains(dialog));
}

TEST_F(RoomTest, WebCommandsOpenTheirAddresses) {
  StartShell();
  CurrentRoom()->MenuCommand(COMMAND_INTERNET_GAMES, MENU_GAMES);
  CurrentRoom()->MenuCommand(COMMAND_WEB_SITE, MENU_HELP);
  // Two commands have been sent, and the list must still come out with exactly one address.
  EXPECT_EQ(host::Headless().OpenedDocuments(), (std::vector<std::string>{"https://games.example/"}));
}

}  // namespace
