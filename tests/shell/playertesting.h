// Shared by the player, seat, reward and speech tests: a shell whose rewards
// can be switched on, games whose player counts, block sizes, triggers and
// high scores are fields, and a started shell with its seats.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "shell/rewardtrigger.h"
#include "shell/gamesettings.h"
#include "shell/player.h"
#include "tests/shell/shelltesting.h"

namespace playertest {

// A game whose answers are fields.
class Game : public shelltest::FakeGame {
 public:
  int32_t GetSizeOfGameSettings() override { return blockSize; }
  // The defaults are a recognisable pattern: the fill byte everywhere.
  void SetDefaultOptions(GameSettingsBlock* block) override {
    std::memset(GameSettingsBlockBytes(block), defaultFill, static_cast<size_t>(blockSize));
  }
  void GetPlayerCounts(PlayerCounts& out, int) override {
    int32_t current = out.current;
    out = counts;
    out.current = current;
  }
  int32_t GetDefaultNumPlayers() override { return 4; }

  // Reward triggers 1 to ranks.size().
  bool GetRewardTrigger(int triggerId, RewardTrigger& out) override {
    if (triggerId < firstTrigger || triggerId >= firstTrigger + static_cast<int>(ranks.size())) return false;
    out.id = triggerId;
    out.nameSid = "SID_T_REWARD_NAME";
    out.descriptionSid = "SID_T_REWARD_TEXT";
    out.rank = ranks[static_cast<size_t>(triggerId - firstTrigger)];
    return true;
  }
  int32_t GetNumRewardTriggers() override { return static_cast<int32_t>(ranks.size()); }
  int32_t GetRewardValue(int triggerId) override {
    RewardTrigger trigger;
    return GetRewardTrigger(triggerId, trigger) ? trigger.rank * skillPercent / 100 : 0;
  }
  int32_t GetRewardDivisor(int) override { return ownDivisor; }

  // High scores.
  bool HasHighScores() override { return !highScoresFile.empty(); }
  int32_t GetNumHighScoreTables() override { return 2; }
  int32_t GetDefaultHighScore(int table, int row) override { return (table + 1) * 1000 - 100 * row; }
  int32_t GetHighScoreTable() override { return highScoreTable; }
  const char* GetHighScoresFileName() override { return highScoresFile.empty() ? nullptr : highScoresFile.c_str(); }
  int32_t GetSeatScore(int seat) override {
    return seat < static_cast<int>(seatScores.size()) ? seatScores[static_cast<size_t>(seat)] : -1;
  }

  int32_t blockSize = 32;
  uint8_t defaultFill = 0xD0;
  PlayerCounts counts{4, 2, 4, 1, 4, 0, 3};
  int firstTrigger = 1;
  std::vector<int32_t> ranks;
  int32_t skillPercent = 100;
  int32_t ownDivisor = 0;
  std::string highScoresFile;
  int32_t highScoreTable = 0;
  std::vector<int32_t> seatScores;
};

class PlayerShell : public shelltest::TestShell {
 public:
  bool AreRewardsEnabled() override { return rewards; }
  bool rewards = false;
};

class PlayerWorld : public shelltest::ShellWorld {
 protected:
  // A started shell with two games (numbers 0 and 1); the user folder is the
  // current folder, where the profiles go.
  PlayerShell* MakeStartedShell(bool rewards = false) {
    PlayerShell* shell = MakeShell<PlayerShell>();
    // The card games' rewards are on when their tables load, so the rewards'
    // texts are there; these tests switch rewards per test after that.
    m_poStrings->LoadStrings(3504002);
    shell->rewards = rewards;
    game0 = new Game;
    game1 = new Game;
    game1->defaultFill = 0xE1;
    shell->games = {game0, game1};
    Start(shell);
    return shell;
  }

  // Makes a seat's player a person with a portrait.
  static void SeatPerson(Shell* shell, int seat, const char* name) {
    Player* player = shell->GetPlayer(seat);
    player->Init(seat, PLAYER_PORTRAIT);
    std::snprintf(player->GetSettings().m_szName, GameSettings::NAME_SIZE, "%s", name);
  }

  std::string ReadUserFile(const std::string& name) { return m_root.Read("user/" + name); }

  Game* game0 = nullptr;
  Game* game1 = nullptr;
};

}  // namespace playertest
