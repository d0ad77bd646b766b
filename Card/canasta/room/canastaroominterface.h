// The Canasta descriptor, game 2 of the card-games registry: it names the
// game, makes its room, fixes the seats (one person, three computer players),
// owns the Canasta block of the player's settings, fills the statistics page,
// answers the game's menu commands and holds the twenty reward triggers.
#pragma once

#include <cstdint>

#include "shell/rewardtrigger.h"
#include "shell/roominterface.h"

constexpr int32_t CANASTA_GAME_ID = 3115000;
constexpr int32_t CANASTA_TUTORIAL_ID = 3115001;
constexpr int CANASTA_NUM_REWARD_TRIGGERS = 20;

// The reward row with the id, or none.
const RewardTrigger* FindCanastaRewardTrigger(int triggerId);
// The trigger's amount at the skill level (clamped to 1-3); 0 for an id that
// is not Canasta's.
int32_t GetCanastaRewardValue(int triggerId, int skill);

class CanastaRoomInterface : public RoomInterface {
 public:
  kivRoom* CreateRoom() override;
  const char* GetName() override;
  void CopyName(char* out, int maxChars) override;
  int32_t GetGameId() override { return CANASTA_GAME_ID; }
  const char* GetShortName() override { return "cana"; }
  int32_t GetGameFlag() override { return 0; }
  const char* const* GetResourceFolderList() override;
  const char* const* GetArchiveList() override;
  int32_t GetDefaultNumPlayers() override { return 4; }
  int32_t GetMaxPlayers() override { return 4; }
  void GetPlayerCounts(PlayerCounts& counts, int mode) override;
  int32_t GetSizeOfGameSettings() override { return 16; }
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
  // The getting-started page offers the lesson (canastaroomtutorial.cpp).
  bool HasOwnGettingStarted() override;
  const MenuBarItem* GetMenuBarItem(int) override { return nullptr; }
  const MenuDefinition* GetMenuDefinitions() override;
  const MenuItemRecord* GetMenuItems() override;
  bool HandleMenuCommand(int command, int menuId) override;
  int32_t GetRewardValue(int triggerId) override;
  int32_t GetNumRewardTriggers() override { return CANASTA_NUM_REWARD_TRIGGERS; }
  bool GetRewardTrigger(int triggerId, RewardTrigger& out) override;
};
