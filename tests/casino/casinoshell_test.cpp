// Pellor Casino's shell, headless: its command line, string tables, rooms,
// lists, seats, music restart and quit question.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "casino/blackjacksetuproom.h"
#include "casino/casinoshell.h"
#include "casinoShell/commandline.h"
#include "host/host.h"
#include "kivlib/platform/resourcemanager.h"
#include "kivlib/platform/services.h"
#include "shell/character.h"
#include "shell/gamesettings.h"
#include "shell/highscores.h"
#include "shell/player.h"
#include "shell/room.h"
#include "shell/syncviewer.h"
#include "tests/casino/casinotesting.h"

namespace {

using casinotest::CasinoWorld;

// The switches as Pellor Card Games passes them, and the ways they can be
// malformed: each read from its own argument, strictly.
struct SwitchCase {
  std::vector<std::string> arguments;
  int noise;  // -1: not given
  int music;
  bool hasVolume;
  int volume;
};

TEST(CasinoSwitches, EachIsReadFromItsOwnArgumentStrictly) {
  const SwitchCase cases[] = {
      {{"pellor-casino", "-useBGNoise=1", "-useBGMusic=1", "-BGMusicVolume=7"}, 1, 1, true, 7},
      {{"pellor-casino", "-useBGNoise=2", "-useBGMusic=0"}, 0, 0, false, 0},
      // A switch without its own "=" borrows nothing from the next one.
      {{"pellor-casino", "-useBGMusic", "-BGMusicVolume=1"}, -1, -1, true, 1},
      {{"pellor-casino", "-BGMusicVolume=-3"}, -1, -1, true, -3},
      {{"pellor-casino", "-BGMusicVolume=75"}, -1, -1, true, 75},
      {{"pellor-casino", "-BGMusicVolume=7x", "-useBGNoise=", "-useBGMusic=99999999999"}, -1, -1, false, 0},
      {{"pellor-casino", "x-useBGNoise=1", "-useBGNoise =1", "-usebgnoise=1"}, -1, -1, false, 0},
      // The program's own name is no switch.
      {{"-useBGNoise=1"}, -1, -1, false, 0},
  };
  for (const SwitchCase& c : cases) {
    const CasinoSwitches read = ReadCasinoSwitches(c.arguments);
    const std::string line = testing::PrintToString(c.arguments);
    EXPECT_EQ(read.hasNoise ? (read.noise ? 1 : 0) : -1, c.noise) << line;
    EXPECT_EQ(read.hasMusic ? (read.music ? 1 : 0) : -1, c.music) << line;
    EXPECT_EQ(read.hasVolume, c.hasVolume) << line;
    if (c.hasVolume) {
      EXPECT_EQ(read.volume, c.volume) << line;
    }
  }
}

// The line Pellor Card Games builds for its player (its 0 to 10 volume
// passed as it is), split into arguments as the system starts the casino.
TEST(CasinoSwitches, TheCardGamesLineReadsAsGiven) {
  std::vector<std::string> arguments{"pellor-casino"};
  for (const std::string& argument : host::SplitCommandLine("-useBGNoise=1 -useBGMusic=0 -BGMusicVolume=7 "))
    arguments.push_back(argument);
  const CasinoSwitches read = ReadCasinoSwitches(arguments);
  EXPECT_TRUE(read.hasNoise && read.noise);
  EXPECT_TRUE(read.hasMusic && !read.music);
  EXPECT_TRUE(read.hasVolume);
  EXPECT_EQ(read.volume, 7);
}

TEST_F(CasinoWorld, TheSwitchesAreTheUsersSettingsFromTheStart) {
  CasinoShell* shell = MakeCasino({"pellor-casino", "-useBGNoise=1", "-useBGMusic=0", "-BGMusicVolume=7"});
  shell->Init();
  const GameSettings& settings = shell->GetUser()->GetSettings();
  EXPECT_EQ(settings.m_bBackgroundNoise, 1);
  EXPECT_EQ(settings.m_bMusicOn, 0);
  EXPECT_EQ(settings.m_nMusicVolume, 7);
  // A game block made again (a profile's reset) brings them back.
  shell->GetUser()->GetSettings().m_nMusicVolume = 3;
  shell->GetUser()->ResetGameSettings(0);
  EXPECT_EQ(shell->GetUser()->GetSettings().m_nMusicVolume, 7);
}

TEST_F(CasinoWorld, WithoutSwitchesTheDefaultsStand) {
  CasinoShell* shell = MakeCasino({"pellor-casino", "-BGMusicVolume=oops"});
  shell->Init();
  EXPECT_EQ(shell->GetUser()->GetSettings().m_nMusicVolume, 5);
  EXPECT_EQ(shell->GetUser()->GetSettings().m_bMusicOn, 1);
}

TEST_F(CasinoWorld, TheRewardsTableIsNotLoadedAndThreeIdsAreWordedTheCasinosWay) {
  CasinoShell* shell = MakeCasino();
  EXPECT_STREQ(shell->GetString("SID_T_REWARDS_ONLY"), "SID_T_REWARDS_ONLY");
  EXPECT_STREQ(shell->GetString("SID_SHELL_OPENSEAT"), "Empty Chair");
  EXPECT_STREQ(shell->GetString("SID_SHELL_MENU_MAINSCREEN"), "Casino Floor");
  EXPECT_STREQ(shell->GetString("SID_SHELL_QUITTING"), "Quitting");
  EXPECT_STREQ(shell->GetArchiveName(), "Pellor Casino.pod");
  EXPECT_STREQ(shell->GetIniFileName(), "Casino.ini");
}

// The reports that a room number made no room, taken from the log (the
// rooms' menus look up texts the test's small tables lack).
int RoomAsserts() {
  const std::string& text = host::Headless().DebugText();
  int count = 0;
  for (size_t at = text.find("Assert: room\t"); at != std::string::npos; at = text.find("Assert: room\t", at + 1))
    ++count;
  host::Headless().ClearRecords();
  return count;
}

TEST_F(CasinoWorld, ItStartsInTheSetupRoomAndMakesItsOwnRooms) {
  CasinoShell* shell = MakeCasino();
  Start(shell);
  EXPECT_EQ(shell->GetCurRoom(), ROOM_CASINO_SETUP);
  EXPECT_NE(dynamic_cast<BlackJackSetupRoom*>(g_poCurRoom), nullptr);
  // The table, through blackjack's descriptor.
  m_oDriver.EnterRoom(0, 1);
  EXPECT_EQ(shell->GetCurRoom(), 0);
  EXPECT_NE(dynamic_cast<Room*>(g_poCurRoom), nullptr);
  EXPECT_EQ(shell->GetGameId(-1), BLACKJACK_GAME_ID);
  m_oDriver.EnterRoom(ROOM_SYNC_VIEWER, 1);
  EXPECT_NE(dynamic_cast<SyncViewerRoom*>(g_poCurRoom), nullptr);
  EXPECT_EQ(RoomAsserts(), 0);
  // The card games' main screen, intro and credits are no rooms here, and
  // neither is a number nobody makes: the assertion "room", then the setup
  // room.
  for (int room : {ROOM_MAIN_NAVIGATION, ROOM_INTRO_MOVIE, ROOM_CREDITS, 4242}) {
    m_oDriver.EnterRoom(room, 1);
    EXPECT_EQ(g_poCurRoom, nullptr) << room;
    EXPECT_EQ(RoomAsserts(), 1) << room;
    Frame();
    EXPECT_EQ(shell->GetCurRoom(), ROOM_CASINO_SETUP) << room;
  }
  // The exit makes no room and ends the program.
  m_oDriver.EnterRoom(ROOM_EXIT, 1);
  EXPECT_TRUE(shell->IsQuitting());
  EXPECT_EQ(RoomAsserts(), 0);
}

TEST_F(CasinoWorld, ListsAnswerFromTheCasinosTables) {
  CasinoShell* shell = MakeCasino();
  shell->Init();
  TakeReportedAsserts();
  EXPECT_EQ(shell->GetNumCardBacks(), 64);
  EXPECT_EQ(shell->GetCardBackId(31), 3150671);
  EXPECT_EQ(shell->GetCardBackId(32), 3150740);
  EXPECT_STREQ(shell->GetCardBackName(3150659), "Pellor Blue");
  EXPECT_STREQ(shell->GetCardBackName(3150771), "Umbrellas (Poker)");
  EXPECT_EQ(shell->GetCardBackIndex(3150771), 63);
  EXPECT_EQ(TakeReportedAsserts(), 0);
  // An id between the two runs: the assertion and the default back's index.
  EXPECT_EQ(shell->GetCardBackIndex(3150700), shell->GetCardBackIndex(shell->GetDefaultCardBack()));
  EXPECT_EQ(TakeReportedAsserts(), 1);
  EXPECT_EQ(shell->GetCardBackName(3150700), nullptr);
  EXPECT_EQ(TakeReportedAsserts(), 1);
  // Card fronts, backgrounds and the character commands.
  EXPECT_EQ(shell->GetBigCardFrontIndex(3150152), 3);
  EXPECT_STREQ(shell->GetBigCardFrontName(3150152), "Poker");
  EXPECT_EQ(shell->GetBigCardFrontIndex(3150141), shell->GetBigCardFrontIndex(shell->GetDefaultCardFront()));
  EXPECT_EQ(TakeReportedAsserts(), 1);
  EXPECT_EQ(shell->GetNumBackgrounds(), 27);
  EXPECT_EQ(shell->GetBackgroundId(26), 2300026);
  EXPECT_EQ(shell->GetBackgroundThumbnail(2300000), 2300500);
  EXPECT_STREQ(shell->GetBackgroundName(2300000), "Beach");
  EXPECT_EQ(shell->GetCharacterMenuCommand(0), 100076);
  EXPECT_EQ(shell->GetCharacterMenuCommand(32), 100108);
  EXPECT_EQ(shell->GetCharacterMenuCommand(33), -1);
  EXPECT_EQ(shell->GetCharacterForMenuCommand(100108), 32);
  EXPECT_EQ(shell->GetCharacterId(10), 33);
  EXPECT_EQ(shell->GetCharacterId(20), -1);
  EXPECT_EQ(TakeReportedAsserts(), 1);
  // Of the shared shell's songs the casino names 21: not the last two.
  EXPECT_EQ(shell->GetSongName(2405590), nullptr);
  EXPECT_EQ(TakeReportedAsserts(), 1);
  EXPECT_EQ(shell->GetSongIndex(CASINO_SONG), 0);
  EXPECT_EQ(TakeReportedAsserts(), 0);
}

TEST_F(CasinoWorld, NewHighScoreTablesTakeTheCasinosNames) {
  CasinoShell* shell = MakeCasino();
  shell->Init();
  ASSERT_EQ(shell->GetNumDefaultHighScoreNames(), 46);
  const HighScoreEntry gambler = shell->MakeDefaultHighScoreEntry(45);
  EXPECT_EQ(gambler.m_nKind, HIGH_SCORE_COMPUTER);
  EXPECT_EQ(gambler.m_nCharacter, 28);
  const HighScoreEntry person = shell->MakeDefaultHighScoreEntry(0);
  EXPECT_EQ(person.m_nKind, HIGH_SCORE_PORTRAIT);
  EXPECT_EQ(person.m_aPortrait[0], 1012027);
  EXPECT_STRNE(person.m_szName, "");
}

TEST(CasinoRandom, ANegativeLimitGivesNothing) {
  host::Headless().ClearRecords();
  EXPECT_EQ(RandomNumber(-5), 0);
  EXPECT_NE(host::Headless().DebugText().find("limit >= 0"), std::string::npos);
  host::Headless().ClearRecords();
}

// A room whose turn is the test's.
class TurnRoom : public Room {
 public:
  Character* GetTurnCharacter() override { return turn; }
  Character* turn = nullptr;
};

TEST_F(CasinoWorld, OnAComputersTurnNoPersonIsActive) {
  CasinoShell* shell = MakeCasino();
  Start(shell);
  // Two people (the first speaks with a face of talking pieces) and a
  // computer gambler.
  m_root.Write("user/faces/anna.fac", std::string(76, '\0'));
  Player* anna = shell->GetPlayer(0);
  anna->GetSettings().m_nPlayerType = PLAYER_FACE;
  std::snprintf(anna->GetSettings().m_szFaceFile, sizeof anna->GetSettings().m_szFaceFile, "anna.fac");
  shell->GetPlayer(1)->GetSettings().m_nPlayerType = PLAYER_PORTRAIT;
  for (int seat = 0; seat < 2; ++seat) shell->GetPlayer(seat)->CreateCharacter(-1, nullptr, false, false, false);
  shell->GetPlayer(2)->CreateCharacter(19, nullptr, false, false, false);
  TurnRoom room;
  kivRoom* saved = g_poCurRoom;
  g_poCurRoom = &room;
  room.turn = shell->GetPlayer(2)->GetCharacter();
  EXPECT_EQ(shell->GetActiveHumanSeat(), -1);
  room.turn = shell->GetPlayer(1)->GetCharacter();
  EXPECT_EQ(shell->GetActiveHumanSeat(), 1);
  room.turn = nullptr;
  EXPECT_EQ(shell->GetActiveHumanSeat(), 0);
  // With one person seated the turn does not matter.
  shell->GetPlayer(1)->Init(1, PLAYER_EMPTY);
  room.turn = shell->GetPlayer(2)->GetCharacter();
  EXPECT_EQ(shell->GetActiveHumanSeat(), 0);
  g_poCurRoom = saved;
}

// The gamblers' figures come from the casino's own archive: seating one
// looks for no pack of its own, so nothing is reported missing, although
// the start lists a pack name for every character.
std::vector<std::string> g_reportedFiles;

TEST_F(CasinoWorld, SeatingAGamblerLooksForNoPackOfItsOwn) {
  CasinoShell* shell = MakeCasino();
  shell->AddCharacterArchives();
  gApp->OpenArchives();
  Start(shell);
  g_reportedFiles.clear();
  ClearMissingDataReports();
  SetMissingDataHandler([](const char* name) { g_reportedFiles.emplace_back(name); });
  host::Headless().ClearRecords();
  for (int seat = 1; seat < 4; ++seat) {
    Player* player = shell->GetPlayer(seat);
    player->Init(seat, PLAYER_COMPUTER);
    player->SetCharacter(shell->GetCharacterId(seat));
    player->CreateCharacter(player->GetCharacterNumber(), nullptr, false, false, false);
  }
  SetMissingDataHandler(nullptr);
  EXPECT_TRUE(g_reportedFiles.empty()) << testing::PrintToString(g_reportedFiles);
  EXPECT_EQ(host::Headless().DebugText().find("missing or damaged data file"), std::string::npos);
}

TEST_F(CasinoWorld, TwoSeatsOfOneNameKeepTheFirst) {
  CasinoShell* shell = MakeCasino();
  Start(shell);
  for (int seat : {0, 2}) {
    Player* player = shell->GetPlayer(seat);
    player->GetSettings().m_nPlayerType = PLAYER_PORTRAIT;
    std::snprintf(player->GetSettings().m_szName, sizeof player->GetSettings().m_szName, "Maud");
  }
  EXPECT_EQ(shell->CountSeatsWithName(2), 2);
  EXPECT_EQ(shell->CountSeatsWithName(7), 0);
  shell->StorePlayers();
  EXPECT_TRUE(shell->GetPlayer(0)->IsHuman());
  EXPECT_STREQ(shell->GetPlayer(0)->GetName(), "Maud");
  for (int seat = 1; seat < shell->GetNumSeats(); ++seat) EXPECT_TRUE(shell->GetPlayer(seat)->IsEmpty()) << seat;
}

// The times the room's music was started again from its beginning: the
// debug log says so.
int MusicRestarts() {
  const std::string& text = host::Headless().DebugText();
  const std::string line = ">>> restarting the room's music";
  int count = 0;
  for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++count;
  return count;
}

TEST_F(CasinoWorld, TheMusicStartsAgainAfterMoreThanThreeMinutes) {
  host::Headless().SetCalendarSeconds(1800000000);
  CasinoShell* shell = MakeCasino();
  Start(shell);
  EXPECT_EQ(MusicRestarts(), 1);
  host::Headless().ClearRecords();
  host::Headless().AdvanceCalendarSeconds(CasinoShell::MUSIC_RESTART_SECONDS);
  Frame();
  EXPECT_EQ(MusicRestarts(), 0);
  host::Headless().AdvanceCalendarSeconds(1);
  Frame();
  EXPECT_EQ(MusicRestarts(), 1);
  Frame();
  EXPECT_EQ(MusicRestarts(), 1);
  // A clock put back starts it again at once.
  host::Headless().AdvanceCalendarSeconds(-10);
  Frame();
  EXPECT_EQ(MusicRestarts(), 2);
}

TEST(CasinoMusic, TheVolumeSettingBecomesAGainWithinRange) {
  EXPECT_FLOAT_EQ(CasinoShell::SongVolume(7), 0.7f);
  EXPECT_FLOAT_EQ(CasinoShell::SongVolume(10), 1.0f);
  // Pellor Card Games passes its setting unchanged; nothing beyond full.
  EXPECT_FLOAT_EQ(CasinoShell::SongVolume(75), 1.0f);
  EXPECT_FLOAT_EQ(CasinoShell::SongVolume(-3), 0.0f);
}

TEST_F(CasinoWorld, QuittingAsksOutsideAGameAndEndsThroughTheExit) {
  CasinoShell* shell = MakeCasino();
  Start(shell);
  host::Headless().QueueMessageBoxAnswer(host::IDR_NO);
  EXPECT_FALSE(shell->Quit(false));
  EXPECT_FALSE(shell->IsQuitting());
  host::Headless().QueueMessageBoxAnswer(host::IDR_YES);
  EXPECT_TRUE(shell->Quit(false));
  EXPECT_EQ(shell->GetNextRoom(), ROOM_EXIT);
  Frame();
  EXPECT_TRUE(shell->IsQuitting());
}

TEST_F(CasinoWorld, QuittingDuringAHandNamesTheGame) {
  CasinoShell* shell = MakeCasino();
  Start(shell);
  m_oDriver.EnterRoom(0, 1);
  casinotest::HoldAHandOnTheTable();
  host::Headless().ClearRecords();
  host::Headless().QueueMessageBoxAnswer(host::IDR_YES);
  EXPECT_TRUE(shell->Quit(false));
  ASSERT_FALSE(host::Headless().ShownBoxes().empty());
  EXPECT_EQ(host::Headless().ShownBoxes().back().text, "A hand of Blackjack is on the table.");
  EXPECT_TRUE(shell->Quit(true));
  EXPECT_TRUE(shell->IsQuitting());
}

}  // namespace
