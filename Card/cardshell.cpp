#include "Card/cardshell.h"

#include "shell/roominterface.h"
#include "shell/util.h"

CardShell::CardShell(int width, int height) : Shell(width, height) {}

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
  if (RoomInterface* game = GetRoomInterface(room)) return game->CreateRoom();
  return Shell::CreateRoom(room);
}

int CardShell::GetStartRoom() { return ROOM_MAIN_NAVIGATION; }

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

int CardShell::GetMenuFont() { return 31; }
int CardShell::GetMenuHighlightFont() { return 69; }
int CardShell::GetMenuDisabledFont() { return 66; }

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
