// A test table for the casino's shell dialogs: blackjack's descriptor with
// its own room, whose state is a small record, that saves and restores
// games and may lack game settings or impose its card back; the
// descriptor may give a legend and high scores. Blackjack itself has
// neither saved games, a legend nor high scores. And the started casino
// with the test table and a signed-in player, for the tests to share.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "casino/blackjack/room/blackjackroominterface.h"
#include "casino/casinoroom.h"
#include "casinotesting.h"
#include "kivlib/platform/recordstream.h"
#include "shell/legenddialog.h"

namespace casinotest {

// What the test table answers; the descriptor keeps it, each room reads it.
struct TableAnswers {
  bool noGameSettings = false;
  int32_t cardBackOverride = 0;
  bool gameOver = true;
  std::vector<LegendEntry> legend;  // ended by a 0 page when not empty
  std::string highScoresFile;       // none: no high scores
  int32_t highScoreTable = 0;
};

// The table's state: a round number, the pot and the cards on the felt.
struct TableRecord {
  int32_t round = 0;
  int32_t pot = 0;
  uint8_t cards[6] = {};
  void Sync(RecordStream& s) {
    s.Sync(round);
    s.Sync(pot);
    s.SyncBytes(cards, sizeof cards);
  }
};
constexpr int TABLE_RECORD_SIZE = 14;

class TestTableRoom : public CasinoRoom {
 public:
  explicit TestTableRoom(const TableAnswers& answers) : m_rAnswers(answers) {}
  bool CanSaveGame() override { return true; }
  bool CanRestoreGame() override { return true; }
  int GetGameNumber() override { return 0; }
  void SyncState(RecordStream& stream) override { record.Sync(stream); }
  bool IsGameOver() override { return m_rAnswers.gameOver; }
  bool HasNoGameSettings() override { return m_rAnswers.noGameSettings; }
  int32_t GetCardBackOverride() override { return m_rAnswers.cardBackOverride; }
  void Refresh() override { ++refreshes; }
  // Each new game's restart flag, in order.
  void NewGame(bool restart) override {
    newGames.push_back(restart);
    CasinoRoom::NewGame(restart);
  }

  TableRecord record;
  int refreshes = 0;
  std::vector<bool> newGames;

 private:
  const TableAnswers& m_rAnswers;
};

class TestTableGame : public BlackjackRoomInterface {
 public:
  kivRoom* CreateRoom() override { return new TestTableRoom(answers); }
  const char* GetShortName() override { return "table"; }
  const LegendEntry* GetLegend() override { return answers.legend.empty() ? nullptr : answers.legend.data(); }
  bool HasHighScores() override { return !answers.highScoresFile.empty(); }
  int32_t GetNumHighScoreTables() override { return 3; }
  int32_t GetHighScoreTable() override { return answers.highScoreTable; }
  const char* GetHighScoresFileName() override {
    return answers.highScoresFile.empty() ? nullptr : answers.highScoresFile.c_str();
  }

  TableAnswers answers;
};

// The casino with the test table at room 0 in place of blackjack, started,
// and Maud signed in with her profile saved as "user0.log".
class TestTableWorld : public CasinoWorld {
 protected:
  void SetUp() override {
    CasinoWorld::SetUp();
    shell = MakeCasino();
    game = new TestTableGame;
    shell->RegisterGame(game);
    Start(shell);
    CasinoPlayer* user = shell->GetCasinoPlayer(0);
    user->Init(0, PLAYER_PORTRAIT);
    std::snprintf(user->GetSettings().m_szName, sizeof user->GetSettings().m_szName, "%s", "Maud");
    user->SetProfilePath("user0.log");
    ASSERT_TRUE(user->Save());
  }

  CasinoShell* shell = nullptr;
  TestTableGame* game = nullptr;  // owned by the shell
};

}  // namespace casinotest
