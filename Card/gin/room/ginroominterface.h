// The Gin Rummy descriptor, game 6 of the card-games registry: it names the
// game, makes its room, fixes the seats (one person against one computer
// player), owns the Gin block of the player's settings and its statistics
// page, supplies the Games and Tutorials entries and holds the sixteen
// reward triggers with the rule that scales their amounts.
#pragma once

#include <cstdint>
#include <string>

#include "kivlib/kivmenu.h"
#include "shell/rewardtrigger.h"
#include "shell/roominterface.h"

constexpr int32_t GIN_GAME_ID = 3106000;
constexpr int32_t GIN_TUTORIAL_ID = 3106001;
constexpr int GIN_NUM_REWARD_TRIGGERS = 16;

// The Gin options a reward amount depends on.
struct GinRewardOptions {
  int skill = 2;
  int gameType = 1;
  int matchKind = 2;
  int matchGames = 5;
  int matchPoints = 500;
};

// The options of a player's Gin block (the defaults without one); a skill
// level outside 1 to 3 is read as the nearest of them.
GinRewardOptions ReadGinRewardOptions(const uint8_t* block);
// The reward row with the id, or none.
const RewardTrigger* FindGinRewardTrigger(int triggerId);
// The amount of the trigger with those options; 0 for an unknown id.
int32_t GetGinRewardValue(const GinRewardOptions& options, int triggerId);
// "3 (42.86%)" for 3 matches won of 7, the bare number before any is played.
std::string GinMatchesWonText(int won, int played);

class GinRoomInterface : public RoomInterface {
 public:
  kivRoom* CreateRoom() override;
  const char* GetName() override;
  void CopyName(char* out, int maxChars) override;
  int32_t GetGameId() override { return GIN_GAME_ID; }
  const char* GetShortName() override { return "gin"; }
  int32_t GetGameFlag() override { return 1; }
  const char* const* GetResourceFolderList() override;
  const char* const* GetArchiveList() override;
  int32_t GetDefaultNumPlayers() override { return 2; }
  int32_t GetMaxPlayers() override { return 2; }
  void GetPlayerCounts(PlayerCounts& counts, int mode) override;
  int32_t GetSizeOfGameSettings() override;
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
  const MenuItemRecord* GetTutorialsMenuItem() override;
  // The getting-started page offers the lesson (ginroom.cpp).
  bool HasOwnGettingStarted() override;
  const MenuBarItem* GetMenuBarItem(int) override { return nullptr; }
  const MenuDefinition* GetMenuDefinitions() override;
  const MenuItemRecord* GetMenuItems() override;
  bool HandleMenuCommand(int command, int menuId) override;
  int32_t GetRewardValue(int triggerId) override;
  int32_t GetNumRewardTriggers() override { return GIN_NUM_REWARD_TRIGGERS; }
  bool GetRewardTrigger(int triggerId, RewardTrigger& out) override;
};
