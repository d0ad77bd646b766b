/*
 * Holds the base shell of the program: it owns the players at the table, moves between rooms and
 * gives default answers that a product can replace. Init fills m_oSeats before it asks for the
 * first room. GoToRoom stores the players and passes the number to SetNextRoom, while SwitchRoom
 * takes the old room down and makes the new one through CreateRoom. GoToGame comes before GoToRoom
 * for games and checks the number of people through the game's descriptor. Start-up steps name
 * folders, archives and string tables, and Shutdown deletes the players and then the descriptors.
 */
#include "shell/shell.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "kivlib/kivevent.h"
#include "kivlib/kivfont.h"
#include "kivlib/kivmenu.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivroom.h"
#include "kivlib/kivscript.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/archive.h"
#include "kivlib/platform/globals.h"
#include "kivlib/platform/inifile.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/resourcemanager.h"
#include "kivlib/platform/soundmanager.h"
#include "kivlib/platform/stringtable.h"
#include "kivlib/platform/window.h"
#include "shell/backgroundsdialog.h"
#include "shell/cardsdialog.h"
#include "shell/character.h"
#include "shell/highscoresdialog.h"
#include "shell/creditsroom.h"
#include "shell/gamesettings.h"
#include "shell/intromovie.h"
#include "shell/logindialog.h"
#include "shell/player.h"
#include "shell/productstrings.h"
#include "shell/room.h"
#include "shell/savedialog.h"
#include "shell/roommenus.h"
#include "shell/facecreator.h"
#include "shell/facecreatordialog.h"
#include "shell/roominterface.h"
#include "shell/roomqueries.h"
#include "shell/shelldialogs.h"
#include "shell/syncviewer.h"
#include "shell/util.h"
#include "shell/windowtestroom.h"

std::string g_szPlayURL;
bool g_bSkipMovie = false;
bool g_bSpecialDebugMode = false;
bool g_bShowAllHands = false;
bool g_bSpecialDebugView = false;

// Null when there is no shell or when the running shell is of another class, so callers have to
// test the answer.
Shell* GetShell() { return dynamic_cast<Shell*>(KIVshell); }

namespace {

// Null before the application exists, so every reader needs a default of its own.
VIniFile* Settings() { return gApp ? gApp->m_poSettings : nullptr; }

// Adds every entry of a list ended by an empty text (null: no list).
void AddEach(const char* const* list, void (*add)(const char*)) {
  // A null entry ends the list as well as an empty text.
  for (int i = 0; list && list[i] && list[i][0]; ++i) add(list[i]);
}

const char* OrEmpty(const char* text) { return text ? text : ""; }

}  // namespace

// ---------------------------------------------------------------------------
Shell::Shell(int width, int height) : kivShell(width, height) {
  InstallShellServices();
  for (int32_t& row : m_aLastHighScoreRows) row = -1;
}

Shell::~Shell() {
  // In a destructor this call reaches Shell's own SwitchRoom, even for a derived shell, whose part
  // is already gone. It comes first because SwitchRoom still walks the seats that are deleted
  // below.
  SwitchRoom(ROOM_NONE);
  // Players Shutdown did not delete (a shell deleted without it).
  for (Player* player : m_oSeats) delete player;
  m_oSeats.clear();
  ClearArchiveFolders();
  ClearResourceFolders();
  ClearArchiveNames();
}

void Shell::Init() {
  kivShell::Init();
  char url[101] = {};
  if (VIniFile* settings = Settings()) {
    settings->GetString("PlayURL", "", url, sizeof url);
    g_bSkipMovie = settings->GetBool("SkipMovie", false);
    g_bSpecialDebugMode = settings->GetBool("SpecialDebugMode", false);
    g_bShowAllHands = settings->GetBool("ShowAllHands", false);
  }
  // The PlayURL setting wins over the product's address; at most 100 characters of it fit.
  g_szPlayURL = url[0] ? url : OrEmpty(GetInternetGamesURL());
  // One seat per place at the largest table; at least the user's, and no
  // more than the ten the high-score rows are kept for.
  if (m_oSeats.empty()) {
    // Without games GetMaxPlayersInAnyGame gives 0 and one seat is made; a table of 12 would be
    // cut to 10. The vector is filled only when empty, so a second Init keeps the seats.
    int seats = GetMaxPlayersInAnyGame();
    seats = seats < 1 ? 1 : seats > 10 ? 10 : seats;
    m_oSeats.assign(static_cast<size_t>(seats), nullptr);
  }
  for (int seat = 0; seat < GetNumSeats(); ++seat) {
    Player*& player = m_oSeats[static_cast<size_t>(seat)];
    // Players are made once and reused; Init then empties each seat whether the player is new or
    // not.
    if (!player) player = CreatePlayer();
    player->Init(seat, PLAYER_EMPTY);
  }
  m_oCharacterLines.Init(GetNumAICharacters(), GetNumCharacters());
  ResetCharacterLines();
  // The glyph sheets of the first screens are made now rather than in the
  // middle of their first frames.
  PreloadFonts();
  if (!g_bSkipMovie && ProductHasIntroMovie()) {
    GoToRoom(ROOM_INTRO_MOVIE, false);
    // The movie path ends here, before the sound manager is made below.
    return;
  }
  if (gApp && !gApp->m_poSoundManager) gApp->m_poSoundManager = new VSoundManager;
  // The development key "Room" may name another room to start in.
  VIniFile* settings = Settings();
  GoToRoom(settings ? settings->GetInt("Room", GetStartRoom()) : GetStartRoom(), false);
}

bool Shell::Shutdown() {
  SwitchRoom(ROOM_NONE);
  m_nCurRoom = ROOM_NONE;
  // A person whose last save failed was told once; the end of the program
  // tries once more and, should that fail too, says again what is lost.
  for (Player* player : m_oSeats) {
    // Only seated people whose profile is marked as failing are saved again here; the others are
    // deleted without another save.
    if (!player || !player->IsHuman() || !m_oSaveFailures.IsFailing(player->GetProfilePath())) continue;
    m_oSaveFailures.Written(player->GetProfilePath());
    player->Save();
  }
  for (Player*& player : m_oSeats) {
    delete player;
    // The null matters: the destructor deletes the seats again, and deleting null does nothing.
    player = nullptr;
  }
  // The descriptors are deleted here, so a product must hand out objects made with new from
  // GetRoomInterface and must not delete them itself; a null answer does no harm.
  for (int i = 0; i < GetNumberOfGames(); ++i) delete GetRoomInterface(i);
  return true;
}

bool Shell::IsMemoryReportOn() { return IsShowMemoryStats(); }

void Shell::CacheProductStrings() {
  // OrEmpty turns a null answer, the base's default, into empty text, so those who read these
  // names need no null test.
  g_szShortAppName = OrEmpty(GetShortAppName());
  g_szAppName = OrEmpty(GetAppName());
  g_szAppTitle = OrEmpty(GetAppTitle());
  g_szCompanyName = OrEmpty(GetCompanyName());
  g_szMainArchiveName = OrEmpty(GetMainArchiveName());
  g_szHelpFileName = OrEmpty(GetHelpFileName());
  g_szPublisherMovieName = OrEmpty(GetPublisherMovieName());
  g_szCompanyMovieName = OrEmpty(GetCompanyMovieName());
  g_szAviFileName = OrEmpty(GetAviFileName());
  g_szResourceDirectory = OrEmpty(GetResourceDirectory());
}

bool Shell::IsSingleInstance() { return true; }

// ---------------------------------------------------------------------------
// Input and the engine-shell slots.

void Shell::HandleEvent(kivEvent& event) {
  if (event.m_nType == EVT_KEY_UP && (event.m_cKey == 'w' || event.m_cKey == 'W') &&
      event.HasModifier(MOD_CTRL | MOD_SPECIAL_KEY)) {
    g_bSpecialDebugView = !g_bSpecialDebugView;
    // The player menu's Exit item stands for the situation viewer while the
    // view is on.
    if (kivMenu* menu = g_poCurRoom ? g_poCurRoom->GetMenu(MENU_PLAYER) : nullptr) {
      if (g_bSpecialDebugView)
        menu->UpdateItem(COMMAND_SITUATION_VIEWER, COMMAND_EXIT);
      else
        menu->UpdateItem(COMMAND_EXIT, COMMAND_SITUATION_VIEWER);
    }
  }
  // The key is passed on even after it has switched the view.
  kivShell::HandleEvent(event);
}

// Dropped files are ignored.
void Shell::EventHook(const char*) {}

const char* Shell::GetString(int id) {
  // The number becomes a text key: 42 is looked up as "42". The longest int, -2147483648, takes 11
  // characters and the end mark, so 16 bytes are enough.
  char sid[16];
  std::snprintf(sid, sizeof sid, "%d", id);
  return LookupString(sid);
}

const char* Shell::GetString(const char* sid) { return LookupString(sid); }

const char* Shell::LookupString(const char* sid) {
  // While the application has no string manager of its own, the shared instance serves.
  // LoadStringTables makes the same choice, and the two must agree, or texts would be looked up
  // where none were loaded.
  StringManager* strings = gApp && gApp->m_poStringManager ? gApp->m_poStringManager : &StringManager::Instance();
  return ExpandString(strings->GetString(sid));
}

const char* Shell::ExpandString(const char* text) { return ::ExpandString(text); }

const char* Shell::GetKeyName(int keyCode) {
  switch (keyCode) {
    case 1: return GetString(g_nPlatformCode == 3 ? "SID_SHELL_APPLERETURN" : "SID_SHELL_ALTENTER");
    case 8: return GetString("SID_SHELL_BACKSPACE");
    case 13: return GetString("SID_SHELL_ENTER");
    case 27: return GetString("SID_SHELL_ESC");
    case 32: return GetString("SID_SHELL_SPACEBAR");
    // Any other code gives empty text rather than null.
    default: return "";
  }
}

bool Shell::UseWindowTitleFormat() { return true; }
bool Shell::ShowsLoginOption() { return false; }
int Shell::GetNewPlayerDefault() { return 100; }

const char* Shell::GetTitleFormat() {
  return UseWindowTitleFormat() ? GetString("SID_SHELL_WINDOW_TITLE_FORMAT") : "%s%s";
}

const char* Shell::GetQuitQuestion() { return GetString("SID_SHELL_CONFIRMQUIT_FORMAT"); }
const char* Shell::GetQuitCaption() { return GetString("SID_SHELL_QUITTING"); }

void Shell::Pause(bool on) {
  // -1 stands for the current room, so outside a game a pause goes unnoticed here.
  if (!IsGameRoom(-1)) return;
  if (RoomInterface* game = GetCurrentRoomInterface()) game->OnPause(on);
}

// The user's sound-effects switch; without a user, sounds play.
bool Shell::IsSoundOn() {
  Player* user = GetUser();
  return !user || user->GetSettings().m_bSoundEffects != 0;
}

// The help menu offers the current game's legend where the getting-started
// item stands, and no tutorial in a room that has none.
bool Shell::InitMenu(kivMenu* menu, int menuId) {
  // The answer is true on every path, also for a null menu.
  if (!menu || menuId != MENU_HELP_IN_GAME) return true;
  RoomInterface* game = GetCurrentRoomInterface();
  if (game && game->GetLegend()) menu->AddItemById(COMMAND_LEGEND, -1, COMMAND_GETTING_STARTED, true);
  auto* room = dynamic_cast<Room*>(g_poCurRoom);
  if (room && !room->HasTutorial()) menu->RemoveItem(COMMAND_TUTORIAL, 0);
  return true;
}

int Shell::GetMenuView(int, int) { return 0; }
int Shell::GetMenuFont() { return 2; }
int Shell::GetMenuHighlightFont() { return 2; }
int Shell::GetMenuDisabledFont() { return 2; }
int Shell::GetSubmenuArrowView() { return 3300009; }
int Shell::GetCheckMarkView() { return 3300010; }
// Red 35, green 60, blue 71.
uint32_t Shell::GetEtchDarkColor() { return 0x473C23; }
// Red lies in the low byte: 0x23 is 35, 0x3C is 60 and 0x47 is 71. Dark and light are the same,
// and GetSettingsFrameColour gives this colour too.
uint32_t Shell::GetEtchLightColor() { return 0x473C23; }

// ---------------------------------------------------------------------------
// Product switches and names: the base answers.

bool Shell::ProductHasIntroMovie() { return false; }
bool Shell::ProductHasBackgroundNoise() { return false; }
bool Shell::ProductHasGameSpeed() { return true; }
bool Shell::ProductHasBackgroundCollection() { return true; }
bool Shell::ProductHasPerGameMusic() { return false; }
bool Shell::ProductHasRevengeButton() { return false; }
bool Shell::ProductHasCommentButtons() { return false; }
bool Shell::ProductHasCharacterComments() { return true; }
bool Shell::ProductShipsCharacterPacks() { return true; }
bool Shell::CanCommentNow() { return ProductHasCommentButtons(); }
bool Shell::UseAlternateCommentLines() { return false; }
bool Shell::AreRewardsEnabled() { return false; }
int Shell::GetPlaqueLimit() { return 0; }
int Shell::GetPlaqueAboveFigure() { return 300; }
int Shell::GetPlaqueTagX(int count, int k) {
  // The offsets lie 18 apart around 31: two plaques stand at 22 and 40. The shorter rows are
  // padded with zeros, which the test k < count keeps from being read.
  static const int kX[3][3] = {{31}, {22, 40}, {13, 31, 49}};
  return count >= 1 && count <= 3 && k >= 0 && k < count ? kX[count - 1][k] : 0;
}
int Shell::GetPlaqueTagY() { return 50; }
bool Shell::SpeaksDuringTutorial() { return true; }
bool Shell::RoomMaySuppressComments() { return true; }
const char* Shell::GetSpeechCaptionKey() { return "SID_SHELL_FACECREAT"; }
const int32_t* Shell::GetFaceCreatorTable() { return nullptr; }
FaceCreatorFace* Shell::CreateFace() { return new FaceCreatorFace; }
FaceCreatorDialog* Shell::CreateFaceCreatorDialog(FMResourceManager* catalogue, const char* faceName) {
  return new FaceCreatorDialog(catalogue, faceName);
}

const int32_t* Shell::GetStringTableList() { return nullptr; }
const char* Shell::GetShortAppName() { return nullptr; }
const char* Shell::GetAppName() { return nullptr; }
const char* Shell::GetAppTitle() { return nullptr; }
const char* Shell::GetCompanyName() { return nullptr; }
const char* Shell::GetArchiveName() { return nullptr; }
const char* Shell::GetIniFileName() { return nullptr; }
const char* Shell::GetMainArchiveName() { return nullptr; }
const char* Shell::GetHelpFileName() { return nullptr; }
const char* Shell::GetPublisherMovieName() { return nullptr; }
const char* Shell::GetCompanyMovieName() { return nullptr; }
const char* Shell::GetAviFileName() { return nullptr; }
const char* Shell::GetResourceDirectory() { return nullptr; }
int32_t Shell::GetBackgroundView() { return 0; }
const char* Shell::GetInternetGamesURL() { return GetString("SID_SHELL_PELLOR_INTERNET_GAMES_URL"); }

int32_t Shell::GetCharacterId(int) { return 0; }
int Shell::GetNumAICharacters() { return 0; }
int Shell::GetNumCharacters() { return GetNumAICharacters(); }

int32_t Shell::GetGameMenuView() { return 0; }
kivPoint Shell::GetMenuBarPosition() { return {0, 0}; }
int Shell::GetMenuTitleWidth(int32_t) { return 0; }
const MenuItemRecord* Shell::GetMenuItemTable() { return nullptr; }
bool Shell::HandleMenuCommand(int, int) { return false; }
void Shell::OnMenuCommand100035() {}

int Shell::GetStartRoom() { return ROOM_MAIN_NAVIGATION; }
int Shell::GetNumNavButtons() { return 0; }
int Shell::GetNavButtonRoom(int) { return 0; }
kivPoint Shell::GetNavButtonPosition(int) { return {0, 0}; }

int Shell::FindNavButtonOfRoom2001() {
  for (int i = 0; i < GetNumNavButtons(); ++i)
    if (GetNavButtonRoom(i) == 2001) return i;
  // 0 is also a real button index, so the caller cannot tell a missing button from the first one.
  return 0;
}

bool Shell::ProductHasIdleChatter() { return false; }
int Shell::GetNumSetupWizardPages() { return 0; }
int32_t Shell::GetSetupWizardPicture(int) { return 0; }
void Shell::BuildSetupWizardPage(kivDialogBox*, int, Player*) {}
void Shell::ShowSetupWizardPage(kivDialogBox*, int, int) {}
void Shell::UpdateSetupWizardPage(kivDialogBox*, int) {}
void Shell::ApplySetupWizardPage(kivDialogBox*, int, Player*) {}

int32_t Shell::GetCreditsBackground() { return 0; }
int32_t Shell::GetCreditsView() { return 0; }
bool Shell::HasCreditsExtra() { return false; }
kivPoint Shell::GetCreditsStart() { return {0, 0}; }
kivPoint Shell::GetCreditsEnd() { return GetCreditsStart(); }
int Shell::GetCreditsStep() { return 0; }
int Shell::GetCreditsDelay() { return 0; }
int32_t Shell::GetAboutPicture() { return 0; }
kivPoint Shell::GetAboutTextPosition() { return {0, 0}; }
bool Shell::HasLinedAboutBox() { return false; }
const char* Shell::GetProductVersionName() { return nullptr; }
int32_t Shell::GetGettingStartedPicture1() { return 0; }
int32_t Shell::GetGettingStartedPicture2() { return 0; }
int32_t Shell::GetSettingsDialogView(int32_t cardGamesView) { return cardGamesView; }
const dialogparts::ChooserLayout& Shell::GetBackgroundsLayout() { return BackgroundsDialog::CardGamesLayout(); }
const dialogparts::ChooserLayout& Shell::GetCardsLayout() { return CardsDialog::CardGamesLayout(); }
const HighScoresLook& Shell::GetHighScoresLook() { return HighScoresDialog::CardGamesLook(); }
const SaveDialogLayout& Shell::GetSaveDialogLayout() { return SaveRestoreDialog::CardGamesLayout(); }
void Shell::GetSettingsFrameColour(int& red, int& green, int& blue) {
  red = 35;
  green = 60;
  blue = 71;
}
// Empty braces keep the defaults written in SettingsDialogStyle.
SettingsDialogStyle Shell::GetSettingsDialogStyle() { return {}; }
bool Shell::GetBiographyLayout(int32_t, BiographyLayout&) { return false; }
int32_t Shell::GetStatisticsListView() { return 3300209; }
int Shell::GetStatisticsListX() { return 316; }

// ---------------------------------------------------------------------------
// Start-up steps: folders, archives and string tables.

const char* const* Shell::GetResourceFolderList() { return nullptr; }
const char* const* Shell::GetArchiveFolderList() { return nullptr; }
const char* const* Shell::GetProductArchiveList() { return nullptr; }
const char* Shell::GetLanguagePrefix() { return "l8n-"; }

void Shell::AddResourceFolders() {
  AddResourceFolder(".\\resource");
  AddResourceFolder(".\\");
  AddEach(GetResourceFolderList(), AddResourceFolder);
}

void Shell::AddArchiveFolders() {
  AddArchiveFolder(".\\resource");
  AddArchiveFolder(".\\");
  AddEach(GetArchiveFolderList(), AddArchiveFolder);
}

std::string Shell::GetLanguageArchiveName(const char* extension) {
  // The buffer holds a code of 16 characters; without settings the code stays "en" and the name
  // for "prf" becomes "l8n-en.prf".
  char code[17] = "en";
  if (VIniFile* settings = Settings()) settings->GetString("LanguageCode", "en", code, sizeof code);
  char name[64];
  std::snprintf(name, sizeof name, "%s%s.%s", OrEmpty(GetLanguagePrefix()), code, OrEmpty(extension));
  return name;
}

void Shell::AddLanguageArchives() {
  for (const char* extension : {"prf", "zip", "pod"}) AddArchiveName(GetLanguageArchiveName(extension).c_str());
}

bool Shell::LoadStringTables() {
  StringManager* strings = gApp && gApp->m_poStringManager ? gApp->m_poStringManager : &StringManager::Instance();
  bool core = true;
  // A missing table is reported and the next one is tried, so one failure does not keep the others
  // from loading; the method's answer is false when any table loaded this way failed.
  auto load = [&](int32_t table, const char* expression) {
    if (strings->LoadStrings(table)) return;
    Assert(expression, __FILE__, __LINE__);
    core = false;
  };
  load(3504000, "pApp->poStringManager->LoadStrings(TEX_GENERIC_STRINGS)");
  load(3504001, "pApp->poStringManager->LoadStrings(TEX_CARDSHELL_STRINGS)");
  if (AreRewardsEnabled()) load(3504002, "pApp->poStringManager->LoadStrings(TEX_REWARDS_STRINGS)");
  for (const int32_t* table = GetStringTableList(); table && *table; ++table)
    load(*table, "pApp->poStringManager->LoadStrings(*piStringResources)");
  for (int i = 0; i < GetNumberOfGames(); ++i) {
    RoomInterface* game = GetRoomInterface(i);
    if (!game || game->GetGameId() == -1) continue;
    // A game's missing table is reported but leaves the answer as it is: only the shell's and the
    // product's tables decide it. The game id doubles as the table's number.
    if (!strings->LoadStrings(game->GetGameId()))
      Assert("pApp->poStringManager->LoadStrings(iStringResource)", __FILE__, __LINE__);
  }
  return core;
}

void Shell::AddArchives() {
  AddEach(GetProductArchiveList(), AddArchiveName);
  if (const char* archive = GetArchiveName()) AddArchiveName(archive);
  for (int i = 0; i < GetNumberOfGames(); ++i) {
    if (RoomInterface* game = GetRoomInterface(i)) AddEach(game->GetArchiveList(), AddArchiveName);
  }
  // These ten names are added last, from patch1.prf to patch10.prf, without looking here whether
  // such files exist.
  for (int i = 1; i <= 10; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "patch%d.prf", i);
    AddArchiveName(name);
  }
}

void Shell::AddExtraArchives() {}

namespace {

constexpr const char* kPackExtensions[] = {".prf", ".zip", ".pod"};

// A character's pack is named after the last word of the character's name.
std::string CharacterPackStem(const char* characterName) {
  std::string name = OrEmpty(characterName);
  // "Old Tom" gives "Tom", and a name without a blank is kept whole. A name that ends in a blank
  // gives empty text, which both callers skip.
  size_t blank = name.rfind(' ');
  if (blank != std::string::npos) name = name.substr(blank + 1);
  return name;
}

bool IsArchiveNameListed(const std::string& name) {
  for (int n = 0; const char* listed = GetArchiveName(n); ++n)
    if (name == listed) return true;
  return false;
}

}  // namespace

void Shell::AddCharacterArchives() {
  for (int i = 0; i < GetNumCharacters(); ++i) {
    const std::string name = CharacterPackStem(GetCharacterName(GetCharacterId(i)));
    if (name.empty()) continue;
    for (const char* extension : kPackExtensions) AddArchiveName((name + extension).c_str());
  }
}

void Shell::CheckCharacterPack(int32_t character) {
  // Looking for the ".pod" name alone is enough below, because AddCharacterArchives adds all three
  // endings together.
  const std::string stem = CharacterPackStem(GetCharacterName(character));
  ResourceManager* resources = gApp ? gApp->m_poResourceManager : nullptr;
  // Only a pack the product ships and looked for at its start is expected.
  if (!ProductShipsCharacterPacks() || stem.empty() || !resources || !IsArchiveNameListed(stem + ".pod")) return;
  std::string damaged;
  for (const char* extension : kPackExtensions) {
    const PRF* archive = resources->FindArchive((stem + extension).c_str());
    // One open archive of the three is enough; nothing is reported then.
    if (archive && archive->IsOpen()) return;
    // Only the first damaged file is kept for the report: when Tom.zip is found but is not open,
    // and no other Tom archive is found, the report names "Tom.zip". With no archive found at all
    // it names "Tom.pod".
    if (archive && damaged.empty()) damaged = stem + extension;
  }
  ReportMissingData((damaged.empty() ? stem + ".pod" : damaged).c_str());
}

// ---------------------------------------------------------------------------
// Rooms by number.

void Shell::GoToRoom(int room, bool tutorial) {
  // Storing comes first, while the old room still stands; the number then goes to SetNextRoom.
  if (GetUser()) StorePlayers();
  // The flag is set on every move, so an ordinary move also clears an earlier tutorial request.
  m_bTutorialRequest = tutorial;
  SetNextRoom(room);
}

void Shell::SwitchRoom(int room) {
  if (gApp && gApp->m_poWindow) gApp->m_poWindow->ClearDirtyRects();
  // The leaving room's scripts go with it: no figure may still wait to cue
  // one when its line ends.
  for (Player* player : m_oSeats)
    if (Character* character = player ? player->GetCharacter() : nullptr) character->StopTalking(false);
  // The switch empties the main plane, which holds the figures' parts and
  // plaques: a figure still seated (a room left without storing its
  // players) goes first, so none of its parts is deleted twice.
  if (room != ROOM_NONE && room != ROOM_EXIT)
    for (Player* player : m_oSeats)
      if (player && player->GetCharacter()) player->DeleteCharacter();
  kivShell::SwitchRoom(room);
  // Cleared before anything else runs, so neither the background code nor CreateRoom can reach the
  // old room through it.
  g_poCurRoom = nullptr;
  // Shutdown and the destructor come this way: the old room is left and no new one is wanted.
  if (room == ROOM_NONE) return;
  // The situation viewer plays lines, not music (in memory only).
  if (room == ROOM_SYNC_VIEWER && GetUser()) GetUser()->GetSettings().m_bMusicOn = 0;
  if (room != ROOM_INTRO_MOVIE && pMainPlane) {
    // Set before the new room is made, so that the room's Init can still change the picture. A
    // view of 0 leaves the main plane as it is.
    if (int32_t view = GetBackgroundView()) {
      pMainPlane->Show();
      pMainPlane->SetPicture(view, 0);
      if (VWindow* window = pMainPlane->GetSurface()) window->InvalidateAll();
    }
  }
  if (kivRoom* made = CreateRoom(room)) {
    made->Init();
    return;
  }
  // The base CreateRoom sets m_bQuit for this number and answers null, which is no error.
  if (room == ROOM_EXIT) return;
  // A number nobody can make would leave the program without a room and
  // without a way on: report it and go back to the start room.
  Assert("room", __FILE__, __LINE__);
  // If the start room itself cannot be made, asking for it again would fail in the same way again
  // and again.
  if (room != GetStartRoom()) GoToRoom(GetStartRoom(), false);
}

kivRoom* Shell::CreateRoom(int room) {
  switch (room) {
    case ROOM_INTRO_MOVIE: return new IntroMovieRoom;
    case ROOM_CREDITS: return new CreditsRoom;
    case ROOM_SYNC_VIEWER: return new SyncViewerRoom;
    case ROOM_EXIT: m_bQuit = true; return nullptr;
    case ROOM_WINDOW_TEST: return new WindowTestRoom;
    // Game rooms and the main navigation room get null here; a product's shell has to make them.
    default: return nullptr;
  }
}

kivRoom* Shell::GetRoom() { return g_poCurRoom; }

void Shell::GoToRoomOrGame(int room) {
  if (IsGameRoom(room)) {
    RoomInterface* game = GetRoomInterface(room);
    // A game that launches itself is left alone here. Otherwise mode -1 goes along, and a number
    // without a descriptor still reaches GoToRoom through GoToGame.
    if (!game || !game->LaunchesItself()) GoToGame(room, -1, false);
    return;
  }
  GoToRoom(room, false);
}

// True means that the room has been asked for. False comes back when the player refuses to leave
// the game under way or when too few people are seated; no room change is asked for then.
bool Shell::GoToGame(int game, int mode, bool tutorial) {
  // Every way into a game leaves the one under way only when the player
  // agrees (the Games menu, Tutorials, a variation's button).
  if (Room* current = GetCurrentRoom(); current && IsGameRoom(-1) && !current->ConfirmLeaveGame()) return false;
  // For a number that is no game the descriptor stays null, and the head count below is skipped.
  RoomInterface* descriptor = IsGame(game) ? GetRoomInterface(game) : nullptr;
  if (descriptor) {
    PlayerCounts counts;
    descriptor->GetPlayerCounts(counts, mode);
    DebugPrintf("In Shell::GoToGame(): gameNum = %d\n", game);
    DebugPrintf("In Shell::GoToGame(): minHumans playerCounts = %d\n", counts.minHumans);
    DebugPrintf("In Shell::GoToGame(): NumHumansInGame() = %d\n", NumHumansInGame());
    // The sign-in that opens after the message is given the game and mode the player wanted.
    if (NumHumansInGame() < counts.minHumans) {
      // The text names the game being entered, not the room being left.
      char text[512];
      const char* name = descriptor->GetName();
      std::snprintf(text, sizeof text, GetString("SID_GENERIC_NEEDANOTHERPLAYER"), name ? name : "");
      ShowMessageBox(text, GetString("SID_GENERIC_OPPONENTREQUIRED"), 0);
      CurrentRoomOpenLoginDialog(game, mode);
      return false;
    }
    if (NumHumansInGame() > counts.maxHumans) {
      // The first people keep their seats; every seat after the last of
      // them is emptied.
      int humans = 0, lastKept = -1;
      // With room for one person and people in seats 0 and 2, lastKept becomes 0 and seats 1 and
      // up are emptied, computer players included. Computer players seated before the last kept
      // person stay. With a limit of 0 every seat is emptied.
      for (int seat = 0; seat < GetNumSeats() && humans < counts.maxHumans; ++seat) {
        if (IsPlayerHuman(seat)) {
          ++humans;
          lastKept = seat;
        }
      }
      for (int seat = lastKept + 1; seat < GetNumSeats(); ++seat)
        if (Player* player = GetPlayer(seat)) player->Init(seat, PLAYER_EMPTY);
    }
    // The game hears of its mode before its room is asked for.
    descriptor->OnLoginDone(game, mode);
  }
  GoToRoom(game, tutorial);
  return true;
}

bool Shell::IsGame(int room) { return room >= 0 && room != GetStartRoom() && room < GetNumberOfGameRooms(); }

bool Shell::IsGameRoom(int room) {
  // Only this test takes -1, for the current room; IsGame answers false for it. Both exclude the
  // start room even when its number lies within the game rooms.
  if (room == -1) room = m_nCurRoom;
  return room != GetStartRoom() && room >= 0 && room < GetNumberOfGameRooms();
}

// ---------------------------------------------------------------------------
// Games through their descriptors.

RoomInterface* Shell::GetRoomInterface(int) { return nullptr; }
int Shell::GetNumberOfGames() { return 0; }
// Rooms that are no game have no descriptor; asking the registry for one
// would only be refused.
RoomInterface* Shell::GetCurrentRoomInterface() { return IsGameRoom(-1) ? GetRoomInterface(m_nCurRoom) : nullptr; }
int Shell::GetNumberOfGameRooms() { return 0; }
int Shell::GetSizeOfProductSpecificSettings() { return 0; }
int32_t Shell::GetSettingsRecordSize() { return GameSettings::SIZE; }
LoginDialog* Shell::MakeLoginDialog(bool atStartup, bool changeUser, int nextRoom, int nextRoomOption, bool forSeat) {
  return new LoginDialog(atStartup, changeUser, nextRoom, nextRoomOption, forSeat);
}
void Shell::SyncSettingsRecord(RecordStream& stream, GameSettings& settings) { settings.Sync(stream); }
int32_t Shell::GetGameId(int) { return 0; }

namespace {

// The descriptor of a game number, or null with the assertion "false".
RoomInterface* ValidGame(Shell& shell, int game) {
  // The range is tested first, so GetRoomInterface is not asked for a number outside the games.
  RoomInterface* descriptor =
      game >= 0 && game < shell.GetNumberOfGames() ? shell.GetRoomInterface(game) : nullptr;
  if (!descriptor) Assert("false", __FILE__, __LINE__);
  return descriptor;
}

}  // namespace

int Shell::GetDefaultNumPlayers(int game) {
  RoomInterface* descriptor = ValidGame(*this, game);
  // A program that goes on after the assertion gets 4 players, as from GetMaxPlayers;
  // GetSizeOfGameSettings falls back to 1 in the same way.
  return descriptor ? descriptor->GetDefaultNumPlayers() : 4;
}

int Shell::GetMaxPlayers(int game) {
  RoomInterface* descriptor = ValidGame(*this, game);
  return descriptor ? descriptor->GetMaxPlayers() : 4;
}

int Shell::GetSizeOfGameSettings(int game) {
  RoomInterface* descriptor = ValidGame(*this, game);
  return descriptor ? descriptor->GetSizeOfGameSettings() : 1;
}

int Shell::GetMaxPlayersInAnyGame() {
  int most = 0;
  for (int i = 0; i < GetNumberOfGames(); ++i) {
    RoomInterface* game = GetRoomInterface(i);
    if (game && game->GetMaxPlayers() > most) most = game->GetMaxPlayers();
  }
  return most;
}

void Shell::SetDefaultGameOptions(int game, GameSettingsBlock* block) {
  RoomInterface* descriptor = IsGame(game) ? GetRoomInterface(game) : nullptr;
  // This method and the two after it ignore an unknown game or a null block in silence;
  // InitGameSettings asserts instead.
  if (descriptor && block) descriptor->SetDefaultOptions(block);
}

void Shell::ResetGameStatistics(int game, GameSettingsBlock* block) {
  RoomInterface* descriptor = IsGame(game) ? GetRoomInterface(game) : nullptr;
  if (descriptor && block) descriptor->ResetStatistics(block);
}

void Shell::StoreGameOptions(int game, GameSettingsBlock* block) {
  RoomInterface* descriptor = IsGame(game) ? GetRoomInterface(game) : nullptr;
  if (descriptor && block) descriptor->StoreOptions(block);
}

void Shell::InitGameSettings(int game, GameSettingsBlock* block) {
  if (!IsGame(game) || !block) {
    Assert("false", __FILE__, __LINE__);
    return;
  }
  // The block gets its default options and reset statistics first; the start settings then go to
  // the signed-in user's settings, whichever player the block belongs to.
  SetDefaultGameOptions(game, block);
  ResetGameStatistics(game, block);
  if (Player* user = GetUser()) ApplyStartSettings(user->GetSettings());
}

void Shell::GetGameName(int game, char* out, int maxChars) {
  if (!out || maxChars <= 0) return;
  RoomInterface* descriptor = GetRoomInterface(game);
  // The buffer keeps its old content when the number has no descriptor, so the caller should fill
  // it beforehand. A name that is too long is cut to maxChars - 1 characters.
  if (!descriptor) return;
  std::snprintf(out, static_cast<size_t>(maxChars), "%s", OrEmpty(descriptor->GetName()));
}

int32_t Shell::GetGameFlag(int game) {
  RoomInterface* descriptor = GetRoomInterface(game);
  return descriptor ? descriptor->GetGameFlag() : 0;
}

// The statistics dialog's controls reach the games only while it shows a
// profile.
static bool StatisticsProfileShown() { return g_poStatisticsDialog && g_poStatisticsDialog->GetPlayer(); }

int Shell::SelectStatisticsGame(int command) {
  if (!StatisticsProfileShown()) return 0;
  for (int i = 0; i < GetNumberOfGameRooms(); ++i) {
    RoomInterface* game = GetRoomInterface(i);
    // The first game with an answer other than 0 ends the search. Without a shown profile the
    // method gives 0; when no game takes the command it gives the number of game rooms.
    if (int answer = game ? game->SelectInStatistics(command) : 0) return answer;
  }
  return GetNumberOfGameRooms();
}

int Shell::OnStatisticsCommand(int command) {
  if (!StatisticsProfileShown()) return 0;
  for (int i = 0; i < GetNumberOfGameRooms(); ++i) {
    RoomInterface* game = GetRoomInterface(i);
    // The scheme is that of SelectStatisticsGame: rooms are asked in rising order, and those
    // without a descriptor count as 0.
    if (int answer = game ? game->OnStatisticsCommand(command) : 0) return answer;
  }
  return GetNumberOfGameRooms();
}

void Shell::OnStatisticsItem(int item, int game) {
  // The item is dropped when the dialog is open without a profile; with no dialog it still goes to
  // the game.
  if (g_poStatisticsDialog && !g_poStatisticsDialog->GetPlayer()) return;
  if (RoomInterface* descriptor = GetRoomInterface(game)) descriptor->OnStatisticsItem(item);
}

// ---------------------------------------------------------------------------
// Web links: the desktop opens the address.

void Shell::OpenURL(const char* address) {
  // Null and empty addresses are dropped, so a caller without a link needs no test of its own.
  if (address && address[0]) OpenDocument(address);
}

void Shell::OpenWebPage(const char* address) {
  if (address && address[0]) OpenDocument(address);
}
