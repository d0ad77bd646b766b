// The shell's menus and their commands: the ids of the menus every room's
// menu bar opens and of the commands the room carries out itself. The
// tables and the dispatcher are the Room's (roommenus.cpp).
#pragma once

#include <cstdint>
#include <string>

// Menus: each bar button opens one menu outside a game and another in a
// game room.
constexpr int MENU_PLAYER = 100000;
constexpr int MENU_PLAYER_IN_GAME = 100001;
constexpr int MENU_GAMES = 100029;
constexpr int MENU_GAMES_IN_GAME = 100030;
constexpr int MENU_TUTORIALS = 100034;
constexpr int MENU_OPTIONS = 100036;
constexpr int MENU_OPTIONS_IN_GAME = 100037;
constexpr int MENU_HELP_IN_GAME = 100058;
constexpr int MENU_HELP = 100059;
// The seat menus (what a click on an opponent offers), the list of games
// and the voices.
constexpr int MENU_SEAT_ALL = 5000;
constexpr int MENU_SEAT_CLEAR_OR_CHARACTER = 5001;
constexpr int MENU_SEAT_CLEAR_OR_PERSON = 5002;
constexpr int MENU_SEAT_PERSON_OR_CHARACTER = 5003;
constexpr int MENU_SEAT_PERSON = 5004;
constexpr int MENU_SEAT_CHARACTER = 5005;
constexpr int MENU_GAME_LIST = 5006;
constexpr int MENU_VOICES = 5007;
constexpr int MENU_VOICES_2 = 5008;

// Commands.
constexpr int COMMAND_TOGGLE_FULL_SCREEN = -100;  // Alt+Enter
constexpr int COMMAND_EXIT = 100002;
constexpr int COMMAND_STATISTICS = 100004;
constexpr int COMMAND_HIGH_SCORES = 100005;
constexpr int COMMAND_FACE_CREATOR = 100006;
constexpr int COMMAND_SIGN_IN = 100007;
constexpr int COMMAND_SAVE = 100008;
constexpr int COMMAND_RESTORE = 100009;
constexpr int COMMAND_NEW = 100010;
constexpr int COMMAND_SITUATION_VIEWER = 100012;
constexpr int COMMAND_INTERNET_GAMES = 100031;
constexpr int COMMAND_MAIN_SCREEN = 100032;
constexpr int COMMAND_REWARDS = 100033;
constexpr int COMMAND_TUTORIALS = 100034;
constexpr int COMMAND_UNLISTED = 100035;
constexpr int COMMAND_ENVIRONMENT = 100038;
constexpr int COMMAND_FULL_SCREEN = 100039;
constexpr int COMMAND_WINDOW = 100040;
constexpr int COMMAND_DESKTOP = 100041;
constexpr int COMMAND_BACKGROUNDS = 100042;
constexpr int COMMAND_CARDS = 100043;
constexpr int COMMAND_SPACE_MAKER = 100044;
constexpr int COMMAND_GAME_PLAYERS = 100045;
constexpr int COMMAND_GAME_SETTINGS = 100046;
constexpr int COMMAND_PRODUCT_HELP = 100057;
constexpr int COMMAND_GAME_RULES = 100060;
constexpr int COMMAND_GETTING_STARTED = 100061;
constexpr int COMMAND_TUTORIAL = 100062;
constexpr int COMMAND_TUTORIAL_OPTION = 100063;
constexpr int COMMAND_LEGEND = 100064;
constexpr int COMMAND_SETUP_WIZARD = 100065;
constexpr int COMMAND_ABOUT = 100066;
constexpr int COMMAND_WEB_SITE = 100067;
constexpr int COMMAND_CLEAR_SEAT = 100078;
constexpr int COMMAND_REAL_PERSON = 100079;
// The seat menus' computer characters: 100080 to 100112.
constexpr int COMMAND_FIRST_CHARACTER = 100080;
constexpr int NUM_CHARACTER_COMMANDS = 33;

// Opens the program's help page (found beside the program at start-up),
// leaving full screen first so the browser can be seen. The topic is the
// product (1) or a game id.
void OpenHelpFile(int topic);
// The page of a topic: "<topic>.html" beside the help page when it exists
// (a game's own rules), else the help page itself.
std::string HelpPageForTopic(const std::string& helpFile, int topic);
