// The Bridge descriptor, game 1 of the card-games registry: it names the
// game, makes its room, fixes the seats (one person, three computer
// players), owns the Bridge block of the player's settings and its
// statistics page, supplies the game's menus and holds the fifteen reward
// triggers.
#pragma once

#include <cstdint>
#include <string>

#include "kivlib/kivmenu.h"
#include "shell/rewardtrigger.h"
#include "Card/bridge/room/bridgeshellhooks.h"
#include "shell/roominterface.h"

constexpr int32_t BRIDGE_GAME_ID = 3111000;
constexpr int32_t BRIDGE_TUTORIAL_ID = 3111001;
constexpr int32_t BRIDGE_MENU_ID = 3111002;
constexpr int32_t BRIDGE_MENU_REVIEW_AUCTION = 3111003;
constexpr int32_t BRIDGE_MENU_CONVENTIONS = 3111004;
constexpr int BRIDGE_NUM_REWARD_TRIGGERS = 15;

// The reward row with the id, or none.
const RewardTrigger* FindBridgeRewardTrigger(int triggerId);
// The trigger's amount at the skill level (taken as 1..3): its base times
// the level's percentage / 100; 0 for an unknown id.
int32_t GetBridgeRewardValue(int triggerId, int skillLevel);
// The rubbers-won value of the statistics page: "3 (75.00%)", or the bare
// number before any rubber is played.
std::string BridgeRubbersWonText(int won, int played);

class BridgeRoomInterface : public RoomInterface {
 public:
  kivRoom* CreateRoom() override;
  const char* GetName() override;
  void CopyName(char* out, int maxChars) override;
  int32_t GetGameId() override { return BRIDGE_GAME_ID; }
  const char* GetShortName() override { return "bridge"; }
  int32_t GetGameFlag() override { return 0; }
  const char* const* GetResourceFolderList() override;
  const char* const* GetArchiveList() override;
  int32_t GetDefaultNumPlayers() override { return 4; }
  int32_t GetMaxPlayers() override { return 4; }
  void GetPlayerCounts(PlayerCounts& counts, int mode) override;
  int32_t GetSizeOfGameSettings() override { return 28; }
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
  // The getting-started page offers the lesson (bridgeroomtutorial.cpp).
  bool HasOwnGettingStarted() override;
  const MenuBarItem* GetMenuBarItem(int id) override;
  const MenuDefinition* GetMenuDefinitions() override;
  const MenuItemRecord* GetMenuItems() override;
  bool HandleMenuCommand(int command, int menuId) override;
  int32_t GetRewardValue(int triggerId) override;
  int32_t GetNumRewardTriggers() override { return BRIDGE_NUM_REWARD_TRIGGERS; }
  bool GetRewardTrigger(int triggerId, RewardTrigger& out) override;
  bool AllowsRewards() override;

 private:
  MenuBarItem m_oMenuBarItem{BRIDGE_MENU_ID, 0, 0};
  bool m_bMenuBarItemFilled = false;
};
