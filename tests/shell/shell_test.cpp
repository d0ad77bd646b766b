/*
 * Runs the shell on the headless host, from string lookup and start-up through room changes and
 * games to message boxes and quitting. A test makes a shell, where needed with lines for its
 * settings, gives it fake games if it wants them, and then starts it. A room change is only a
 * request until the next Frame(), so the checks on rooms follow a frame. The shell's complaints
 * are read from the recorded debug text, and ClearRecords() is called where an older entry could
 * be taken for a new one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Shared/mainnavigation.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivgallery.h"
#include "kivlib/kivplane.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/soundmanager.h"
#include "shell/creditsroom.h"
#include "shell/intromovie.h"
#include "shell/messagebox.h"
#include "shell/player.h"
#include "shell/productstrings.h"
#include "shell/syncviewer.h"
#include "tests/shell/shelltesting.h"

namespace {

using shelltest::DebugText;
using shelltest::FakeGame;
using shelltest::TestShell;

class ShellTest : public shelltest::ShellWorld {};

// ---------------------------------------------------------------------------
// String lookup

TEST_F(ShellTest, GetStringFindsExpandsAndFallsBack) {
  Shell* shell = MakeShell();
  // The rows cover each outcome: an entry that is found, one whose text is empty and stays so, an
  // id without an entry, which comes back as itself, and an empty or null id, which gives a fixed
  // text.
  struct Case {
    const char* sid;
    const char* text;
  } cases[] = {
      {"SID_T_PLAIN", "Plain text"},
      {"SID_T_EMPTY", ""},
      {"SID_T_EXPAND", "Welcome to Pellor Card Games!\nNow: "},  // no game: %g is empty
      {"SID_NOT_IN_ANY_TABLE", "SID_NOT_IN_ANY_TABLE"},
      {"", "(uninitialized string)"},
      {nullptr, "(uninitialized string)"},
  };
  // The free function and the shell's method must agree on every row.
  for (const Case& c : cases) {
    EXPECT_STREQ(GetString(c.sid), c.text) << (c.sid ? c.sid : "null");
    EXPECT_STREQ(shell->GetString(c.sid), c.text) << (c.sid ? c.sid : "null");
  }
  EXPECT_NE(DebugText().find("String Resource: \"SID_NOT_IN_ANY_TABLE\" Not Found!\r\n"), std::string::npos);
  EXPECT_STREQ(shell->GetString(4242), "Numbered");
  // The number is joined to the id before the lookup, and the platform lookup likewise adds an
  // ending, as the missing ids below show.
  EXPECT_STREQ(GetNumberedString("SID_T_NUMBER", 3), "third");
  EXPECT_STREQ(GetPlatformString("SID_T_PATH"), "C:\\Games");
  // A missing formed id comes back as itself, still readable after the call.
  const char* missing = GetNumberedString("SID_T_NUMBER", 77);
  const char* other = GetPlatformString("SID_T_NOPATH");
  EXPECT_STREQ(missing, "SID_T_NUMBER77");
  EXPECT_STREQ(other, "SID_T_NOPATH_WIN");
}

TEST_F(ShellTest, GameNameExpandsInAGameRoom) {
  TestShell* shell = MakeShell();
  shell->games.push_back(new FakeGame);
  // MakeShell() came before the game was in the list, so the tables are loaded again to bring in
  // the game's own.
  shell->LoadStringTables();  // the game's own table
  Start(shell);
  shell->GoToRoom(0, false);
  Frame();
  ASSERT_EQ(shell->GetCurRoom(), 0);
  EXPECT_STREQ(GetString("SID_T_EXPAND"), "Welcome to Pellor Card Games!\nNow: Test Hearts");
  // A name that names itself is not followed round and round.
  static_cast<FakeGame*>(shell->games[0])->nameSid = "SID_T_SELF";
  // The word appears twice, once from the text and once from the name put into it. There the
  // expansion stops and leaves nothing for the inner name.
  EXPECT_STREQ(GetString("SID_T_SELF"), "Loop Loop ");
}

TEST_F(ShellTest, LookupWithoutTheShellAssertsAndStillAnswers) {
  // A plain Application takes the shell's place here, so the lookup finds strings but no shell to
  // ask.
  gApp = new Application;
  gApp->Init();
  StringManager strings;
  // The string manager is a local variable, so the application using it must be shut down and
  // deleted before the test returns.
  gApp->m_poStringManager = &strings;
  AddResourceFolder(".\\resource");
  ASSERT_TRUE(strings.LoadStrings(3504000));
  EXPECT_STREQ(GetString("SID_T_PLAIN"), "Plain text");
  EXPECT_NE(DebugText().find("Assert: shell"), std::string::npos);
  gApp->Shutdown();
  delete gApp;
  // The global is cleared so that nothing afterwards reaches the deleted application.
  gApp = nullptr;
}

TEST_F(ShellTest, KeyNamesTitleAndQuitTexts) {
  Shell* shell = MakeShell();
  EXPECT_STREQ(shell->GetKeyName(1), "Alt+Enter");
  EXPECT_STREQ(shell->GetKeyName(8), "Backspace");
  EXPECT_STREQ(shell->GetKeyName(13), "Enter");
  EXPECT_STREQ(shell->GetKeyName(27), "Esc");
  EXPECT_STREQ(shell->GetKeyName(32), "Spacebar");
  // A key without a name gives an empty string, not null, so the result can be used as text
  // directly.
  EXPECT_STREQ(shell->GetKeyName(65), "");
  EXPECT_STREQ(shell->GetTitleFormat(), "%s - %s");
  EXPECT_STREQ(shell->GetQuitQuestion(), "Quit %s now?");
  EXPECT_STREQ(shell->GetQuitCaption(), "Quitting");
}

// ---------------------------------------------------------------------------
// Start-up steps of the shell

TEST_F(ShellTest, FoldersAndLanguageArchivesAreRegistered) {
  MakeShell();
  EXPECT_STREQ(GetResourceFolder(0), ".\\resource");
  EXPECT_STREQ(GetResourceFolder(1), ".\\");
  // Null marks the end of the list, so exactly two folders are registered.
  EXPECT_EQ(GetResourceFolder(2), nullptr);
  EXPECT_STREQ(GetArchiveFolder(0), ".\\resource");
  EXPECT_STREQ(GetArchiveFolder(1), ".\\");
  // No "LanguageCode": English.
  EXPECT_STREQ(GetArchiveName(0), "l8n-en.prf");
  EXPECT_STREQ(GetArchiveName(1), "l8n-en.zip");
  EXPECT_STREQ(GetArchiveName(2), "l8n-en.pod");
}

TEST_F(ShellTest, LanguageCodeNamesTheLanguageArchives) {
  MakeShell("LanguageCode=fr\r\n");
  // The code takes the place of "en" in the archive names, while the endings and their order stay
  // the same.
  EXPECT_STREQ(GetArchiveName(0), "l8n-fr.prf");
  EXPECT_STREQ(GetArchiveName(2), "l8n-fr.pod");
}

TEST_F(ShellTest, ArchivesInOrder) {
  TestShell* shell = MakeShell();
  // The empty string ends the game's list and must not be registered as an archive itself.
  static const char* const archives[] = {"hearts.pod", "hearts2.pod", ""};
  auto* game = new FakeGame;
  game->archives = archives;
  shell->games.push_back(nullptr);  // a number without a game is skipped
  shell->games.push_back(game);
  // Making the shell has already registered the language archives. They are cleared away so that
  // the list holds only what AddArchives() adds.
  ClearArchiveNames();
  shell->AddArchives();
  std::vector<std::string> names;
  for (int i = 0; GetArchiveName(i); ++i) names.push_back(GetArchiveName(i));
  // The product's archives first (its main archive among them, once).
  std::vector<std::string> expected = {"clc.prf",   "tutorials.pod", "Pellor Card Games.pod", "bonus.prf",
                                       "fonts.prf", "habits.prf",    "hearts.pod",            "hearts2.pod"};
  // The ten patch archives follow the games' archives, numbered from 1 to 10.
  for (int i = 1; i <= 10; ++i) expected.push_back("patch" + std::to_string(i) + ".prf");
  EXPECT_EQ(names, expected);
}

TEST_F(ShellTest, MissingTablesAreNamedAndLoadingGoesOn) {
  // The file has to be gone before the shell is made, because MakeShell() already loads the
  // shell's tables.
  std::filesystem::remove(m_user + "/resource/3504002.txt");
  TestShell* shell = MakeShell();
  EXPECT_NE(DebugText().find("Assert: pApp->poStringManager->LoadStrings(TEX_REWARDS_STRINGS)"), std::string::npos);
  // The other table is present and must not be named, so the message points at the one that is
  // missing.
  EXPECT_EQ(DebugText().find("TEX_GENERIC_STRINGS"), std::string::npos);
  EXPECT_FALSE(shell->LoadStringTables());  // a table of the shell's own is missing
  // The games' tables: by game id, missing ones named; without them the
  // program can still start.
  DeleteShell();
  // With the table back in place, a new shell loads all of its own tables, and what is reported
  // after the records are cleared concerns the games.
  m_root.Write("user/resource/3504002.txt", shelltest::kRewardsTable);
  shell = MakeShell();
  host::Headless().ClearRecords();
  auto* game = new FakeGame;
  auto* lost = new FakeGame;
  // This game has an id without a table file, and the next one has -1 for its id. Neither may keep
  // the first game's table from being loaded.
  lost->gameId = 3198000;
  auto* none = new FakeGame;
  none->gameId = -1;
  shell->games = {game, lost, none};
  // A game's missing table is reported but does not fail the load, unlike the shell's own table
  // above.
  EXPECT_TRUE(shell->LoadStringTables());
  EXPECT_NE(DebugText().find("Assert: pApp->poStringManager->LoadStrings(iStringResource)"), std::string::npos);
  EXPECT_STREQ(GetString("SID_T_GAME"), "Test Hearts");
}

// ---------------------------------------------------------------------------
// Rooms by number

TEST_F(ShellTest, InitEntersTheStartRoomWithSound) {
  Shell* shell = MakeShell<CardShell>();
  Start(shell);
  EXPECT_EQ(shell->GetCurRoom(), ROOM_MAIN_NAVIGATION);
  EXPECT_NE(dynamic_cast<MainNavigation*>(shell->GetRoom()), nullptr);
  EXPECT_NE(gApp->m_poSoundManager, nullptr);
  kivText* title = shell->pMainPlane->GetText(2);
  ASSERT_NE(title, nullptr);
  EXPECT_STREQ(title->GetText(), "Main Menu");
}

TEST_F(ShellTest, WidgetGalleryKeyOpensTheGalleryInstead) {
  Shell* shell = MakeShell<CardShell>("WidgetGallery=1\r\n");
  Start(shell);
  EXPECT_EQ(shell->GetCurRoom(), ROOM_WIDGET_GALLERY);
  EXPECT_NE(dynamic_cast<kivGalleryRoom*>(shell->GetRoom()), nullptr);
}

TEST_F(ShellTest, IntroRoomComesFirstAndBringsTheSoundManager) {
  TestShell* shell = MakeShell();
  shell->intro = true;
  Start(shell);
  EXPECT_EQ(shell->GetCurRoom(), ROOM_INTRO_MOVIE);
  // The intro room runs before there is a sound manager. It is made by the time the start room is
  // reached.
  EXPECT_EQ(gApp->m_poSoundManager, nullptr);
  // Without a movie player the movies are passed over within a few doits.
  for (int frame = 0; frame < 8 && shell->GetCurRoom() == ROOM_INTRO_MOVIE; ++frame) Frame();
  EXPECT_EQ(shell->GetCurRoom(), ROOM_MAIN_NAVIGATION);
  EXPECT_NE(gApp->m_poSoundManager, nullptr);
}

TEST_F(ShellTest, SkipMovieGoesStraightToTheStartRoom) {
  TestShell* shell = MakeShell("SkipMovie=1\r\n");
  shell->intro = true;
  Start(shell);
  // The intro is switched on, so it is the setting alone that skips it. The sound manager must be
  // there on this way in as well.
  EXPECT_EQ(shell->GetCurRoom(), ROOM_MAIN_NAVIGATION);
  EXPECT_NE(gApp->m_poSoundManager, nullptr);
}

TEST_F(ShellTest, ExitRoomEndsTheLoopWithoutARoom) {
  Shell* shell = MakeShell();
  Start(shell);
  host::Headless().ClearRecords();
  shell->GoToRoom(ROOM_EXIT, false);
  Frame();
  EXPECT_TRUE(shell->IsQuitting());
  EXPECT_EQ(shell->GetRoom(), nullptr);
  // The exit number makes no room on purpose, so the missing room must not be reported as it is
  // for an unknown number.
  EXPECT_EQ(DebugText().find("Assert: room"), std::string::npos);
}

TEST_F(ShellTest, UnknownRoomAssertsAndReturnsToTheStartRoom) {
  Shell* shell = MakeShell();
  Start(shell);
  host::Headless().ClearRecords();
  shell->GoToRoom(555, false);
  Frame();
  EXPECT_NE(DebugText().find("Assert: room"), std::string::npos);
  // The way back takes two frames. The first reports the unknown number and leaves the shell
  // without a room, and the second enters the start room.
  EXPECT_EQ(shell->GetRoom(), nullptr);
  Frame();
  EXPECT_EQ(shell->GetCurRoom(), ROOM_MAIN_NAVIGATION);
  EXPECT_NE(dynamic_cast<MainNavigation*>(shell->GetRoom()), nullptr);
  EXPECT_FALSE(shell->IsQuitting());
}

TEST_F(ShellTest, TheShellsOwnRoomsAreMadeByNumber) {
  Shell* shell = MakeShell();
  Start(shell);
  shell->GoToRoom(ROOM_CREDITS, false);
  // Each request needs its own frame, since a second request before the frame would replace the
  // first.
  Frame();
  EXPECT_NE(dynamic_cast<CreditsRoom*>(shell->GetRoom()), nullptr);
  shell->GoToRoom(ROOM_SYNC_VIEWER, false);
  Frame();
  EXPECT_NE(dynamic_cast<SyncViewerRoom*>(shell->GetRoom()), nullptr);
  shell->GoToRoom(ROOM_INTRO_MOVIE, false);
  Frame();
  EXPECT_NE(dynamic_cast<IntroMovieRoom*>(shell->GetRoom()), nullptr);
  shell->GoToRoom(ROOM_MAIN_NAVIGATION, false);
  Frame();
  EXPECT_NE(dynamic_cast<MainNavigation*>(shell->GetRoom()), nullptr);
}

TEST_F(ShellTest, TheLastRequestOfADoitWins) {
  Shell* shell = MakeShell();
  Start(shell);
  shell->GoToRoom(ROOM_CREDITS, true);
  shell->GoToRoom(ROOM_EXIT, false);
  // The first request asked for the tutorial and the second did not. The flag belongs to the
  // request, so it is replaced at once, before any frame.
  EXPECT_FALSE(shell->GetTutorialRequest());
  Frame();
  EXPECT_TRUE(shell->IsQuitting());
}

// The product's background goes up before the new room is made (the room
// may put its own picture over it); a number without a room keeps it.
TEST_F(ShellTest, BackgroundViewIsShownAtARoomChange) {
  TestShell* shell = MakeShell();
  Start(shell);
  shell->background = 3100500;
  // The plane is hidden first, so that finding it shown proves that the room change did it.
  shell->pMainPlane->Hide();
  // Number 555 makes no room, so nothing can put another picture over the background.
  shell->GoToRoom(555, false);
  Frame();
  EXPECT_EQ(shell->pMainPlane->GetPictureNumber(), 3100500);
  EXPECT_TRUE(shell->pMainPlane->IsShown());
}

TEST_F(ShellTest, GamesAreEnteredThroughTheirDescriptors) {
  TestShell* shell = MakeShell();
  auto* plain = new FakeGame;
  auto* itself = new FakeGame;
  itself->launchesItself = true;
  shell->games = {plain, itself};
  Start(shell);

  shell->GoToRoomOrGame(1);  // starts itself: not entered here
  Frame();
  EXPECT_EQ(shell->GetCurRoom(), ROOM_MAIN_NAVIGATION);
  // The game that starts itself never has a room made by the shell, and the shell stays where it
  // is.
  EXPECT_EQ(itself->roomsMade, 0);

  // The game needs a person at the table: without one it is not entered.
  host::Headless().QueueMessageBoxAnswer(host::IDR_OK);
  shell->GoToRoomOrGame(0);
  // The refusal happens in the call itself: no login takes place, and the frame that follows has
  // no room change to carry out.
  EXPECT_EQ(plain->loginsDone, 0);
  Frame();
  EXPECT_EQ(shell->GetCurRoom(), ROOM_MAIN_NAVIGATION);

  // The portrait type makes the user count as a person at the table, which is what was missing in
  // the first attempt.
  shell->GetUser()->GetSettings().m_nPlayerType = PLAYER_PORTRAIT;
  shell->GoToRoomOrGame(0);
  // The login is done within the call, but the room is made only in the next frame.
  EXPECT_EQ(plain->loginsDone, 1);
  Frame();
  EXPECT_EQ(shell->GetCurRoom(), 0);
  EXPECT_EQ(plain->roomsMade, 1);
  // Here -1 asks about the current room, which is game 0. Other negative numbers are not games,
  // and with two games in the list number 2 is past its end.
  EXPECT_TRUE(shell->IsGameRoom(-1));
  EXPECT_EQ(shell->GetCurrentRoomInterface(), plain);
  EXPECT_FALSE(shell->IsGameRoom(ROOM_MAIN_NAVIGATION));
  EXPECT_FALSE(shell->IsGameRoom(-5));
  EXPECT_FALSE(shell->IsGame(2));

  // Pausing reaches the current game.
  shell->Pause(true);
  // Exactly one call with true must have arrived, which the whole list shows better than a flag
  // would.
  EXPECT_EQ(plain->pauses, std::vector<bool>{true});

  shell->GoToRoomOrGame(ROOM_MAIN_NAVIGATION);
  Frame();
  EXPECT_EQ(shell->GetCurrentRoomInterface(), nullptr);
  EXPECT_FALSE(shell->IsGameRoom(-1));
}

TEST_F(ShellTest, PerGameValuesAndTheirFallbacks) {
  TestShell* shell = MakeShell();
  auto* game = new FakeGame;
  game->maxPlayers = 6;
  shell->games = {game, new FakeGame};
  shell->LoadStringTables();
  EXPECT_EQ(shell->GetDefaultNumPlayers(0), 3);
  EXPECT_EQ(shell->GetMaxPlayers(0), 6);
  EXPECT_EQ(shell->GetSizeOfGameSettings(0), 64);
  // The largest value among all games counts, here the 6 given to the first one.
  EXPECT_EQ(shell->GetMaxPlayersInAnyGame(), 6);
  EXPECT_EQ(shell->GetGameFlag(0), 7);
  // Six bytes hold five characters and the closing zero, so "Test Hearts" is cut to "Test " and
  // still ends properly.
  char name[6];
  shell->GetGameName(0, name, sizeof name);
  EXPECT_STREQ(name, "Test ");

  host::Headless().ClearRecords();
  // Numbers outside the two games get fixed answers: 4 players and 1 byte of settings. Each kind
  // of wrong number is tried, just past the end, negative and far out.
  EXPECT_EQ(shell->GetDefaultNumPlayers(2), 4);
  EXPECT_EQ(shell->GetMaxPlayers(-1), 4);
  EXPECT_EQ(shell->GetSizeOfGameSettings(9), 1);
  EXPECT_NE(DebugText().find("Assert: false"), std::string::npos);
}

TEST_F(ShellTest, ShutdownLeavesTheRoomAndDeletesTheGames) {
  TestShell* shell = MakeShell();
  // Each fake game gets the address of this counter and reports its deletion there. The shell owns
  // the games in its list, so the test does not delete them.
  int deleted = 0;
  shell->games = {new FakeGame(&deleted), new FakeGame(&deleted)};
  Start(shell);
  EXPECT_TRUE(shell->Shutdown());
  EXPECT_EQ(deleted, 2);
  EXPECT_EQ(shell->GetRoom(), nullptr);
  // The global pointer to the current room must be cleared along with the shell's own, or it would
  // point to a deleted room.
  EXPECT_EQ(g_poCurRoom, nullptr);
}

// ---------------------------------------------------------------------------
// The card-games shell's answers

TEST_F(ShellTest, CardShellProductValues) {
  CardShell* shell = MakeShell<CardShell>();
  EXPECT_STREQ(shell->GetIniFileName(), "Cardgame.ini");
  EXPECT_STREQ(shell->GetArchiveName(), "Pellor Card Games.pod");
  EXPECT_EQ(g_szAppName, "Pellor Card Games");
  EXPECT_EQ(g_szAppTitle, "Pellor Card Games Deluxe");
  EXPECT_EQ(g_szHelpFileName, "cardgames.html");
  EXPECT_TRUE(shell->IsSingleInstance());
  EXPECT_FALSE(shell->StopsMusicOnRoomChange());
  EXPECT_EQ(shell->GetStartRoom(), 1000);
  EXPECT_EQ(shell->GetNumberOfGameRooms(), 21);
  EXPECT_EQ(shell->GetSizeOfProductSpecificSettings(), 1);
  EXPECT_EQ(shell->GetMenuFont(), 31);
  EXPECT_EQ(shell->GetMenuHighlightFont(), 69);
  EXPECT_EQ(shell->GetMenuDisabledFont(), 66);
  const int style0[] = {3300005, 3300006, 3300007, 3300008, 0, 0};
  // Slots without a view answer 0, as the last two of this style do. The same goes for a style
  // that has no views at all.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(shell->GetMenuView(0, i), style0[i]) << i;
  EXPECT_EQ(shell->GetMenuView(1, 0), 3300005);
  EXPECT_EQ(shell->GetMenuView(1, 1), 0);
  EXPECT_EQ(shell->GetMenuView(2, 0), 3100502);
  EXPECT_EQ(shell->GetMenuView(3, 0), 0);
  EXPECT_EQ(shell->GetCreditsBackground(), 3101100);
  EXPECT_EQ(shell->GetCreditsView(), 3101101);
  EXPECT_EQ(shell->GetCreditsStart().y, 300);
  EXPECT_EQ(shell->GetCreditsEnd().y, 605);
  EXPECT_EQ(shell->GetCreditsStep(), 1);
  EXPECT_EQ(shell->GetCreditsDelay(), 5);
  EXPECT_EQ(shell->GetAboutPicture(), 3100271);
  EXPECT_EQ(shell->GetAboutTextPosition().x, 10);
  EXPECT_TRUE(shell->HasLinedAboutBox());
  // The registry is empty: a game number makes no room, and the shell goes
  // back to the start room.
  Start(shell);
  // Number 4 lies within the 21 game rooms, but no game is registered for it, so it is handled
  // like an unknown room and takes the same two frames to return.
  shell->GoToRoomOrGame(4);
  Frame();
  EXPECT_EQ(shell->GetRoom(), nullptr);
  Frame();
  EXPECT_EQ(shell->GetCurRoom(), ROOM_MAIN_NAVIGATION);
}

TEST_F(ShellTest, SettingsReadAtInit) {
  Shell* shell = MakeShell("ShowAllHands=1\r\n");
  Start(shell);
  EXPECT_TRUE(shell->GetShowAllHands());
  // No "PlayURL": the internet-games address.
  EXPECT_EQ(g_szPlayURL, "https://games.example/");
}

TEST_F(ShellTest, CtrlWTogglesTheDebugViewOnlyInDebugMode) {
  // The toggle acts on the release of the key with Ctrl held, so one event is enough for each
  // press.
  auto press = [](Shell* shell) {
    kivEvent event;
    event.m_nType = EVT_KEY_UP;
    event.m_cKey = 'w';
    event.m_nModifiers = MOD_CTRL;
    shell->HandleEvent(event);
  };
  Shell* shell = MakeShell("PlayURL=https://play.example/\r\n");
  Start(shell);
  EXPECT_EQ(g_szPlayURL, "https://play.example/");
  g_bSpecialDebugView = false;
  press(shell);
  // The key switches the view even outside debug mode, but it is active only when view and mode
  // are both on. Turning on the mode therefore activates it without another key, and the second
  // press turns the view off again.
  EXPECT_TRUE(g_bSpecialDebugView);
  EXPECT_FALSE(shell->IsSpecialDebugActive());
  g_bSpecialDebugMode = true;
  EXPECT_TRUE(shell->IsSpecialDebugActive());
  press(shell);
  EXPECT_FALSE(shell->IsSpecialDebugActive());
  // The mode is a global and would outlast the test, so it is switched off again.
  g_bSpecialDebugMode = false;
}

// ---------------------------------------------------------------------------
// Message boxes and the quit request

TEST_F(ShellTest, MessageBoxWithoutARoomIsTheHosts) {
  MakeShell();
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  EXPECT_EQ(ShowMessageBox("Text", "Caption", host::MBS_YESNO), host::IDR_NO);
  // The host's record proves that the box went to it, since there is no room to show one of the
  // engine's.
  ASSERT_EQ(host::Headless().ShownBoxes().size(), 1u);
  EXPECT_EQ(host::Headless().ShownBoxes()[0].text, "Text");
}

TEST_F(ShellTest, MessageBoxInARoomIsTheEnginesAndLeavesNoPlaneBehind) {
  Shell* shell = MakeShell();
  Start(shell);
  // The box adds a plane of its own while it is open. The same number of planes afterwards shows
  // that it was removed.
  int planes = shell->planes.Size();
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  EXPECT_EQ(ShowMessageBox("Leave?", "Leaving", host::MBS_YESNO), host::IDR_NO);
  EXPECT_EQ(shell->planes.Size(), planes);
  EXPECT_EQ(shell->GetModalPlane(), nullptr);
}

TEST_F(ShellTest, EngineMessageBoxKeys) {
  Shell* shell = MakeShell();
  Start(shell);
  // Esc does nothing in type 0, which has a single answer. In type 4 it answers 7, the same as
  // 'n', while in type 8 it answers 2 and 'n' still gives 7. Letters work in either case.
  struct Case {
    unsigned type;
    char key;
    int result;  // 0: the key does not answer
  } cases[] = {
      {0, '\r', 1}, {0, ' ', 1},  {0, 27, 0},  {1, 27, 2},  {1, '\r', 1}, {4, 'y', 6},  {4, 'Y', 6},
      {4, '\r', 6}, {4, 'n', 7},  {4, 27, 7},  {8, 27, 2},  {8, 'n', 7},  {8, '\r', 6}, {8, 'x', 0},
  };
  for (const Case& c : cases) {
    // Without a screen the host answers DoModal; the keys are tried after.
    host::Headless().QueueMessageBoxAnswer(99);
    kivMessageBox box(true, nullptr);
    box.DoModal("Caption", "Text", c.type, -1);
    ASSERT_EQ(box.GetResult(), 99);
    kivEvent event;
    event.m_nType = EVT_KEY_PRESS;
    event.m_cKey = c.key;
    box.HandleEvent(event);
    EXPECT_EQ(box.GetResult(), c.result ? c.result : 99) << c.type << " " << int(c.key);
  }
}

TEST_F(ShellTest, QuitRequestAsksAndLeavesThroughTheExitRoom) {
  Shell* shell = MakeShell();
  Start(shell);
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  RequestQuit();
  Frame();
  // After No, the frame must neither quit nor change the room. The box's text also shows the
  // product's name filled into the question.
  EXPECT_FALSE(shell->IsQuitting());
  EXPECT_EQ(shell->GetCurRoom(), ROOM_MAIN_NAVIGATION);
  ASSERT_EQ(host::Headless().ShownBoxes().size(), 1u);
  EXPECT_EQ(host::Headless().ShownBoxes()[0].text, "Quit Pellor Card Games now?");
  EXPECT_EQ(host::Headless().ShownBoxes()[0].caption, "Quitting");

  RequestQuit();  // answered Yes
  // Yes only requests the exit room. The shell is quitting once the next frame has carried out
  // that change, the same way as any other room change.
  EXPECT_FALSE(shell->IsQuitting());
  Frame();
  EXPECT_TRUE(shell->IsQuitting());
  EXPECT_EQ(shell->GetCurRoom(), ROOM_EXIT);
}

}  // namespace
