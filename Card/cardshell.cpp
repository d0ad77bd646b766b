#include "Card/cardshell.h"

#include <cstdio>
#include <iterator>

#include "kivlib/kivgallery.h"
#include "kivlib/kivmenu.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/inifile.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/window.h"
#include "Card/carddevroom.h"
#include "Card/cardroom.h"
#include "Card/standinroominterface.h"
#include "Shared/mainnavigation.h"
#include "shell/player.h"
#include "shell/room.h"
#include "shell/roominterface.h"
#include "shell/roommenus.h"
#include "shell/util.h"

CardShell* cardShell = nullptr;

namespace {

constexpr int MENU_BAR_HEIGHT = 45;
constexpr int WINDOW_WIDTH = 800;
constexpr int WINDOW_HEIGHT = 600;
constexpr int ROOM_WAR = 20;
// The casino entry's text in the Games menu and on the main screen.
constexpr const char* CASINO_ENTRY_SID = "SID_GOTO_BLACKJACK";

}  // namespace

namespace {

// The registry's game ids by game number: the placeholder for Pellor Casino,
// then the twenty card games in the order of the Games menu. A row's
// descriptor arrives with its game.
constexpr int32_t kRegistryGameIds[CardShell::NUM_GAME_NUMBERS] = {
    3201000, 3111000, 3115000, 3108000, 3102000, 3107000, 3106000, 3114000, 3103000, 3113000, 3105000,
    3112000, 3116000, 3110000, 3124000, 3118000, 3101000, 3104000, 3122000, 3130000, 3109000};

}  // namespace

// Row 0 only carries the casino's entry; a game's row gets its descriptor
// when the game is built.
CardShell::CardShell(int width, int height) : Shell(width, height) {
  for (int game = 0; game < NUM_GAME_NUMBERS; ++game) {
    m_aRegistry[game].room = game;
    m_aRegistry[game].gameId = kRegistryGameIds[game];
  }
  RegisterGame(0, new StandinRoomInterface(COMMAND_CASINO, CASINO_ENTRY_SID));
}

void CardShell::RegisterGame(int game, RoomInterface* descriptor) {
  if (game < 0 || game >= NUM_GAME_NUMBERS) {
    Assert("false", __FILE__, __LINE__);
    delete descriptor;
    return;
  }
  delete m_aRegistry[game].descriptor;
  m_aRegistry[game].descriptor = descriptor;
}

void CardShell::RegisterRoom(int room, RoomMaker make) {
  for (auto& entry : m_aRoomMakers)
    if (entry.first == room) {
      entry.second = make;
      return;
    }
  m_aRoomMakers.emplace_back(room, make);
}

CardShell::~CardShell() {
  for (GameRegistryEntry& entry : m_aRegistry) {
    delete entry.descriptor;
    entry.descriptor = nullptr;
  }
  if (cardShell == this) cardShell = nullptr;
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

const char* CardShell::GetShortAppName() { return GetString("SID_CARD_SHORTAPPNAME"); }
const char* CardShell::GetAppName() { return GetString("SID_CARD_APPNAME"); }
const char* CardShell::GetAppTitle() { return GetString("SID_CARD_APPTITLE"); }
const char* CardShell::GetCompanyName() { return GetString("SID_SHELL_TOVANE"); }
const char* CardShell::GetHelpFileName() { return GetString("SID_CARD_HELPFILE"); }
const char* CardShell::GetIniFileName() { return "Cardgame.ini"; }
const char* CardShell::GetArchiveName() { return "Pellor Card Games.pod"; }
const char* CardShell::GetMainArchiveName() { return "Pellor Card Games.pod"; }
const char* CardShell::GetPublisherMovieName() { return GetString("SID_SHELL_QELMOVIE"); }
const char* CardShell::GetCompanyMovieName() { return GetString("SID_SHELL_TOVANEMOVIE"); }
const char* CardShell::GetAviFileName() { return GetString("SID_CARD_AVIFILE"); }
const char* CardShell::GetResourceDirectory() { return GetString("SID_CARD_RESOURCEDIRECTORY"); }
int CardShell::GetSizeOfProductSpecificSettings() { return 1; }

const int32_t* CardShell::GetStringTableList() {
  static const int32_t tables[] = {3100000, 0};
  return tables;
}

const char* const* CardShell::GetResourceFolderList() {
  static const char* const folders[] = {""};
  return folders;
}

// The characters' archives (their voices) lie in a folder of their own.
const char* const* CardShell::GetArchiveFolderList() {
  static const char* const folders[] = {".\\characters", ""};
  return folders;
}

const char* const* CardShell::GetProductArchiveList() {
  static const char* const archives[] = {"clc.prf",   "tutorials.pod", "Pellor Card Games.pod", "bonus.prf",
                                         "fonts.prf", "habits.prf",    ""};
  return archives;
}

int32_t CardShell::GetBackgroundView() { return 3100400; }

bool CardShell::ProductHasIntroMovie() { return false; }
bool CardShell::ProductHasBackgroundNoise() { return false; }
bool CardShell::ProductHasRevengeButton() { return true; }
bool CardShell::ProductHasCommentButtons() { return true; }
bool CardShell::UseAlternateCommentLines() { return false; }
bool CardShell::AreRewardsEnabled() { return true; }
int CardShell::GetPlaqueLimit() { return 500; }

// ---------------------------------------------------------------------------
RoomInterface* CardShell::GetRoomInterface(int game) {
  for (const GameRegistryEntry& entry : m_aRegistry)
    if (entry.room == game) return entry.descriptor;
  Assert("false", "cardshell", 420);
  return nullptr;
}

int CardShell::GetNumberOfGames() { return NUM_GAME_NUMBERS; }
int CardShell::GetNumberOfGameRooms() { return NUM_GAME_NUMBERS; }

// A game of variants (solitaire) answers with the number of the variant
// being played, so that its rules open at the variant's own section.
int32_t CardShell::GetGameId(int game) {
  if (game == -1) game = GetCurRoom();
  int32_t id = 0;
  for (const GameRegistryEntry& entry : m_aRegistry) {
    if (entry.room != game) continue;
    id = entry.gameId;
    if (const int32_t variant = entry.descriptor ? entry.descriptor->GetCurrentVariantId() : 0) id = variant;
  }
  if (id == 0) Assert("false", "cardshell", 485);
  return id;
}

kivRoom* CardShell::CreateRoom(int room) {
  cardRoom = nullptr;
  if (room == ROOM_WIDGET_GALLERY) return new kivGalleryRoom;
  if (room == ROOM_CARD_PICTURES) return new CardDevRoom;
  kivPoint size{WINDOW_WIDTH, WINDOW_HEIGHT};
  RoomInterface* game = room >= 0 && room < GetNumberOfGames() ? GetRoomInterface(room) : nullptr;
  if (game) game->GetWindowSize(size);
  if (gApp && gApp->m_poWindow) gApp->m_poWindow->SetClientSize(size.x, size.y);
  if (game) {
    // A game's room that is no card room is still entered, only without
    // the card rooms' pointer.
    kivRoom* made = game->CreateRoom();
    cardRoom = dynamic_cast<CardRoom*>(made);
    if (made) return made;
  }
  if (room == ROOM_MAIN_NAVIGATION) return new MainNavigation;
  for (const auto& [number, make] : m_aRoomMakers)
    if (number == room && make) return make();
  return Shell::CreateRoom(room);
}

bool CardShell::HandleMenuCommand(int command, int menuId) {
  switch (command) {
    case COMMAND_CASINO:
      LaunchCasino();
      return false;
    case COMMAND_TUTORIAL_PANEL:
      SetTutorialPanelOpen(!m_bTutorialPanelOpen);
      if (cardRoom) cardRoom->UpdateTutorialDialog();
      return true;
    default:
      return Shell::HandleMenuCommand(command, menuId);
  }
}

bool CardShell::IsTutorialPanelOpen() const {
  auto* self = const_cast<CardShell*>(this);
  if (!self->IsGameRoom(-1)) return false;
  RoomInterface* game = self->GetCurrentRoomInterface();
  if (game && !game->UsesCardTutorialPanel()) return false;
  return m_bTutorialPanelOpen;
}

std::string CardShell::CasinoCommandLine(bool backgroundNoise, bool music, int musicVolume) {
  // The three switches, each followed by a blank.
  char line[1024];
  std::snprintf(line, sizeof line, "-useBGNoise=%d -useBGMusic=%d -BGMusicVolume=%d ", backgroundNoise ? 1 : 0,
                music ? 1 : 0, musicVolume);
  return line;
}

// A start that fails says nothing: the card games simply go on.
void CardShell::LaunchCasino() {
  DebugPrintf(">>> blackjack!\n");
  VWindow* window = gApp ? gApp->m_poWindow : nullptr;
  if (window && window->IsFullScreen()) {
    window->LeaveFullScreen(true);
    if (Room* room = GetCurrentRoom()) room->UpdateWindowModeMenu();
  }
  Player* user = GetUser();
  const GameSettings* settings = user ? &user->GetSettings() : nullptr;
  const std::string line = CasinoCommandLine(settings && settings->m_bBackgroundNoise != 0,
                                             settings && settings->m_bMusicOn != 0,
                                             settings ? settings->m_nMusicVolume : 0);
  LaunchProgram(GetString("SID_BLACKJACK_APP_WIN"), line.c_str());
}

// The development key "WidgetGallery" opens the room that shows every widget
// of the engine instead of the main navigation. The key is read once the
// settings are open and kept: whether a room is a game room asks for the
// start room, and the plaques and the room ask that at every tick.
int CardShell::GetStartRoom() {
  if (m_nStartRoom >= 0) return m_nStartRoom;
  if (!gApp || !gApp->m_poSettings) return ROOM_MAIN_NAVIGATION;
  m_nStartRoom = gApp->m_poSettings->GetBool("WidgetGallery", false) ? ROOM_WIDGET_GALLERY : ROOM_MAIN_NAVIGATION;
  return m_nStartRoom;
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
  if (index < 0 || index >= static_cast<int>(std::size(kCharacters))) {
    Assert("false", "cardshell", 614);
    return -1;
  }
  return kCharacters[index];
}

int CardShell::GetNumAICharacters() { return GetNumCharacters() - 10; }
int CardShell::GetNumCharacters() { return static_cast<int>(std::size(kCharacters)); }
const int32_t* CardShell::GetFaceCreatorTable() {
  static const int32_t voices[] = {33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 0};
  return voices;
}

int32_t CardShell::GetForcedCharacter() { return -1; }
int32_t CardShell::GetDefaultCardBack() { return 3150654; }
int32_t CardShell::GetCardFrontViewBase() { return 27300; }
bool CardShell::AllowsCardBackChoice() { return true; }

// War is played with a back of its own.
int32_t CardShell::GetCardBack() {
  if (IsCurrentRoom(ROOM_WAR)) return 3150643;
  return Shell::GetCardBack();
}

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
// The about box names the version and the credits under its title.
bool CardShell::HasLinedAboutBox() { return true; }
const char* CardShell::GetProductVersionName() { return LookupString("SID_CARD_PRODUCT_VERSION_NAME"); }
int32_t CardShell::GetGettingStartedPicture1() { return 3100247; }
int32_t CardShell::GetGettingStartedPicture2() { return 3100248; }

// ---------------------------------------------------------------------------
CardShell* CreateCardShell() {
  cardShell = new CardShell(WINDOW_WIDTH, WINDOW_HEIGHT);
  return cardShell;
}

int32_t CardShell::GetRegistryGameId(int game) {
  return game >= 0 && game < NUM_GAME_NUMBERS ? kRegistryGameIds[game] : 0;
}
