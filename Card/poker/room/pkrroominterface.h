// The poker descriptor, game 13 of the card-games registry: it names the
// game, makes its room, fixes the seats (the user and one to seven computer
// opponents), owns poker's block of the player's settings (the win option
// and the statistics), supplies the Games-menu entry and holds the nine
// reward triggers with the rule that scales their amounts.
#pragma once

#include <cstdint>
#include <string>

#include "shell/rewardtrigger.h"
#include "shell/roominterface.h"

class RecordStream;
struct GameSettingsBlock;

constexpr int POKER_GAME_NUMBER = 13;
constexpr int32_t POKER_GAME_ID = 3110000;
constexpr int POKER_NUM_REWARD_TRIGGERS = 9;
constexpr int POKER_SETTINGS_SIZE = 16;

// Poker's block of the user's settings.
struct PokerSettings {
  int32_t winOption = 0;
  int32_t gamesPlayed = 0;
  int32_t gamesWon = 0;
  int32_t netMoney = 0;
  void Sync(RecordStream& stream);
};

// The user's poker block read (false when there is none), and written back.
bool ReadUserPokerSettings(PokerSettings& settings);
bool WriteUserPokerSettings(const PokerSettings& settings);

// The reward row with the id, or none.
const RewardTrigger* FindPokerRewardTrigger(int triggerId);
// The amount of a trigger for the win option and the seated players (2 .. 8,
// a count outside is asserted and clamped); 0 for an unknown id.
int32_t PokerRewardValue(int triggerId, int winOption, int players);
// "$1,234", with "-" before a loss.
std::string FormatPokerNetMoney(int32_t amount);
// "3" or, with games played, "1 (33.33%)".
std::string FormatPokerGamesWon(int32_t won, int32_t played);

class PokerRoomInterface : public RoomInterface {
 public:
  kivRoom* CreateRoom() override;
  const char* GetName() override;
  void CopyName(char* out, int maxChars) override;
  int32_t GetGameId() override { return POKER_GAME_ID; }
  const char* GetShortName() override { return "poker"; }
  int32_t GetGameFlag() override { return 0; }
  const char* const* GetResourceFolderList() override;
  const char* const* GetArchiveList() override;
  int32_t GetDefaultNumPlayers() override { return 6; }
  int32_t GetMaxPlayers() override { return 8; }
  void GetPlayerCounts(PlayerCounts& counts, int mode) override;
  int32_t GetSizeOfGameSettings() override { return POKER_SETTINGS_SIZE; }
  void SetDefaultOptions(GameSettingsBlock* block) override;
  void StoreOptions(GameSettingsBlock* block) override;
  void ResetStatistics(GameSettingsBlock* block) override;
  bool LaunchesItself() override { return false; }
  void FillStatistics(StatisticsDialog* dialog, int page) override;
  void ClearStatisticsDisplay(StatisticsDialog* dialog) override;
  int32_t SelectInStatistics(int command) override;
  void OnStatisticsItem(int) override {}
  int32_t OnStatisticsCommand(int) override { return 0; }
  const MenuItemRecord* GetGamesMenuItem() override;
  const MenuBarItem* GetMenuBarItem(int) override { return nullptr; }
  const MenuDefinition* GetMenuDefinitions() override;
  const MenuItemRecord* GetMenuItems() override;
  bool HandleMenuCommand(int command, int menuId) override;
  int32_t GetRewardValue(int triggerId) override;
  int32_t GetNumRewardTriggers() override { return POKER_NUM_REWARD_TRIGGERS; }
  bool GetRewardTrigger(int triggerId, RewardTrigger& out) override;
};
