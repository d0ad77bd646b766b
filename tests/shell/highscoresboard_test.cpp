// The high-score board, its tag and its attract mode with a test game that
// keeps high scores (no game of the program does): the score format, the
// recording rules and new-row marks, the pages, the attract mode's timing
// and its click, a damaged table and an unknown leader; and a picture of the
// board drawn from a fixture table.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "host/host.h"
#include "kivlib/kivevent.h"
#include "kivlib/kivrect.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/framebuffer.h"
#include "kivlib/platform/recordstream.h"
#include "kivlib/platform/window.h"
#include "playertesting.h"
#include "shell/character.h"
#include "shell/highscoresdialog.h"
#include "shell/highscorestag.h"
#include "shell/rewardsdisplay.h"
#include "shell/room.h"
#include "shell/roommenus.h"
#include "tools/common/pngwrite.h"

namespace {

using namespace playertest;

// The test game with the board's own answers as fields too.
class BoardGame : public Game {
 public:
  // The three overrides answer from fixed values or from the fields below, so a test can change
  // the game's answers after the room is open.
  bool ShowsHighScoreTag() override { return true; }
  bool HasHighScoresAttractMode() override { return runOnce; }
  // This one answer decides the fate of the click that ends the attract mode: with true the
  // mouse-down stays unclaimed and can go on to the game, with false it is claimed.
  bool ShowsHighScoreValues() override { return passesClick; }
  const char* GetHighScoresTitle() override { return "Test Hearts"; }
  bool runOnce = false;
  bool passesClick = true;
};

// The defaults make a computer player with character 1, a character the board can draw. A name too
// long for the field is cut and still ends in a null.
HighScoreEntry Row(const char* name, int32_t score, int32_t kind = HIGH_SCORE_COMPUTER, int32_t character = 1) {
  HighScoreEntry row;
  std::snprintf(row.m_szName, sizeof row.m_szName, "%s", name);
  row.m_nScore = score;
  row.m_nKind = kind;
  row.m_nCharacter = character;
  return row;
}

// Rows are written in the order given, without sorting, so callers list them from the highest
// score down. A short list is filled up with "Nobody" rows scoring 0, because the sync function
// works through a whole table; it also takes a non-const pointer, hence the copy.
std::string TableBytes(const std::vector<HighScoreEntry>& rows) {
  RecordStream out;
  std::vector<HighScoreEntry> copy = rows;
  copy.resize(HIGH_SCORE_ROWS, Row("Nobody", 0));
  SyncHighScoreTable(out, copy.data());
  return out.Bytes();
}

// EnterBoardGame comes first in a test: it creates the shell and the game that the other steps
// use. WriteTable follows, before anything reads the scores.
class HighScoresBoardTest : public PlayerWorld {
 protected:
  // A started shell in the test game's room (a game room with a script),
  // its table "data\hearts.hs".
  Room* EnterBoardGame() {
    m_poShell = MakeShell<PlayerShell>();
    game = new BoardGame;
    // The file name is set before the shell starts and the room opens, and it has to match the
    // path WriteTable uses.
    game->highScoresFile = "hearts";
    m_poShell->games = {game, new Game};
    Start(m_poShell);
    m_poShell->GoToRoom(0, false);
    Frame();
    Room* room = GetCurrentRoom();
    // The attract mode tests look at this script's child to see whether the mode has gone.
    room->SetScript(new kivScript);
    return room;
  }

  // The same rows go in twice, one table behind the other, since the file holds more than one
  // table.
  void WriteTable(const std::vector<HighScoreEntry>& rows) {
    std::filesystem::create_directories(std::filesystem::path(m_user) / "data");
    m_root.Write("user/data/hearts.hs", TableBytes(rows) + TableBytes(rows));
  }

  // Hands a mouse-down straight to the current room and returns whether something claimed it. An
  // unclaimed event is one the game may still use.
  bool MouseDownClaimed() {
    kivEvent event;
    event.m_nType = EVT_MOUSE_DOWN;
    event.m_nX = 400;
    event.m_nY = 300;
    GetCurrentRoom()->HandleEvent(event);
    return event.m_bClaimed;
  }

  PlayerShell* m_poShell = nullptr;
  BoardGame* game = nullptr;
};

// The separator goes in front of the last three digits and nowhere else, so 1234567 reads 1234,567
// and not 1,234,567.
TEST(HighScoresFormat, TheScoreGetsOneThousandsSeparatorAtMost) {
  Game game;
  const struct {
    int32_t score;
    const char* text;
  } kCases[] = {{999, "999"}, {1000, "1,000"}, {1234567, "1234,567"}, {-5, "-5"}, {0, "0"}};
  for (const auto& c : kCases) {
    char text[32] = "";
    EXPECT_TRUE(game.FormatScore(c.score, text, sizeof text));
    EXPECT_STREQ(text, c.text) << c.score;
  }
}

// Seats are recorded in order, and a score goes above the first row it equals or beats. Seat 0's
// 100 ties with the last row and gets 9; seat 1's 1000 then takes row 0 and pushes that row out of
// the table, which turns seat 0's mark into -1.
TEST_F(HighScoresBoardTest, RecordingMovesTheMarksAndStopsAtANegativeScore) {
  EnterBoardGame();
  std::vector<HighScoreEntry> rows;
  for (int i = 0; i < HIGH_SCORE_ROWS; ++i) rows.push_back(Row("Old", 1000 - 100 * i));
  WriteTable(rows);
  for (int seat = 0; seat < 4; ++seat) SeatPerson(m_poShell, seat, seat == 0 ? "Ann" : seat == 1 ? "Bob" : "Cy");

  // An equal score takes the lead; a later seat's better row moves the
  // earlier seat's mark down.
  game->seatScores = {100, 1000};
  m_poShell->RecordHighScores();
  EXPECT_EQ(m_poShell->m_aLastHighScoreRows[1], 0);
  EXPECT_EQ(m_poShell->m_aLastHighScoreRows[0], -1);  // was 9, pushed past the end
  HighScoreEntry read[HIGH_SCORE_ROWS];
  ASSERT_TRUE(m_poShell->ReadHighScores(read, HIGH_SCORE_ROWS));
  EXPECT_STREQ(read[0].m_szName, "Bob");
  EXPECT_STREQ(read[1].m_szName, "Old");

  // The table now runs 1000, 1000, 900, 800 and down. 850 lands on row 3, then 900 goes above the
  // equal 900 on row 2 and moves the 850 to row 4.
  game->seatScores = {850, 900};
  m_poShell->RecordHighScores();
  EXPECT_EQ(m_poShell->m_aLastHighScoreRows[1], 2);  // a tie goes above
  EXPECT_EQ(m_poShell->m_aLastHighScoreRows[0], 4);  // 3, moved down by Bob's row

  // A negative score ends the seats: the next seat is not recorded and its
  // mark keeps its value.
  m_poShell->m_aLastHighScoreRows[2] = 7;
  // Had seat 2 been reached, its 5000 would have taken row 0 and replaced the mark of 7.
  game->seatScores = {-1, 5000, 5000};
  m_poShell->RecordHighScores();
  ASSERT_TRUE(m_poShell->ReadHighScores(read, HIGH_SCORE_ROWS));
  EXPECT_STREQ(read[0].m_szName, "Bob");
  EXPECT_EQ(m_poShell->m_aLastHighScoreRows[2], 7);
}

// No table file is written here, so the read falls back to the defaults, whose best score is 1000.
// The debug text must hold no message from the high-score code, as a negative number is an
// accepted value.
TEST_F(HighScoresBoardTest, ATableNumberBelowZeroMeansTheFirst) {
  EnterBoardGame();
  game->highScoreTable = -1;
  HighScoreEntry rows[HIGH_SCORE_ROWS];
  ASSERT_TRUE(m_poShell->ReadHighScores(rows, HIGH_SCORE_ROWS));
  EXPECT_EQ(rows[0].m_nScore, 1000);  // the first table's defaults
  EXPECT_EQ(shelltest::DebugText().find("highscores.cpp"), std::string::npos);
}

TEST_F(HighScoresBoardTest, TheMenuBoardShowsEveryPageAndTheNewRowsStandOut) {
  Room* room = EnterBoardGame();
  std::vector<HighScoreEntry> rows;
  for (int i = 0; i < HIGH_SCORE_ROWS; ++i) rows.push_back(Row(i == 0 ? "Chloe" : "Rowan", 5000 - 100 * i));
  WriteTable(rows);
  // The marks are set by hand in place of a recorded game: seat 0 has the leader's row and seat 1
  // row 4.
  m_poShell->m_aLastHighScoreRows[0] = 0;
  m_poShell->m_aLastHighScoreRows[1] = 4;
  ASSERT_TRUE(room->OpenHighScoresDialog(false, 5));
  HighScoresDialog* board = g_poHighScoresDialog;
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->IsShown());
  EXPECT_EQ(board->GetX() + board->GetWidth() / 2, 400);  // centred
  EXPECT_STREQ(board->GetTitle()->GetText(), "Test Hearts");
  EXPECT_STREQ(board->GetName(0)->GetText(), "Chloe");
  EXPECT_STREQ(board->GetScore(0)->GetText(), "5,000");
  EXPECT_STREQ(board->GetScore(9)->GetText(), "4,100");
  EXPECT_STREQ(board->GetRank(9)->GetText(), "10");
  // The leader's row has no rank text, so code that walks the ranks has to start at row 1.
  EXPECT_EQ(board->GetRank(0), nullptr);
  for (int row = 1; row < HIGH_SCORE_ROWS; ++row) EXPECT_TRUE(board->GetName(row)->IsShown()) << row;
  // A new leader gets font 155, a new row further down 154 for both name and rank, and an ordinary
  // row 151.
  EXPECT_EQ(board->GetName(0)->GetFont(), 155);
  EXPECT_EQ(board->GetName(4)->GetFont(), 154);
  EXPECT_EQ(board->GetRank(4)->GetFont(), 154);
  EXPECT_EQ(board->GetName(3)->GetFont(), 151);
  ASSERT_NE(board->GetLeader(), nullptr);  // character 1 is one of ours
  EXPECT_FALSE(board->GetLeader()->GetCharacter()->IsHidden());

  // A click ends it and never reaches the game.
  EXPECT_TRUE(MouseDownClaimed());
  EXPECT_EQ(g_poHighScoresDialog, nullptr);
}

TEST_F(HighScoresBoardTest, AnUnknownLeaderShowsWithoutAFigure) {
  Room* room = EnterBoardGame();
  // The first leader has a known character but an unknown kind, 7; the second has a known kind but
  // no such character. Either one alone must be enough to leave the figure out while name and
  // score still show.
  for (const HighScoreEntry& leader : {Row("Mystery", 900, 7, 1), Row("Stranger", 900, HIGH_SCORE_COMPUTER, 9999)}) {
    WriteTable({leader, Row("Next", 800)});
    ASSERT_TRUE(room->OpenHighScoresDialog(false, 5)) << leader.m_szName;
    EXPECT_EQ(g_poHighScoresDialog->GetLeader(), nullptr) << leader.m_szName;
    EXPECT_STREQ(g_poHighScoresDialog->GetName(0)->GetText(), leader.m_szName);
    EXPECT_TRUE(g_poHighScoresDialog->GetScore(0)->IsShown());
    room->CloseHighScoresDialog();
  }
}

TEST_F(HighScoresBoardTest, AShortTableEndsTheBoardAndIsLeftAsItIs) {
  Room* room = EnterBoardGame();
  // The tag takes its leader from the default tables here, before the file is cut, so the checks
  // below can tell that it keeps its old values.
  ASSERT_TRUE(room->ShowHighScoresTag(true));  // writes the default tables
  HighScoresTag* tag = room->GetHighScoresTag();
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->GetLeaderScore(), 1000);
  const std::string leader = tag->GetLeaderName();
  const std::string shortFile = m_root.Read("user/data/hearts.hs").substr(0, 1000);
  m_root.Write("user/data/hearts.hs", shortFile);
  // Opening must fail without replacing the damaged file by fresh defaults, which would wipe out
  // what is left of the player's scores.
  EXPECT_FALSE(room->OpenHighScoresDialog(false, 5));
  EXPECT_EQ(g_poHighScoresDialog, nullptr);
  EXPECT_EQ(m_root.Read("user/data/hearts.hs"), shortFile);
  EXPECT_EQ(tag->GetLeaderScore(), 1000);
  EXPECT_EQ(tag->GetLeaderName(), leader);
  // The command from the menu leaves nothing behind either.
  room->MenuCommand(COMMAND_HIGH_SCORES, MENU_PLAYER_IN_GAME);
  EXPECT_EQ(g_poHighScoresDialog, nullptr);
}

TEST_F(HighScoresBoardTest, TheTagNamesTheLeaderAndItsScore) {
  Room* room = EnterBoardGame();
  WriteTable({Row("Chloe", 12500)});
  ASSERT_TRUE(room->ShowHighScoresTag(false));
  HighScoresTag* tag = room->GetHighScoresTag();
  EXPECT_TRUE(tag->IsShown());
  EXPECT_EQ(tag->GetX(), 500);
  EXPECT_EQ(tag->GetY(), 582);
  EXPECT_EQ(tag->GetFont(), 143);
  // "12,500" has six characters, so finding it first at the length less 6 means the text ends with
  // the score.
  EXPECT_EQ(std::string(tag->GetText()).find("12,500"), std::string(tag->GetText()).size() - 6);
}

TEST_F(HighScoresBoardTest, TheAttractModePagesTheBoardOnItsTimes) {
  Room* room = EnterBoardGame();
  WriteTable({Row("Chloe", 5000), Row("Rowan", 4000)});
  room->SetHighScoresAttractMode(true, 30);
  std::vector<int> opened, fullBoard, closed;
  bool wasOpen = false, wasFull = false;
  // Two showings and the pause between them take 870 + 300 + 870 = 2040 ticks. The frame limit
  // ends the loop if the board fails to close.
  for (int frame = 0; frame < 2400 && closed.size() < 2; ++frame) {
    Frame();
    const bool open = g_poHighScoresDialog != nullptr;
    // The last row's name stands for the full board, as it stays hidden on the earlier pages.
    const bool full = open && g_poHighScoresDialog->GetName(9)->IsShown();
    const int now = KIVshell->GetGameTicks();
    if (open && !wasOpen) opened.push_back(now);
    if (full && !wasFull) fullBoard.push_back(now);
    if (!open && wasOpen) closed.push_back(now);
    wasOpen = open;
    wasFull = full;
  }
  ASSERT_EQ(closed.size(), 2u);
  ASSERT_GE(opened.size(), 2u);
  EXPECT_NEAR(closed[0] - opened[0], 870, 2);
  // The full board stays for the last 690 of the 870 ticks, so it appears about 180 ticks after
  // opening. States are sampled once a frame, hence the tolerance of 2.
  EXPECT_NEAR(closed[0] - fullBoard[0], 690, 2);
  EXPECT_NEAR(opened[1] - closed[0], 300, 2);  // it repeats
  EXPECT_TRUE(room->IsAttractMode());
}

TEST_F(HighScoresBoardTest, TheFirstClickEndsTheAttractModeAndReachesTheGameOnlyWhenItMay) {
  for (const bool passes : {true, false}) {
    Room* room = EnterBoardGame();
    game->passesClick = passes;
    WriteTable({Row("Chloe", 5000)});
    room->SetHighScoresAttractMode(true, 1);
    Frames(10);
    ASSERT_NE(g_poHighScoresDialog, nullptr);
    EXPECT_EQ(MouseDownClaimed(), !passes);
    EXPECT_EQ(g_poHighScoresDialog, nullptr);
    EXPECT_FALSE(room->IsAttractMode());
    EXPECT_EQ(room->GetScript()->GetChild(), nullptr);
    // The next pass builds a new shell and game, so this one has to go first.
    DeleteShell();
  }
}

TEST_F(HighScoresBoardTest, ARunOnceAttractModeEndsAfterOnePass) {
  Room* room = EnterBoardGame();
  game->runOnce = true;
  WriteTable({Row("Chloe", 5000)});
  room->SetHighScoresAttractMode(true, 1);
  Frames(1000);
  // A closed board alone would not prove the end, since a repeating mode also closes it between
  // showings; the mode flag and the script's child settle it.
  EXPECT_EQ(g_poHighScoresDialog, nullptr);
  EXPECT_FALSE(room->IsAttractMode());
  EXPECT_EQ(room->GetScript()->GetChild(), nullptr);
}

// The board as a player sees it, with our own pictures and fonts, written
// to the test output for a look.
class HighScoresPictureTest : public HighScoresBoardTest {
 protected:
  // The window flag and the archives are set before the test body starts the shell.
  void SetUp() override {
    PlayerWorld::SetUp();
    m_bRealWindow = true;
    UseProgramArchives();
  }
};

TEST_F(HighScoresPictureTest, TheBoardIsDrawnFromAFixtureTable) {
  Room* room = EnterBoardGame();
  std::vector<HighScoreEntry> rows = {Row("Chloe", 12840, HIGH_SCORE_COMPUTER, 13)};
  const char* names[] = {"Rowan", "Elayne", "Harley", "Mira", "Jonas", "Hedda", "Quinn", "Marvin", "Dora"};
  // The scores fall from 11000 to 3800, below the leader's 12840, which keeps the table in order.
  for (int i = 0; i < 9; ++i) rows.push_back(Row(names[i], 11000 - 900 * i, HIGH_SCORE_COMPUTER, i + 1));
  WriteTable(rows);
  m_poShell->m_aLastHighScoreRows[0] = 3;
  ASSERT_TRUE(room->OpenHighScoresDialog(false, 5));
  // The frames let the board be drawn before its pixels are read.
  Frames(2);
  FrameBuffer* buffer = gApp->m_poWindow ? gApp->m_poWindow->GetFrameBuffer() : nullptr;
  ASSERT_NE(buffer, nullptr);
  const std::filesystem::path out = std::filesystem::path(PELLOR_BIN_DIR) / ".." / "test-output";
  std::filesystem::create_directories(out);
  EXPECT_TRUE(WriteFrameBufferPng(*buffer, (out / "highscores-board.png").string()));
  // The board's blue plate, not the table, is under the rows.
  HighScoresDialog* board = g_poHighScoresDialog;
  const uint32_t under = host::Headless().PresentedPixel(board->GetX() + 40, board->GetY() + 390);
  // The low byte is blue and the byte at bit 16 is red; blue must lead by more than 40, so a blue
  // of 120 passes with a red of 79 at most.
  EXPECT_GT(under & 0xFF, ((under >> 16) & 0xFF) + 40) << std::hex << under;
}

}  // namespace
