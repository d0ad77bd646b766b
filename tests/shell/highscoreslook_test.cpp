// A product's own board (Shell::GetHighScoresLook), as the casino answers
// it: the leader's row, bar and figure moved right, a missing file reported,
// the tag shown for every game that keeps high scores; and the table a game
// names read from its own place in the file.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/host.h"
#include "kivlib/kivrect.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/recordstream.h"
#include "playertesting.h"
#include "shell/highscoresdialog.h"
#include "shell/highscorestag.h"
#include "shell/rewardsdisplay.h"
#include "shell/room.h"

namespace {

using namespace playertest;

class LookShell : public PlayerShell {
 public:
  const HighScoresLook& GetHighScoresLook() override {
    static const HighScoresLook look = {30, 249, 393, true, false};
    return look;
  }
};

// Three tables; the tag is not the game's wish.
class LookGame : public Game {
 public:
  int32_t GetNumHighScoreTables() override { return 3; }
  bool ShowsHighScoreTag() override { return false; }
};

HighScoreEntry LookRow(const char* name, int32_t score) {
  HighScoreEntry row;
  std::snprintf(row.m_szName, sizeof row.m_szName, "%s", name);
  row.m_nScore = score;
  row.m_nKind = HIGH_SCORE_COMPUTER;
  row.m_nCharacter = 1;
  return row;
}

class HighScoresLookTest : public PlayerWorld {
 protected:
  Room* Enter() {
    auto* shell = MakeShell<LookShell>();
    game = new LookGame;
    game->highScoresFile = "hearts";
    shell->games = {game, new Game};
    Start(shell);
    shell->GoToRoom(0, false);
    Frame();
    Room* room = GetCurrentRoom();
    room->SetScript(new kivScript);
    return room;
  }
  // Three tables whose leaders are named after their table.
  void WriteTables() {
    RecordStream out;
    for (const char* leader : {"Table0", "Table1", "Table2"}) {
      HighScoreEntry rows[HIGH_SCORE_ROWS];
      for (int i = 0; i < HIGH_SCORE_ROWS; ++i) rows[i] = LookRow(i == 0 ? leader : "Nobody", 1000 - i);
      SyncHighScoreTable(out, rows);
    }
    std::filesystem::create_directories(std::filesystem::path(m_user) / "data");
    m_root.Write("user/data/hearts.hs", out.Bytes());
  }

  LookGame* game = nullptr;
};

TEST_F(HighScoresLookTest, AMissingFileIsReportedAndLeavesNoBoard) {
  Room* room = Enter();
  host::Headless().ClearRecords();
  EXPECT_FALSE(room->OpenHighScoresDialog(false, 5));
  EXPECT_EQ(g_poHighScoresDialog, nullptr);
  ASSERT_EQ(host::Headless().ShownBoxes().size(), 1u);
  EXPECT_EQ(host::Headless().ShownBoxes()[0].text, "SID_SHELL_HIGHSCORES_FILENOTFOUND");
  EXPECT_EQ(host::Headless().ShownBoxes()[0].caption, "SID_GENERIC_ERROR");
  // The board only reads: nothing was written.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(m_user) / "data" / "hearts.hs"));
}

TEST_F(HighScoresLookTest, TheBoardReadsTheGamesTableAtItsPlaceInTheProductsLayout) {
  Room* room = Enter();
  WriteTables();
  game->highScoreTable = 2;  // 1520 bytes a table: from byte 3040
  host::Headless().ClearRecords();
  ASSERT_TRUE(room->OpenHighScoresDialog(false, 5));
  HighScoresDialog* board = g_poHighScoresDialog;
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(host::Headless().ShownBoxes().empty());
  EXPECT_STREQ(board->GetRow(0).m_szName, "Table2");
  EXPECT_EQ(board->GetName(0)->GetX(), board->GetX() + 226);
  EXPECT_EQ(board->GetName(0)->GetWidth(), 249);
  EXPECT_EQ(board->GetLeaderFrame()->GetX(), board->GetX() + 103);
  EXPECT_EQ(board->GetLeaderFrame()->GetWidth(), 393);
  EXPECT_EQ(board->GetName(1)->GetX(), board->GetX() + 196);
  room->CloseHighScoresDialog();
}

TEST_F(HighScoresLookTest, TheTagShowsForAGameThatKeepsHighScores) {
  Room* room = Enter();
  WriteTables();
  ASSERT_TRUE(room->ShowHighScoresTag(true));
  ASSERT_NE(room->GetHighScoresTag(), nullptr);
  EXPECT_TRUE(room->GetHighScoresTag()->IsShown());
}

}  // namespace
