// The Cribbage descriptor, game 4 of the card-games registry: it names the
// game, makes its room, fixes the seats (two players, at least one person),
// owns the Cribbage block of the player's settings (option defaults,
// statistics), supplies the games-menu entry and the seat controls' menus,
// and holds the nineteen reward triggers with the rule that scales their
// amounts.
#pragma once

#include <cstdint>

#include "kivlib/kivmenu.h"
#include "shell/rewardtrigger.h"
#include "shell/roominterface.h"

constexpr int CRIBBAGE_GAME_NUMBER = 4;
constexpr int CRIBBAGE_NUM_REWARD_TRIGGERS = 19;

// The reward row with the id, or none.
const RewardTrigger* FindCribbageRewardTrigger(int triggerId);
// The amount of a trigger at the skill level (clamped to 1 to 3); 0 for an
// unknown id.
int32_t CribbageRewardValue(int triggerId, int skill);

class CribbageRoomInterface : public RoomInterface {
 public:
  kivRoom* CreateRoom() override;
  const char* GetName() override;
  void CopyName(char* out, int maxChars) override;
  int32_t GetGameId() override;
  const char* GetShortName() override { return "crib"; }
  int32_t GetGameFlag() override { return 1; }
  const char* const* GetResourceFolderList() override;
  const char* const* GetArchiveList() override;
  int32_t GetDefaultNumPlayers() override { return 2; }
  int32_t GetMaxPlayers() override { return 2; }
  void GetPlayerCounts(PlayerCounts& counts, int mode) override;
  int32_t GetSizeOfGameSettings() override { return 44; }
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
  int32_t GetNumRewardTriggers() override { return CRIBBAGE_NUM_REWARD_TRIGGERS; }
  bool GetRewardTrigger(int triggerId, RewardTrigger& out) override;
};
