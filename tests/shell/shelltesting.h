// Shared by the shell tests: a temporary user folder with small string tables
// of our own, the card-games shell built on a headless application the way
// the start-up builds it (support/shellworld.h), a shell with games of the
// test's making, and frames run on the test clock.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Card/cardroom.h"
#include "Card/cardshell.h"
#include "host/host.h"
#include "kivlib/kivroom.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/globals.h"
#include "kivlib/platform/mainwindow.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/resourcemanager.h"
#include "kivlib/platform/stringtable.h"
#include "shell/room.h"
#include "shell/roominterface.h"
#include "shell/shelldialogs.h"
#include "shell/shell.h"
#include "shell/util.h"
#include "tests/support/resourcetesting.h"
#include "support/gamedriver.h"
#include "support/shellworld.h"

namespace shelltest {

// The test tables: the shell's three, one product table and one game table.
inline const char* kGenericTable =
    "SID_GENERIC_YES Yes\r\n"
    "SID_GENERIC_NO No\r\n"
    "SID_GENERIC_OK OK\r\n"
    "SID_GENERIC_CANCEL Cancel\r\n"
    "SID_T_PLAIN Plain text\r\n"
    "SID_T_EMPTY ~\r\n"
    "SID_T_EXPAND Welcome^to^%P!|Now: %g\r\n"
    "SID_T_SELF Loop %g\r\n"
    "SID_T_NUMBER3 third\r\n"
    "SID_T_PATH_WIN C:\\Games\r\n"
    "4242 Numbered\r\n";
// The first space ends the key and the rest is text. The serious warning therefore has two spaces:
// the second one separates it from the text before it, as in "Pellor Card Games needs more
// colours. Start anyway?". Tests compare such finished sentences word for word.
inline const char* kCardShellTable =
    "SID_CARD_APPNAME Pellor Card Games\r\n"
    "SID_CARD_APPTITLE Pellor Card Games Deluxe\r\n"
    "SID_CARD_HELPFILE cardgames.html\r\n"
    "SID_SHELL_ENTER Enter\r\n"
    "SID_SHELL_ESC Esc\r\n"
    "SID_SHELL_SPACEBAR Spacebar\r\n"
    "SID_SHELL_BACKSPACE Backspace\r\n"
    "SID_SHELL_ALTENTER Alt+Enter\r\n"
    "SID_SHELL_WINDOW_TITLE_FORMAT %s - %s\r\n"
    "SID_SHELL_CONFIRMQUIT_FORMAT Quit %s now?\r\n"
    "SID_SHELL_QUITTING Quitting\r\n"
    "SID_SHELL_PELLOR_INTERNET_GAMES_URL https://games.example/\r\n"
    "SID_SHELL_FACECREATPATH_WIN .\\faces\r\n"
    "SID_SHELL_BADSOUNDDRIVER The sound driver is too slow.\r\n"
    "SID_SHELL_BADSCREENRESOLUTION_FORMAT %s needs 640 by 480.\r\n"
    "SID_SHELL_BADBITDEPTH_FORMAT %s needs more colours.\r\n"
    "SID_SHELL_ERROR_FORMAT %s problem\r\n"
    "SID_SHELL_SERIOUSWARNING  Start anyway?\r\n";
inline const char* kRewardsTable = "SID_T_REWARD_NAME Clean Sweep\r\nSID_T_REWARD_TEXT Win without a trick\r\n";
// Saved under the game's number, so that the name key of FakeGame resolves to "Test Hearts".
inline const char* kGameTable = "SID_T_GAME Test Hearts\r\n";
inline const char* kProductTable = "SID_GOTO_BLACKJACK Pellor Casino\r\n";
// Serves both as the default number of a FakeGame and as the file name of its string table; the
// two have to agree.
constexpr int kGameId = 3199000;

// A game of the test's making: every answer a field.
class FakeGame : public RoomInterface {
 public:
  // The counter stays the test's own and must outlive the game; with null no deletions are
  // counted.
  explicit FakeGame(int* deleted = nullptr) : m_pDeleted(deleted) {}
  ~FakeGame() override {
    // Raises the test's counter, not the pointer, so a test can see whether and how often its
    // games were deleted.
    if (m_pDeleted) ++*m_pDeleted;
  }

  // Each call makes a new room and hands it to the caller; the game keeps only the count.
  kivRoom* CreateRoom() override {
    ++roomsMade;
    return new CardRoom;
  }
  // Looked up at each call, so a test may change nameSid at any time; the key must be in a loaded
  // table.
  const char* GetName() override { return GetString(nameSid); }
  // Cuts a long name to fit and still ends it with a zero: with maxChars 5, "Test Hearts" becomes
  // "Test". A negative size would turn into a huge one in the cast.
  void CopyName(char* out, int maxChars) override { std::snprintf(out, static_cast<size_t>(maxChars), "%s", GetName()); }
  int32_t GetGameId() override { return gameId; }
  const char* GetShortName() override { return "test"; }
  int32_t GetGameFlag() override { return 7; }
  const char* const* GetResourceFolderList() override { return nullptr; }
  const char* const* GetArchiveList() override { return archives; }
  int32_t GetDefaultNumPlayers() override { return 3; }
  int32_t GetMaxPlayers() override { return maxPlayers; }
  // Sets four fields and leaves any others as the caller had them. One person is both the least
  // and the most, so with maxPlayers at 4 the other places are not for people.
  void GetPlayerCounts(PlayerCounts& counts, int) override {
    counts.minPlayers = 2;
    counts.maxPlayers = maxPlayers;
    counts.minHumans = 1;
    counts.maxHumans = 1;
  }
  int32_t GetSizeOfGameSettings() override { return 64; }
  void SetDefaultOptions(GameSettingsBlock*) override {}
  void StoreOptions(GameSettingsBlock*) override {}
  void ResetStatistics(GameSettingsBlock*) override {}
  bool LaunchesItself() override { return launchesItself; }
  void FillStatistics(StatisticsDialog*, int) override {}
  void ClearStatisticsDisplay(StatisticsDialog*) override {}
  int32_t SelectInStatistics(int) override { return 0; }
  void OnStatisticsItem(int) override {}
  int32_t OnStatisticsCommand(int) override { return 0; }
  const MenuItemRecord* GetGamesMenuItem() override { return nullptr; }
  const MenuBarItem* GetMenuBarItem(int) override { return nullptr; }
  const MenuDefinition* GetMenuDefinitions() override { return nullptr; }
  const MenuItemRecord* GetMenuItems() override { return nullptr; }
  bool HandleMenuCommand(int, int) override { return false; }
  bool OnLoginDone(int, int) override {
    ++loginsDone;
    return true;
  }
  // Keeps the calls in order, so a pause followed by a resume reads true, false.
  void OnPause(bool paused) override { pauses.push_back(paused); }

  const char* nameSid = "SID_T_GAME";
  int32_t gameId = kGameId;
  int32_t maxPlayers = 4;
  bool launchesItself = false;
  // Not copied: a list set here must live as long as the game is asked for it.
  const char* const* archives = nullptr;
  int roomsMade = 0;
  int loginsDone = 0;
  std::vector<bool> pauses;

 private:
  int* m_pDeleted;
};

// A shell whose games, intro and background the test sets.
class TestShell : public CardShell {
 public:
  TestShell() : CardShell(800, 600) {}
  // An index out of range gives null. The test for a negative index comes before the cast, which
  // would turn -1 into a huge position.
  RoomInterface* GetRoomInterface(int game) override {
    return game >= 0 && game < static_cast<int>(games.size()) ? games[static_cast<size_t>(game)] : nullptr;
  }
  int GetNumberOfGames() override { return static_cast<int>(games.size()); }
  // Every game counts as a game room here, so the two numbers move together.
  int GetNumberOfGameRooms() override { return static_cast<int>(games.size()); }
  bool ProductHasIntroMovie() override { return intro; }
  int32_t GetBackgroundView() override { return background; }
  // clear() drops the pointers without deleting the games, and only after the base shutdown, which
  // may still ask for them through GetRoomInterface. The destructor then finds an empty list and
  // does not touch them again.
  bool Shutdown() override {
    bool done = Shell::Shutdown();
    games.clear();
    return done;
  }
  ~TestShell() override {
    // Reached with games still listed only if Shutdown has not run; then the shell deletes them
    // itself.
    for (RoomInterface* game : games) delete game;
  }

  // Games are made with new and handed over by adding them here; the test must not delete them.
  std::vector<RoomInterface*> games;
  bool intro = false;
  int32_t background = 0;
};

using restest::DebugText;
using shellworld::RealWindowApplication;

// The shell world with the test tables as loose resources in the user
// folder.
class ShellWorld : public shellworld::ShellWorld {
 protected:
  void SetUp() override {
    // The base comes first, since it prepares the folders that the tables are written into.
    shellworld::ShellWorld::SetUp();
    m_root.Write("user/resource/3504000.txt", kGenericTable);
    m_root.Write("user/resource/3504001.txt", kCardShellTable);
    m_root.Write("user/resource/3504002.txt", kRewardsTable);
    m_root.Write("user/resource/3100000.txt", kProductTable);
    // The name is built from kGameId, so the table follows the constant if it changes.
    m_root.Write("user/resource/" + std::to_string(kGameId) + ".txt", kGameTable);
  }

  // The card-games shell (or a test's shell of type T) as the start-up
  // makes it.
  template <class T = TestShell>
  T* MakeShell(const std::string& settings = "") {
    ShellFactory factory;
    // The plain card shell comes from the same function the program uses, other types from their
    // default constructor. The choice is made at compile time, so the branch not taken need not
    // compile for T.
    if constexpr (std::is_same_v<T, CardShell>)
      factory = []() -> Shell* { return CreateCardShell(); };
    else
      factory = []() -> Shell* { return new T; };
    // The cast is unchecked; it holds because the factory above makes exactly a T.
    return static_cast<T*>(MakeShellWith(factory, settings));
  }

  // The program's own archives (texts, fonts, pictures) in place of the
  // small test tables; before MakeShell.
  void UseProgramArchives() {
    // Removes the small tables SetUp wrote, which would otherwise lie beside the program's own
    // texts.
    std::filesystem::remove_all(std::filesystem::path(m_user) / "resource");
    // Links stand in for copies of the archives. Creating one throws if the name is already taken,
    // so call this once per test and only where no file of that name was written.
    for (const char* pod : {"Pellor Card Games.pod", "l8n-en.pod"})
      std::filesystem::create_symlink(std::string(PELLOR_BIN_DIR) + "/" + pod, std::filesystem::path(m_user) / pod);
    AddArchiveName("Pellor Card Games.pod");
  }
};

}  // namespace shelltest
