// The Crazy Eights descriptor, game 3 of the card-games registry: it names
// the game, makes its room, fixes the seats (two to four players, at least
// one person), owns the Crazy Eights block of the player's settings (option
// defaults, statistics), supplies the games-menu entry and holds the seven
// reward triggers with the rule that scales their amounts.
#pragma once

#include <cstdint>

#include "kivlib/kivmenu.h"
#include "shell/rewardtrigger.h"
#include "shell/roominterface.h"

constexpr int CRAZY_GAME_NUMBER = 3;
constexpr int32_t CRAZY_GAME_ID = 3108000;
constexpr int CRAZY_NUM_REWARD_TRIGGERS = 7;

// The reward row with the id, or none.
const RewardTrigger* FindCrazyRewardTrigger(int triggerId);
// The amount of a trigger at the skill level (clamped to 1 to 3), target
// score and player count; 0 for an unknown id.
int32_t CrazyRewardValue(int triggerId, int skill, int targetScore, int players);

class CrazyEightsRoomInterface : public RoomInterface {
 public:
  kivRoom* CreateRoom() override;
  const char* GetName() override;
  void CopyName(char* out, int maxChars) override;
  int32_t GetGameId() override { return CRAZY_GAME_ID; }
  const char* GetShortName() override { return "crazy"; }
  int32_t GetGameFlag() override { return 0; }
  const char* const* GetResourceFolderList() override;
  const char* const* GetArchiveList() override;
  int32_t GetDefaultNumPlayers() override { return 4; }
  int32_t GetMaxPlayers() override { return 4; }
  void GetPlayerCounts(PlayerCounts& counts, int mode) override;
  int32_t GetSizeOfGameSettings() override { return 24; }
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
  int32_t GetSeatScore(int) override { return -1; }
  int32_t GetRewardValue(int triggerId) override;
  int32_t GetNumRewardTriggers() override { return CRAZY_NUM_REWARD_TRIGGERS; }
  bool GetRewardTrigger(int triggerId, RewardTrigger& out) override;
};
