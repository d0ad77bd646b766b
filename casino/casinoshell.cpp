/*
 * Adapts the shared shell to a casino with one table: it supplies the product's ids, texts and
 * pictures, and takes over where money, seats or music need other handling. A table is entered
 * through SeatPlayers and left through SwitchRoom, which calls StorePlayers unless the visit's
 * results are already stored; m_bSeatResultsStored carries that between them. StorePlayers settles
 * a finished round, drops repeated people, records results and then saves. Tournament state in
 * m_oState decides who may sit and how results are booked. StartRoomMusic brings the playing songs
 * into line with room and settings, and DoFrame calls it again at intervals.
 */
#include "casino/casinoshell.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "casino/blackjacksetuproom.h"
#include "casino/casinologindialog.h"
#include "casino/casinoroom.h"
#include "casino/facemaker.h"
#include "casino/casinoplayer.h"
#include "casino/casinowinanimations.h"
#include "casino/halloffame.h"
#include "casinoShell/casinolists.h"
#include "host/host.h"
#include "kivlib/kivmenu.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/productnames.h"
#include "kivlib/platform/recordstream.h"
#include "kivlib/platform/soundmanager.h"
#include "shell/character.h"
#include "shell/gamesettings.h"
#include "shell/highscores.h"
#include "shell/player.h"
#include "shell/room.h"
#include "shell/roominterface.h"
#include "shell/roomqueries.h"
#include "shell/shellproducts.h"
#include "shell/tutorial.h"
#include "shell/util.h"

// Set by the constructor and cleared by the destructor, so code that runs without a casino shell
// has to test it for null.
CasinoShell* epoCasinoShell = nullptr;

namespace {

const int32_t kStringTables[] = {3200000, 3200001, 3200002, 3200003, 3200004, 0};
const char* const kResourceFolders[] = {".", ""};
const char* const kArchiveFolders[] = {".\\Characters", ".", ""};
const char* const kProductArchives[] = {"Pellor Casino Games.pod", "bonus.prf",   "fonts.prf",
                                        "dealers.pod",             "habits.prf", "casinohabits.prf", ""};
// GetCharacterId indexes this table and checks against NUM_CHARACTERS, so the count must change
// with the entries. The last ten ids are also the ones listed in kFaceCreatorVoices.
const int32_t kCharacters[] = {19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42};
constexpr int NUM_CHARACTERS = 20;
constexpr int NUM_AI_CHARACTERS = 10;
const int32_t kFaceCreatorVoices[] = {33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 0};

// The product's portraits: the first two by their own picture, the rest in
// pairs of pictures with their frame 1383.
constexpr int NUM_PRODUCT_PORTRAITS = 25;
// Holds the first picture of each pair; GetPortrait adds 1 for the second. The entries start at
// portrait index 2, so index 2 reads element 0 and index 24 reads element 22, the last.
const int32_t kPortraitPairs[NUM_PRODUCT_PORTRAITS - 2] = {
    1012112, 1012105, 1012117, 1012119, 1012109, 1012114, 1012125, 1012107, 1012127, 1012121, 1012131, 1012123,
    1012133, 1012129, 1012137, 1012135, 1012143, 1012139, 1012145, 1012141, 1012147, 1012149, 1012151};

// The numbers 5017 and 5018 must stay equal to COMMAND_LOANS and COMMAND_HALL_OF_FAME, by which
// HandleMenuCommand recognises these two items.
const MenuItemRecord kMenuItems[] = {{5010, "SID_CASINO_MENU_5MIN", -1, 0},
                                     {5011, "SID_CASINO_MENU_10MIN", -1, 0},
                                     {5012, "SID_CASINO_MENU_25MIN", -1, 0},
                                     {5013, "SID_CASINO_MENU_100MIN", -1, 0},
                                     {5015, "SID_CASINO_TOURNAMENT", -1, 0},
                                     {5016, "SID_CASINO_TOURNAMENT_NO_LIMIT", -1, 0},
                                     {5009, "SID_CASINO_MENU_HINT", -1, 84},
                                     {5019, "SID_CASINO_MENU_TUTORIALMODE", -1, 0},
                                     {5017, "SID_CASINO_MENU_LOANS", -1, 76},
                                     {5018, "SID_CASINO_MENU_HALLOFFAME", -1, 0},
                                     {-1, "SID_GENERIC_EMPTY", -1, 0}};

// The ids the casino words its own way.
struct Substitution {
  const char* from;
  const char* to;
};
const Substitution kSubstitutions[] = {{"SID_SHELL_OPENSEAT", "SID_CASINO_OPENSEAT"},
                                       {"SID_SHELL_SETTINGS_ROLLOVER11", "SID_CASINO_SETTINGS_ROLLOVER11"},
                                       {"SID_SHELL_MENU_MAINSCREEN", "SID_CASINO_MENU_MAINSCREEN"},
                                       {"SID_SHELL_SETUPWIZARD", "SID_CASINO_SETUPWIZARD"},
                                       {"SID_SHELL_BACK", "SID_CASINO_BACK"},
                                       {"SID_SHELL_NEXT", "SID_CASINO_NEXT"}};

// The casino's gamblers have stories of their own: their biography keys
// are answered from the casino's texts.
constexpr const char* kGamblerNames[] = {"ANNE",  "EDDIE",   "JESSICA", "JOE",   "KELLY",
                                         "MARCUS", "MICHELE", "NIGEL",   "TOMMY", "YVONNE"};
// An array and not a pointer, because sizeof is used for the prefix length; the subtracted 1 is
// the terminating zero.
constexpr const char kShellBio[] = "SID_SHELL_BIO_";

// Turns a gambler's shared biography key into the casino's, or returns an empty string when the
// key is some other one. SID_SHELL_BIO_JOE1 leaves JOE1, which matches JOE plus the digit 1, and
// gives SID_CASINO_BIO_JOE1.
std::string GamblerBiographyKey(const char* sid) {
  if (!sid || std::strncmp(sid, kShellBio, sizeof kShellBio - 1) != 0) return {};
  const std::string rest = sid + sizeof kShellBio - 1;
  for (const char* name : kGamblerNames) {
    const size_t length = std::strlen(name);
    // The length test demands exactly one character after the name, so JOE12 and a bare JOE both
    // fail, and so does JOE3 on its digit. Such keys keep the shared shell's text.
    if (rest.size() == length + 1 && rest.compare(0, length, name) == 0 && (rest.back() == '1' || rest.back() == '2'))
      return "SID_CASINO_BIO_" + rest;
  }
  return {};
}

constexpr int COMMAND_LOANS = 5017;
constexpr int MENU_CASINO_HELP = 100055;
constexpr int COMMAND_CASINO_GETTING_STARTED = 100058;
constexpr int COMMAND_CASINO_TUTORIAL = 100059;
constexpr int COMMAND_CASINO_LEGEND = 100060;
constexpr int COMMAND_HALL_OF_FAME = 5018;
constexpr int32_t GAME_ID_TABLE_CHANGE = 3110001;
constexpr int32_t DEFAULT_CARD_BACK = 3150659;  // Pellor blue
constexpr int32_t DEFAULT_CARD_FRONT = 3150144;
constexpr int32_t DEFAULT_BACKGROUND = 2300004;  // green felt

// A lookup by id that missed: the assertion and none.
const char* Missed() {
  Assert("false", __FILE__, __LINE__);
  return nullptr;
}

// The current room's background loop (0 none).
int32_t CurrentBackgroundLoop() {
  // The cast gives null both when there is no current room and when it is not a Room, and both
  // cases count as having no loop.
  auto* room = dynamic_cast<Room*>(g_poCurRoom);
  return room ? room->GetBackgroundLoop() : 0;
}

}  // namespace

CasinoShell* CreateCasinoShell() { return new CasinoShell; }

CasinoShell::CasinoShell() : Shell(WIDTH, HEIGHT) {
  epoCasinoShell = this;
  // The hall of fame is only created here; its contents are loaded in Init, after the shared shell
  // has been set up.
  m_poHallOfFame = new HallOfFame;
  WinAnimationSet::SetProduct(&CasinoWinAnimations());
}

CasinoShell::~CasinoShell() {
  // The product set is withdrawn only while it is still the casino's own, so a set installed by
  // someone else in the meantime stays in place.
  if (&WinAnimationSet::Product() == &CasinoWinAnimations()) WinAnimationSet::SetProduct(nullptr);
  delete m_poHallOfFame;
  m_poHallOfFame = nullptr;
  delete m_poGame;
  m_poGame = nullptr;
  if (epoCasinoShell == this) epoCasinoShell = nullptr;
}

// Takes ownership of the descriptor and deletes the one held before. Registering the same pointer
// again must do nothing, because deleting it first would leave m_poGame pointing at freed memory.
// Null is accepted and leaves the shell without a table.
void CasinoShell::RegisterGame(RoomInterface* descriptor) {
  if (descriptor == m_poGame) return;
  delete m_poGame;
  m_poGame = descriptor;
}

void CasinoShell::ApplyStartSettings(GameSettings& settings) { ApplyCasinoSwitches(m_oSwitches, settings); }

void CasinoShell::Init() {
  SetDoubleClickEnabled(false);
  Shell::Init();
  if (m_poHallOfFame) m_poHallOfFame->Load();
}

// The casino song and the table's loop start again from their beginning
// every three minutes (and when the clock went back).
void CasinoShell::DoFrame() {
  Shell::DoFrame();
  const int64_t now = host::CalendarSeconds();
  if (now <= 0) Assert("t > 0", __FILE__, __LINE__);
  // The first frame passes because m_bMusicStarted is still false. Later the restart needs more
  // than MUSIC_RESTART_SECONDS to have gone by, as an exactly equal difference still returns. A
  // clock set back makes now smaller than the last restart and passes too, where the difference
  // alone would be negative and hold the restart off until the clock caught up.
  if (m_bMusicStarted && now >= m_nLastMusicRestart && now - m_nLastMusicRestart <= MUSIC_RESTART_SECONDS) return;
  m_bMusicStarted = true;
  // The time is noted even when there is no sound manager, so the next attempt waits for the full
  // interval.
  m_nLastMusicRestart = now;
  if (VSoundManager* sound = gApp ? SoundManager() : nullptr) {
    DebugPrintf(">>> restarting the room's music\n");
    // This is the sound manager's own stop, not CasinoShell::StopAllMusic, which would leave the
    // casino song running. StartRoomMusic starts just those songs that are not playing, so without
    // a full stop nothing would begin again.
    sound->StopAllMusic();
    StartRoomMusic();
  }
}

// Swaps a shared text id for the casino's before the shared lookup. Replacements go straight to
// Shell::LookupString and are therefore not substituted a second time; an id without a replacement
// is passed on as it came.
const char* CasinoShell::LookupString(const char* sid) {
  for (const Substitution& row : kSubstitutions)
    if (sid && std::strcmp(sid, row.from) == 0) return Shell::LookupString(row.to);
  if (std::string bio = GamblerBiographyKey(sid); !bio.empty()) {
    // The key lives in a member because a lookup may hand back the key itself when the text is
    // missing, and a local string would be gone by the time the caller reads it. The next
    // biography lookup overwrites it.
    m_szBiographyKey = std::move(bio);
    return Shell::LookupString(m_szBiographyKey.c_str());
  }
  return Shell::LookupString(sid);
}

const char* CasinoShell::GetTitleFormat() { return GetString("SID_SHELL_WINDOW_TITLE_FORMAT"); }

// Returns whether the program is on its way out. Away from the table the shared shell decides. At
// the table a forced or already running quit is accepted without a question; otherwise the person
// is asked, and a yes requests the exit room, so that leaving the table goes through SwitchRoom
// and the seats are stored.
bool CasinoShell::Quit(bool force) {
  auto* room = dynamic_cast<Room*>(g_poCurRoom);
  if (!IsGameRoom(-1) || !room) return Shell::Quit(force);
  if (IsQuitting() || force) {
    m_bQuit = true;
    return true;
  }
  char question[256];
  if (room->IsGameOver()) {
    std::snprintf(question, sizeof question, GetString("SID_SHELL_CONFIRMQUIT_FORMAT"), g_szAppName.c_str());
  } else {
    // The buffer starts as an empty string, so the question can still be formatted if no name is
    // written into it.
    char game[128] = "";
    GetGameName(m_nCurRoom, game, sizeof game);
    std::snprintf(question, sizeof question, GetString("SID_CASINO_GAMEINPROGRESS_FORMAT"), game);
  }
  if (ShowMessageBox(question, GetString("SID_SHELL_QUITTING"), host::MBS_YESNO) == host::IDR_YES) {
    if (m_nCurRoom == ROOM_EXIT)
      m_bQuit = true;
    else
      SetNextRoom(ROOM_EXIT);
  }
  // A pending move to the exit room counts as quitting too, since m_bQuit may not be set yet at
  // this point.
  return IsQuitting() || GetNextRoom() == ROOM_EXIT;
}

// The casino's help menu at a table: the game's legend where it has one,
// the tutorial item greyed in a room without a tutorial.
bool CasinoShell::InitMenu(kivMenu* menu, int menuId) {
  // Other menus are left as they are.
  if (!menu || menuId != MENU_CASINO_HELP) return true;
  RoomInterface* game = GetCurrentRoomInterface();
  // The legend item exists only for a game that has a legend, and is placed relative to the
  // getting-started item.
  if (game && game->GetLegend()) menu->AddItemById(COMMAND_CASINO_LEGEND, -1, COMMAND_CASINO_GETTING_STARTED, true);
  auto* room = dynamic_cast<Room*>(g_poCurRoom);
  kivMenuItem* tutorial = menu->GetItem(COMMAND_CASINO_TUTORIAL);
  if (room && tutorial && !room->HasTutorial()) tutorial->Disable();
  return true;
}

// Gives the picture at a position in one of three zero-ended lists, or 0 when the style is unknown
// or the position lies outside the list.
int CasinoShell::GetMenuView(int style, int index) {
  static const int kPlain[] = {3200005, 3200006, 3200007, 3200008, 3200011, 0};
  static const int kSmall[] = {3200005, 0};
  static const int kBar[] = {3200502, 3200508, 0};
  const int* list = style == 0 ? kPlain : style == 1 ? kSmall : style == 2 ? kBar : nullptr;
  if (!list || index < 0) return 0;
  // The walk checks each entry up to the index, so a large index stops at the closing zero and
  // does not read past the array. Style 2 with index 5 finds the zero at entry 2 and returns 0.
  for (int i = 0; i <= index; ++i)
    if (list[i] == 0) return 0;
  return list[index];
}

int CasinoShell::GetMenuFont() { return 31; }
int CasinoShell::GetMenuHighlightFont() { return 69; }
int CasinoShell::GetMenuDisabledFont() { return 66; }
int CasinoShell::GetSubmenuArrowView() { return 3200009; }
int CasinoShell::GetCheckMarkView() { return 3200010; }
// Red 49, green 71, blue 22.
uint32_t CasinoShell::GetEtchDarkColor() { return 0x164731; }
// Red sits in the low byte: 0x31 is 49, 0x47 is 71 and 0x16 is 22, the same three values that
// GetSettingsFrameColour returns separately. Changing the colour means changing both.
uint32_t CasinoShell::GetEtchLightColor() { return 0x164731; }

// The casino song plays on through room changes; only the room's loop stops.
void CasinoShell::StopAllMusic() {
  const int32_t loop = CurrentBackgroundLoop();
  // With no loop to stop, the sound manager is not called at all.
  if (VSoundManager* sound = SoundManager(); sound && loop) sound->StopSong(loop);
}

bool CasinoShell::Shutdown() {
  // A tournament left by quitting gives the people back what they held.
  for (int seat = 0; seat < GetNumSeats(); ++seat) {
    CasinoPlayer* player = GetCasinoPlayer(seat);
    if (player && player->IsHuman() && player->HoldsTournamentMoney()) player->LeaveTournament();
  }
  // Saving has to follow LeaveTournament, or the bankroll written would be the tournament money
  // and not what the person held before.
  SavePendingPlayers();
  // A record set since the last round's end; an unchanged file is left as
  // it is. A hall of fame that could not be written before is tried once
  // more, and a failure said again.
  if (m_poHallOfFame) {
    GetSaveFailures().Written(m_poHallOfFame->GetPath());
    m_poHallOfFame->SaveIfPending();
  }
  // The result is kept in a local because m_poGame must still be cleared after the shared
  // shut-down; otherwise the destructor would delete the descriptor a second time.
  const bool done = Shell::Shutdown();
  // The shell deleted the descriptor with the games.
  m_poGame = nullptr;
  return done;
}

const int32_t* CasinoShell::GetStringTableList() { return kStringTables; }
bool CasinoShell::UseWindowTitleFormat() { return true; }
bool CasinoShell::ProductHasBackgroundNoise() { return true; }
bool CasinoShell::ProductHasCommentButtons() { return true; }
bool CasinoShell::CanCommentNow() { return true; }
bool CasinoShell::UseAlternateCommentLines() { return true; }
bool CasinoShell::ProductHasIntroMovie() { return false; }
bool CasinoShell::ProductHasCharacterComments() { return false; }
bool CasinoShell::ProductShipsCharacterPacks() { return false; }
bool CasinoShell::AllowDuplicateCharacters() { return false; }
bool CasinoShell::AreRewardsEnabled() { return false; }
bool CasinoShell::ShowsLoginOption() { return IsTournamentMode(); }
int CasinoShell::GetNewPlayerDefault() { return 90; }
bool CasinoShell::IsNoHumanActiveOnComputerTurn() { return true; }

// The descriptor is lent, not handed over, and is null for game 0 too until RegisterGame has been
// called.
RoomInterface* CasinoShell::GetRoomInterface(int game) { return game == 0 ? m_poGame : nullptr; }
int CasinoShell::GetNumberOfGames() { return 1; }
int CasinoShell::GetNumberOfGameRooms() { return 1; }
int CasinoShell::GetSizeOfProductSpecificSettings() { return 30412; }

bool CasinoShell::IsProductBlockSound(const std::vector<uint8_t>& block) { return CasinoPlayerBank::IsSound(block); }

void CasinoShell::SyncSettingsRecord(RecordStream& s, GameSettings& r) {
  // This local count hides the table of the same name at the top of the file. It limits the
  // opponent preferences to 256 bytes of the record.
  constexpr int kCharacters = 256;
  // The same calls read and write the record, so their order, their widths and the skipped bytes
  // are the layout on disk. Moving, adding or resizing one shifts what follows it and makes stored
  // settings read back wrongly.
  s.Sync(r.m_nPlayerType);
  s.SyncText(r.m_szName, GameSettings::NAME_SIZE);
  s.SyncText(r.m_szFaceFile, GameSettings::FACE_FILE_SIZE);
  s.Sync(r.m_nPortraitIndex);
  s.Sync(r.m_bWinAnimation);
  s.Sync(r.m_bSoundEffects);
  s.Sync(r.m_bCharactersSpeak);
  s.Sync(r.m_nGameSpeed);
  s.Sync(r.m_nChattiness);
  s.SyncBytes(r.m_aNumPlayers, sizeof r.m_aNumPlayers);
  s.SyncBytes(r.m_aPreferredOpponent, kCharacters);
  s.Sync(r.m_bMusicOn);
  s.Skip(2);
  s.Sync(r.m_nMusicVolume);
  s.Sync(r.m_nSong);
  s.SyncBytes(r.m_aShowGettingStarted, sizeof r.m_aShowGettingStarted);
  s.Sync(r.m_bRewardTagOpen);
  s.Skip(3);
  s.Sync(r.m_nCardBack);
  // The disk holds 32 bits and the record 16, so the value travels through a local. On reading, 12
  // stays 12, while 3150144 is above 32767 and becomes 0 and not some cut-off number. On writing,
  // the record itself is not touched.
  int32_t front = r.m_nCardFront;
  s.Sync(front);
  // The shared record keeps a card front index in 16 bits.
  if (s.IsReading()) r.m_nCardFront = static_cast<int16_t>(front >= INT16_MIN && front <= INT16_MAX ? front : 0);
  s.Sync(r.m_nBackground);
  s.Sync(r.m_bBackgroundNoise);
  s.Skip(3);
  // Two words that meant nothing on disk: written as zeros, skipped.
  s.Skip(8);
}

LoginDialog* CasinoShell::MakeLoginDialog(bool atStartup, bool changeUser, int nextRoom, int nextRoomOption,
                                          bool forSeat) {
  return new CasinoLoginDialog(atStartup, changeUser, nextRoom, nextRoomOption, forSeat);
}

void CasinoShell::SetProductDefaultSettings(GameSettings& settings) {
  settings.m_bRewardTagOpen = 0;
  settings.m_nCardFront = 0;
  settings.m_nRewardsPage = settings.m_nCatalogPage = settings.m_nChecklistPage = 0;
  settings.m_bShowRewardsWarning = 0;
}

// Minus one asks for the current room. The table-change room has an id of its own, and a number
// other than that and 0 raises the assertion and gives 0.
int32_t CasinoShell::GetGameId(int game) {
  if (game == -1) game = m_nCurRoom;
  if (game == ROOM_CASINO_TABLE_CHANGE) return GAME_ID_TABLE_CHANGE;
  if (game == 0) return BLACKJACK_GAME_ID;
  Assert("false", __FILE__, __LINE__);
  return 0;
}

// A table left without its seats stored (the casino floor, a tournament's
// end, quitting) stores them on the way out, so the session's result always
// reaches the statistics, and only once a visit.
void CasinoShell::SwitchRoom(int room) {
  // The room taken over from the pending number is already the current
  // one; the shell's own switch at shut-down leaves the current room as it
  // is.
  const int leaving = m_nCurRoom == room ? m_nPrevRoom : m_nCurRoom;
  if (IsGameRoom(leaving) && g_poCurRoom && !m_bSeatResultsStored && GetUser()) {
    // StorePlayers asks about the current room through IsGameRoom(-1) and would skip the settling
    // and the results if it saw the new room's number. The number is therefore put back for the
    // duration of the call and restored right after.
    const int entering = m_nCurRoom;
    m_nCurRoom = leaving;
    // The table's scripts go with it: no figure cues one as it leaves.
    for (int seat = 0; seat < GetNumSeats(); ++seat)
      if (Character* character = GetPlayer(seat) ? GetPlayer(seat)->GetCharacter() : nullptr)
        character->StopTalking(false);
    StorePlayers();
    m_nCurRoom = entering;
  }
  // Cleared on each switch, after the test above, so the next visit to the table can store its
  // results again.
  m_bSeatResultsStored = false;
  Shell::SwitchRoom(room);
}

// The table (room 0) through its descriptor and the setup room; the
// situation viewer and the exit are the shared shell's. The main screen,
// the intro and the credits of the card games are no rooms here.
kivRoom* CasinoShell::CreateRoom(int room) {
  // Room numbers and game numbers coincide here, so with one game this is room 0. Null comes back
  // while no descriptor is registered.
  if (room >= 0 && room < GetNumberOfGames()) return m_poGame ? m_poGame->CreateRoom() : nullptr;
  if (room == ROOM_CASINO_SETUP) return new BlackJackSetupRoom;
  if (room >= ROOM_MAIN_NAVIGATION && room <= ROOM_CREDITS) return nullptr;
  return Shell::CreateRoom(room);
}

int CasinoShell::GetStartRoom() { return ROOM_CASINO_SETUP; }

const char* CasinoShell::GetShortAppName() { return GetString("SID_CASINO_SHORTAPPNAME"); }
const char* CasinoShell::GetAppName() { return GetString("SID_CASINO_APPNAME"); }
const char* CasinoShell::GetAppTitle() { return GetString("SID_CASINO_APPTITLE"); }
// Without its texts (a damaged install) the archive is still named by its
// file, so the player hears which file is missing.
const char* CasinoShell::GetArchiveName() {
  const char* name = GetString("SID_CASINO_PRFFILENAME");
  // A missing text shows itself by the lookup answering with the key, so the key is compared as
  // well as null.
  return name && std::strcmp(name, "SID_CASINO_PRFFILENAME") != 0 ? name : "Pellor Casino.pod";
}
const char* CasinoShell::GetMainArchiveName() { return GetArchiveName(); }
const char* CasinoShell::GetIniFileName() { return "Casino.ini"; }
const char* CasinoShell::GetHelpFileName() { return GetString("SID_CASINO_HELPFILE"); }
const char* CasinoShell::GetAviFileName() { return GetString("SID_CASINO_AVIFILE"); }
const char* CasinoShell::GetResourceDirectory() { return GetString("SID_CASINO_RESOURCEDIRECTORY"); }
int CasinoShell::GetPlaqueLimit() { return 500; }
int CasinoShell::GetPlaqueAboveFigure() { return 200; }
int CasinoShell::GetPlaqueTagX(int count, int k) {
  static const int kX[3][3] = {{51}, {42, 60}, {33, 51, 69}};
  // The row is chosen by how many tags there are and the column by which one is placed: the second
  // of two tags, count 2 and k 1, gets 60. The test k < count keeps the unused zeros of the
  // shorter rows from being taken as positions.
  return count >= 1 && count <= 3 && k >= 0 && k < count ? kX[count - 1][k] : 0;
}
int CasinoShell::GetPlaqueTagY() { return 35; }
bool CasinoShell::SpeaksDuringTutorial() { return false; }
bool CasinoShell::RoomMaySuppressComments() { return false; }
const char* CasinoShell::GetSpeechCaptionKey() { return "SID_SHELL_FACEMAKER"; }
int32_t CasinoShell::GetBackgroundView() { return 3200400; }

// An index outside the table raises the assertion and gives -1.
int32_t CasinoShell::GetCharacterId(int index) {
  if (index < 0 || index >= NUM_CHARACTERS) {
    Assert("false", __FILE__, __LINE__);
    return -1;
  }
  return kCharacters[index];
}

int CasinoShell::GetNumAICharacters() { return NUM_AI_CHARACTERS; }
int CasinoShell::GetNumCharacters() { return NUM_CHARACTERS; }
const int32_t* CasinoShell::GetFaceCreatorTable() { return kFaceCreatorVoices; }
FaceCreatorFace* CasinoShell::CreateFace() { return new FaceMakerFace; }
FMResourceManager* CasinoShell::CreateFaceCatalogue() { return new FaceMakerCatalogue; }
FaceCreatorDialog* CasinoShell::CreateFaceCreatorDialog(FMResourceManager* catalogue, const char* faceName) {
  return new FaceMakerDialog(catalogue, faceName);
}
int32_t CasinoShell::GetForcedCharacter() { return -1; }
int CasinoShell::GetNumShellPortraits() { return NUM_PRODUCT_PORTRAITS; }

// Fills in the key for a portrait index and returns false, with an empty key, when the index is
// out of range. Indexes 0 to 24 are the product's own, and higher ones go to the shared shell with
// the index unchanged.
bool CasinoShell::GetPortrait(PortraitKey& out, int index) {
  if (index < 0 || index >= GetNumPortraits()) {
    out = PortraitKey();
    return false;
  }
  if (index >= NUM_PRODUCT_PORTRAITS) return Shell::GetPortrait(out, index);
  if (index < 2) {
    const int32_t picture = index == 0 ? 1012027 : 1012016;
    // These two use the same picture for both halves of the key and frame 0.
    out = PortraitKey{picture, picture, 0};
  } else {
    const int32_t k = kPortraitPairs[index - 2];
    // Index 2 gives 1012112, 1012113 and frame 1383.
    out = PortraitKey{k, k + 1, 1383};
  }
  return true;
}

int CasinoShell::GetCharacterMenuCommand(int index) { return casinolists::CharacterMenuCommand(index); }
int CasinoShell::GetNumDefaultHighScoreNames() { return casinolists::NUM_DEFAULT_HIGH_SCORE_NAMES; }

HighScoreEntry CasinoShell::MakeDefaultHighScoreEntry(int index) {
  const casinolists::DefaultHighScoreName& row = casinolists::DefaultHighScoreRow(index);
  return MakeHighScoreEntry(row.name, row.character, row.portrait);
}

const char* const* CasinoShell::GetResourceFolderList() { return kResourceFolders; }
const char* const* CasinoShell::GetArchiveFolderList() { return kArchiveFolders; }
const char* const* CasinoShell::GetProductArchiveList() { return kProductArchives; }

int32_t CasinoShell::GetComputerCommentButtonView(bool on) { return on ? 3207460 : 3207461; }
int32_t CasinoShell::GetGameMenuView() { return 3200003; }
kivPoint CasinoShell::GetMenuBarPosition() { return {0, 446}; }
int CasinoShell::GetMenuTitleWidth(int32_t view) { return view >= 3200000 && view <= 3200004 ? 42 : 0; }
const MenuItemRecord* CasinoShell::GetMenuItemTable() { return kMenuItems; }

// True means the command has been dealt with, even if there was no room or hall of fame to act on;
// false leaves it to the caller.
bool CasinoShell::HandleMenuCommand(int command, int) {
  switch (command) {
    case COMMAND_LOANS:
      if (epoCasinoRoom) epoCasinoRoom->OpenLoanDialog();
      return true;
    case COMMAND_HALL_OF_FAME:
      if (m_poHallOfFame) m_poHallOfFame->OpenDialog();
      return true;
    case 3205001:
    case 3205019:
    case 3205020:
      // The state is saved before the move is attempted and put back when GoToGame refuses, so a
      // refused table change leaves the state as it was.
      SaveCasinoState();
      if (!GoToGame(ROOM_CASINO_TABLE_CHANGE, -1, false)) RestoreCasinoState();
      return true;
    default:
      return false;
  }
}

int32_t CasinoShell::GetCreditsBackground() { return 1260; }
int32_t CasinoShell::GetCreditsView() { return 1327; }
bool CasinoShell::HasCreditsExtra() { return true; }
kivPoint CasinoShell::GetCreditsStart() { return {0, 480}; }
int CasinoShell::GetCreditsStep() { return 1; }
int CasinoShell::GetCreditsDelay() { return 5; }
int32_t CasinoShell::GetAboutPicture() { return 8170; }
bool CasinoShell::HasLinedAboutBox() { return true; }
const char* CasinoShell::GetProductVersionName() { return LookupString("SID_CASINO_PRODUCT_VERSION_NAME"); }
// The casino's four wizard pages come with their pictures and page
// contents; until then a new player goes straight back to the sign-in.
int CasinoShell::GetNumSetupWizardPages() { return 4; }

// Pages are counted from 1, so 0 and 5 have no picture and give 0.
int32_t CasinoShell::GetSetupWizardPicture(int page) {
  switch (page) {
    case 1: return 3200250;
    case 2: return 3200251;
    case 3: return 3200252;
    case 4: return 3200271;
    default: return 0;
  }
}

int32_t CasinoShell::GetStatisticsListView() { return 3200209; }

void CasinoShell::GetTutorialStyle(TutorialStyle& style) {
  style.stripClaimsClicks = false;
  style.pointerCount = 10;
  style.topicFont = 94;
  style.delayByPasses = true;
  style.countLeavesOutClosingWait = false;
  style.stopsMusic = false;
  style.cancelsCue = false;
  style.pictureOnlyWhenAllowed = false;
}
int32_t CasinoShell::GetHighScoresView() { return 3200232; }

int32_t CasinoShell::GetSettingsDialogView(int32_t cardGamesView) {
  // The leading digits tell the family: 3100123 gives 31 and becomes 3200123, and 3300045 gives 33
  // and becomes 3200045. A view of another family, such as 3000500, is returned unchanged. Both
  // families land in one range, so views with the same last five digits share a picture.
  const int32_t family = cardGamesView / 100000;
  return family == 31 || family == 33 ? 3200000 + cardGamesView % 100000 : cardGamesView;
}

void CasinoShell::GetSettingsFrameColour(int& red, int& green, int& blue) {
  red = 49;
  green = 71;
  blue = 22;
}

SettingsDialogStyle CasinoShell::GetSettingsDialogStyle() {
  SettingsDialogStyle style;
  style.validatesPage = false;
  style.hasRadioRowsAndLists = false;
  style.openMayShowFace = false;
  style.playersTabClickToRoom = false;
  style.hidesLeftOutTab = false;
  style.personCommand = 100075;
  style.firstCharacterCommand = 100076;
  style.lastCharacterCommand = 100108;
  style.environmentHasWarningsId = false;
  return style;
}

// ---------------------------------------------------------------------------
// Lists.

int CasinoShell::GetNumSongs() { return 1; }
int32_t CasinoShell::GetSongId(int index) { return index == 0 ? CASINO_SONG : 0; }
int32_t CasinoShell::GetCreditsSong() { return CASINO_CREDITS_SONG; }
int32_t CasinoShell::GetMainMenuSong() { return 3200000; }

const char* CasinoShell::GetSongName(int32_t id) {
  // The list is asked first, so an unknown id raises the assertion and gives null without reaching
  // the shared shell.
  return casinolists::IsSongKnown(id) ? Shell::GetSongName(id) : Missed();
}

int CasinoShell::GetNumCardBacks() { return casinolists::NUM_CARD_BACKS; }

int32_t CasinoShell::GetCardBackId(int index) {
  // Zero marks an index without a card back. It is still returned after the assertion, so callers
  // have to cope with it.
  const int32_t id = casinolists::CardBackId(index);
  if (id == 0) Assert("false", __FILE__, __LINE__);
  return id;
}

int32_t CasinoShell::GetDefaultCardBack() { return DEFAULT_CARD_BACK; }

const char* CasinoShell::GetCardBackName(int32_t id) {
  // The key is held in a member so that it outlives this call in case the lookup returns it as the
  // text; the next call replaces it. An empty key means the id is unknown.
  m_szCardBackKey = casinolists::CardBackKey(id);
  return m_szCardBackKey.empty() ? Missed() : GetString(m_szCardBackKey.c_str());
}

int CasinoShell::GetNumBackgrounds() { return casinolists::NUM_BACKGROUNDS; }
int32_t CasinoShell::GetBackgroundId(int index) { return casinolists::BackgroundId(index); }
int32_t CasinoShell::GetDefaultBackground() { return DEFAULT_BACKGROUND; }

const char* CasinoShell::GetBackgroundName(int32_t id) {
  const char* key = casinolists::BackgroundKey(id);
  return key ? GetString(key) : Missed();
}

int32_t CasinoShell::GetBackgroundThumbnail(int32_t id) {
  // The thumbnail is found by a fixed offset from the background's id, which holds only for the
  // listed backgrounds; hence the key is looked up first merely to test the id.
  if (casinolists::BackgroundKey(id)) return id + casinolists::BACKGROUND_THUMBNAIL_OFFSET;
  // Called for its assertion; the null it returns is not needed.
  Missed();
  return 0;
}

int CasinoShell::GetNumBigCardFronts() { return casinolists::NUM_BIG_CARD_FRONTS; }

int32_t CasinoShell::GetBigCardFrontId(int index) {
  const int32_t id = casinolists::BigCardFrontId(index);
  if (id == 0) Assert("false", __FILE__, __LINE__);
  return id;
}

// Finds the position of a card front in the list. An unknown id raises the assertion and falls
// back to the position of the default front; if that is not listed either, a second assertion
// follows and the answer is 0.
int CasinoShell::GetBigCardFrontIndex(int32_t id) {
  for (int i = 0; i < GetNumBigCardFronts(); ++i)
    if (casinolists::BigCardFrontId(i) == id) return i;
  Assert("false", __FILE__, __LINE__);
  for (int i = 0; i < GetNumBigCardFronts(); ++i)
    if (casinolists::BigCardFrontId(i) == GetDefaultCardFront()) return i;
  Assert("false", __FILE__, __LINE__);
  return 0;
}

int32_t CasinoShell::GetDefaultCardFront() { return DEFAULT_CARD_FRONT; }

const char* CasinoShell::GetBigCardFrontName(int32_t id) {
  const char* key = casinolists::BigCardFrontKey(id);
  return key ? GetString(key) : Missed();
}

// ---------------------------------------------------------------------------
// Players and seats.

Player* CasinoShell::CreatePlayer() { return new CasinoPlayer; }

// Null for an empty seat pointer as well as for a player of another class, so callers need just
// the one test.
CasinoPlayer* CasinoShell::GetCasinoPlayer(int seat) { return dynamic_cast<CasinoPlayer*>(GetPlayer(seat)); }

bool CasinoShell::ShowsBetAmountsSetting() {
  CasinoPlayer* user = GetCasinoPlayer(0);
  return user && user->GetShowBetAmounts();
}

// The seat itself counts as 1 whatever kind of player it holds, and other seats count only when a
// person of the same name sits there. Two people's seats with one name give 2 from either side; a
// seat without a player gives 0.
int CasinoShell::CountSeatsWithName(int seat) {
  Player* player = GetPlayer(seat);
  if (!player) return 0;
  int count = 1;
  for (int other = 0; other < GetNumSeats(); ++other) {
    Player* them = GetPlayer(other);
    if (other != seat && them && them->IsHuman() && std::strcmp(them->GetName(), player->GetName()) == 0) ++count;
  }
  return count;
}

void CasinoShell::SavePendingPlayers() {
  for (int seat = 0; seat < GetNumSeats(); ++seat)
    if (CasinoPlayer* player = GetCasinoPlayer(seat)) player->SaveIfPending();
}

// Leaving the table: a round that is over is settled seat by seat; one
// person sits once (a later seat under an earlier person's name is
// emptied); a bet still on the table of a round not over is lost, and each
// person's result goes to the statistics; then what the bankrolls changed
// is written.
void CasinoShell::StorePlayers() {
  // Outside the table room is null, which skips the settling and the results below but still drops
  // repeated people and saves.
  auto* room = IsGameRoom(-1) ? dynamic_cast<CasinoRoom*>(g_poCurRoom) : nullptr;
  const bool roundOver = room && room->IsGameOver();
  if (roundOver) {
    // The flag is raised only around the SettleSeat calls and must be lowered again afterwards, so
    // that other code can tell this settling from normal play.
    m_oState.settlingSeats = true;
    for (int seat = 0; seat < GetNumSeats(); ++seat)
      if (Player* player = GetPlayer(seat); player && !player->IsEmpty()) room->SettleSeat(seat);
    m_oState.settlingSeats = false;
  }
  // Seat 0 has no earlier seat and is left out. Repeated people go before the results are
  // recorded, or one person's session would be counted more than once.
  for (int seat = 1; seat < GetNumSeats(); ++seat) {
    Player* player = GetPlayer(seat);
    if (!player || !player->IsHuman()) continue;
    if (SeatsEarlierPerson(seat)) player->Init(seat, PLAYER_EMPTY);
  }
  // A visit's results are stored once, however often the seats are.
  if (room && !m_bSeatResultsStored) {
    // SwitchRoom reads this flag as well, so seats stored here are not stored again on the way out
    // of the room.
    m_bSeatResultsStored = true;
    for (int seat = 0; seat < GetNumSeats(); ++seat) {
      CasinoPlayer* player = GetCasinoPlayer(seat);
      if (!player || !player->IsHuman()) continue;
      // A seat that is already settled has its result, so taking the bet again would charge it
      // twice.
      if (!roundOver && !player->settled) {
        CasinoTableSide* table = GetTableSide();
        const Money bet = table ? table->GetPlayerBet(seat) : Money();
        // The bet is booked as a negative result: with 25 dollars and 50 cents on the table, zero
        // plus -25 and -50 is a loss of 25.50. Without a table side the bet is zero and so is the
        // result.
        player->AddHandResult(MakeMoney(0, 0).Plus(-bet.dollars, -bet.cents));
      }
      if (IsTournamentActive())
        room->AddSeatWinnings(seat);
      else
        room->AddSeatLosses(seat);
    }
  }
  // Comes after the results above, so that the bankroll changes they leave pending are written as
  // well.
  SavePendingPlayers();
  Shell::StorePlayers();
  // Stored players keep no chips on the screen: the stacks beside their
  // figures belong to the table being left.
  for (int seat = 0; seat < GetNumSeats(); ++seat)
    if (CasinoPlayer* player = GetCasinoPlayer(seat)) {
      player->ClearBankChips();
      player->ClearBetChips();
    }
}

// Looks only at lower seats, so the first seat with a name keeps its person. If seats 0, 2 and 3
// share a name, the answer is false for 0 and true for 2 and 3, and emptying 2 does not alter the
// answer for 3.
bool CasinoShell::SeatsEarlierPerson(int seat) {
  Player* player = GetPlayer(seat);
  if (!player || !player->IsHuman()) return false;
  for (int earlier = 0; earlier < seat; ++earlier) {
    Player* first = GetPlayer(earlier);
    if (first && first->IsHuman() && std::strcmp(first->GetName(), player->GetName()) == 0) return true;
  }
  return false;
}

// A starting tournament seats only the people who can buy in, each once. A
// person who plays alone is seated with the other people at the table and
// no computer gamblers: their seats stay empty.
int CasinoShell::SeatPlayers() {
  if (IsTournamentStarting()) {
    for (int seat = 1; seat < GetNumSeats(); ++seat) {
      CasinoPlayer* player = GetCasinoPlayer(seat);
      if (!player || !player->IsHuman()) continue;
      // A bankroll equal to the stake is enough: with a stake of 500, a person with 500 stays and
      // one with 499 is removed. Seat 0 is not tested in this loop.
      if (SeatsEarlierPerson(seat) || player->GetBankrollDollars() < m_oState.tournamentStake)
        player->Init(seat, PLAYER_EMPTY);
    }
  }
  CasinoPlayer* user = GetCasinoPlayer(0);
  auto* room = dynamic_cast<CasinoRoom*>(g_poCurRoom);
  // Raised just for the shared seating below, during which ChooseComputerCharacter answers -1. It
  // must be lowered afterwards, or later requests for a computer gambler would be turned down too.
  // A starting tournament is excluded, so its opponents are seated even for someone who prefers to
  // play alone.
  m_bSeatingAlone = user && !user->PlaysWithOthers() && room && room->AllowsBetting() && !IsTournamentStarting();
  const int seated = Shell::SeatPlayers();
  m_bSeatingAlone = false;
  return seated;
}

int32_t CasinoShell::ChooseComputerCharacter(int seatsToFill) {
  // Minus one stands for no character, which leaves the seat empty.
  return m_bSeatingAlone ? -1 : Shell::ChooseComputerCharacter(seatsToFill);
}

// In a tournament a person who cannot buy in cannot be chosen.
bool CasinoShell::IsPlayerNameInUse(Player* player) {
  auto* casino = dynamic_cast<CasinoPlayer*>(player);
  // In tournament mode this answer replaces the shared name test: with a stake of 1000, a bankroll
  // of 999 gives true and blocks the choice, and 1000 gives false.
  if (IsTournamentMode() && casino) return casino->GetBankrollDollars() < m_oState.tournamentStake;
  return Shell::IsPlayerNameInUse(player);
}

// Maps the setting to the range 0 to 1 in tenths: 7 gives 0.7, while 12 is held at 1 and -3 at 0.
float CasinoShell::SongVolume(int setting) {
  const float volume = static_cast<float>(setting) / 10.0f;
  return volume < 0.0f ? 0.0f : volume > 1.0f ? 1.0f : volume;
}

// Compares what is playing with what the room and the settings ask for, and starts or stops only
// the difference. It can therefore be called after a room change or a changed setting without
// cutting off a song that should go on.
void CasinoShell::StartRoomMusic() {
  VSoundManager* sound = SoundManager();
  if (!sound) return;
  const int32_t loop = CurrentBackgroundLoop();
  if (m_nCurRoom == ROOM_CREDITS) {
    // In the credits both the loop and the casino song give way to the credits song, which plays
    // at full volume whatever the music setting.
    if (loop && IsMusicPlaying(loop)) sound->StopSong(loop);
    if (IsMusicPlaying(CASINO_SONG)) sound->StopSong(CASINO_SONG);
    PlayMusic(CASINO_CREDITS_SONG, 1.0f);
    return;
  }
  // Done before the room test below, so the credits song ends in whatever room follows the
  // credits.
  if (IsMusicPlaying(CASINO_CREDITS_SONG)) sound->StopSong(CASINO_CREDITS_SONG);
  // Other rooms start nothing of their own, and a casino song already playing simply goes on
  // there.
  if (!IsGameRoom(-1) && m_nCurRoom != ROOM_CASINO_SETUP) return;
  if (loop) {
    // Taken once before either branch, so a loop started by the first test is not looked at again
    // by the second.
    const bool playing = IsMusicPlaying(loop);
    if (IsBackgroundNoiseOn() && !playing) PlayMusic(loop, 1.0f);
    if (!IsBackgroundNoiseOn() && playing) sound->StopSong(loop);
  }
  const bool songPlaying = IsMusicPlaying(CASINO_SONG);
  if (IsMusicOn() && !songPlaying) PlayMusic(CASINO_SONG, SongVolume(GetMusicVolume()));
  if (!IsMusicOn() && songPlaying) sound->StopSong(CASINO_SONG);
  // The stream is looked up after the song may have been started or stopped, and a negative number
  // means it has none. Setting the volume here also reaches a song that was already playing, so a
  // changed volume is heard without a restart.
  const int stream = sound->FindMusicStream(CASINO_SONG);
  if (stream >= 0) sound->SetStreamVolume(stream, SongVolume(GetMusicVolume()));
}
