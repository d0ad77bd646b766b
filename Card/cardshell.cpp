#include "Card/cardshell.h"

#include <iterator>

#include "kivlib/kivgallery.h"
#include "kivlib/kivmenu.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/inifile.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/window.h"
#include "Shared/mainnavigation.h"
#include "shell/room.h"
#include "shell/roominterface.h"
#include "shell/roommenus.h"
#include "shell/util.h"

namespace {

constexpr int MENU_BAR_HEIGHT = 45;

}  // namespace

namespace {

// The registry's game ids by game number: the placeholder for Pellor Casino,
// then the twenty card games in the order of the Games menu. A row's
// descriptor arrives with its game.
constexpr int32_t kRegistryGameIds[CardShell::NUM_GAME_NUMBERS] = {
    3201000, 3111000, 3115000, 3108000, 3102000, 3107000, 3106000, 3114000, 3103000, 3113000, 3105000,
    3112000, 3116000, 3110000, 3124000, 3118000, 3101000, 3104000, 3122000, 3130000, 3109000};

}  // namespace

CardShell::CardShell(int width, int height) : Shell(width, height) {
  for (int game = 0; game < NUM_GAME_NUMBERS; ++game) {
    m_aRegistry[game].room = game;
    m_aRegistry[game].gameId = kRegistryGameIds[game];
  }
}

CardShell::~CardShell() {
  for (GameRegistryEntry& entry : m_aRegistry) {
    delete entry.descriptor;
    entry.descriptor = nullptr;
  }
}

bool CardShell::Shutdown() {
  bool done = Shell::Shutdown();
  // The shell deleted the descriptors.
  for (GameRegistryEntry& entry : m_aRegistry) entry.descriptor = nullptr;
  return done;
}

// Music goes on across room changes.
bool CardShell::StopsMusicOnRoomChange() { return false; }
bool CardShell::IsSingleInstance() { return true; }

const char* CardShell::GetAppName() { return GetString("SID_CARD_APPNAME"); }
const char* CardShell::GetAppTitle() { return GetString("SID_CARD_APPTITLE"); }
const char* CardShell::GetHelpFileName() { return GetString("SID_CARD_HELPFILE"); }
const char* CardShell::GetIniFileName() { return "Cardgame.ini"; }
const char* CardShell::GetArchiveName() { return "Pellor Card Games.pod"; }
int CardShell::GetSizeOfProductSpecificSettings() { return 1; }

// ---------------------------------------------------------------------------
RoomInterface* CardShell::GetRoomInterface(int game) {
  return game >= 0 && game < NUM_GAME_NUMBERS ? m_aRegistry[game].descriptor : nullptr;
}

int CardShell::GetNumberOfGames() { return NUM_GAME_NUMBERS; }
int CardShell::GetNumberOfGameRooms() { return NUM_GAME_NUMBERS; }

int32_t CardShell::GetGameId(int game) {
  return game >= 0 && game < NUM_GAME_NUMBERS ? m_aRegistry[game].gameId : 0;
}

kivRoom* CardShell::CreateRoom(int room) {
  if (room == ROOM_WIDGET_GALLERY) return new kivGalleryRoom;
  if (room == ROOM_MAIN_NAVIGATION) return new MainNavigation;
  if (RoomInterface* game = GetRoomInterface(room)) return game->CreateRoom();
  return Shell::CreateRoom(room);
}

// The development key "WidgetGallery" opens the room that shows every widget
// of the engine instead of the main navigation.
int CardShell::GetStartRoom() {
  if (gApp && gApp->m_poSettings && gApp->m_poSettings->GetBool("WidgetGallery", false)) return ROOM_WIDGET_GALLERY;
  return ROOM_MAIN_NAVIGATION;
}

// ---------------------------------------------------------------------------
int CardShell::GetMenuView(int style, int index) {
  static const int kStyle0[] = {3300005, 3300006, 3300007, 3300008, 0};
  static const int kStyle1[] = {3300005, 0};
  static const int kStyle2[] = {3100502, 0};
  const int* list = nullptr;
  int count = 0;
  switch (style) {
    case 0: list = kStyle0; count = 5; break;
    case 1: list = kStyle1; count = 2; break;
    case 2: list = kStyle2; count = 2; break;
    default: return 0;
  }
  return index >= 0 && index < count ? list[index] : 0;
}

// In a game room the options menu offers backgrounds and card designs right
// after the environment, unless the room brings its own.
bool CardShell::InitMenu(kivMenu* menu, int menuId) {
  if (menu && menuId == MENU_OPTIONS_IN_GAME && IsGameRoom(-1)) {
    Room* room = GetCurrentRoom();
    if (!room || !room->UsesOwnCards()) menu->AddItemById(COMMAND_CARDS, -1, COMMAND_ENVIRONMENT, false);
    if (!room || !room->UsesOwnBackground()) menu->AddItemById(COMMAND_BACKGROUNDS, -1, COMMAND_ENVIRONMENT, false);
  }
  return Shell::InitMenu(menu, menuId);
}

int32_t CardShell::GetGameMenuView() { return 3300003; }

// The bar runs along the bottom of the window.
kivPoint CardShell::GetMenuBarPosition() {
  VWindow* window = gApp ? gApp->m_poWindow : nullptr;
  const int height = window ? window->GetClientHeight() : GetHeight();
  return {0, height - MENU_BAR_HEIGHT};
}

int CardShell::GetMenuTitleWidth(int32_t) { return 54; }

// The current-standings item a game's own menu may carry; the game handles
// it.
const MenuItemRecord* CardShell::GetMenuItemTable() {
  static const MenuItemRecord items[] = {{3100000, "SID_SHELL_MENU_CURRENTSTANDINGS", -1, 0},
                                         {MENU_END, "SID_GENERIC_EMPTY", -1, 0}};
  return items;
}

bool CardShell::ProductHasIdleChatter() { return true; }

int CardShell::GetMenuFont() { return 31; }
int CardShell::GetMenuHighlightFont() { return 69; }
int CardShell::GetMenuDisabledFont() { return 66; }

// ---------------------------------------------------------------------------
namespace {

const int32_t kSongs[] = {2405010, 2405510, 2405018, 2405019, 2405550, 2405001, 2405500,
                          2405540, 2405560, 2405570, 2405580, 2405590, 2405595};
// The twelve computer opponents, then the ten voices of created faces.
const int32_t kCharacters[] = {13, 1, 3, 14, 15, 4, 7, 16, 9, 11, 17, 18, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42};

}  // namespace

int CardShell::GetNumSongs() { return static_cast<int>(std::size(kSongs)); }

int32_t CardShell::GetSongId(int index) {
  if (index < 0 || index >= GetNumSongs()) {
    Assert("false", __FILE__, __LINE__);
    return 0;
  }
  return kSongs[index];
}

int32_t CardShell::GetCreditsSong() { return 2405010; }
int32_t CardShell::GetMainMenuSong() { return 2405010; }

const char* CardShell::GetSongName(int32_t id) {
  if (id == GetMainMenuSong()) return GetString("SID_SHELL_BACKGROUNDMUSIC_CARDTHEME");
  return Shell::GetSongName(id);
}

int32_t CardShell::GetCharacterId(int index) {
  return index >= 0 && index < static_cast<int>(std::size(kCharacters)) ? kCharacters[index] : -1;
}

int CardShell::GetNumAICharacters() { return GetNumCharacters() - 10; }
int CardShell::GetNumCharacters() { return static_cast<int>(std::size(kCharacters)); }
int32_t CardShell::GetForcedCharacter() { return -1; }
int32_t CardShell::GetDefaultCardBack() { return 3150654; }
int32_t CardShell::GetDefaultBackground() { return 2300107; }

// ---------------------------------------------------------------------------
int32_t CardShell::GetCreditsBackground() { return 3101100; }
int32_t CardShell::GetCreditsView() { return 3101101; }
bool CardShell::HasCreditsExtra() { return false; }
kivPoint CardShell::GetCreditsStart() { return {0, 300}; }
kivPoint CardShell::GetCreditsEnd() { return {0, 605}; }
int CardShell::GetCreditsStep() { return 1; }
int CardShell::GetCreditsDelay() { return 5; }
int32_t CardShell::GetAboutPicture() { return 3100271; }
kivPoint CardShell::GetAboutTextPosition() { return {10, 0}; }

// ---------------------------------------------------------------------------
CardShell* CreateCardShell() { return new CardShell(800, 600); }
