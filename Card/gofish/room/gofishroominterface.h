// The Go Fish descriptor, game 7 of the card-games registry: it names the
// game, makes its room, fixes the seats (the person and three computers),
// owns the Go Fish block of the player's settings (the skill and two
// statistics), supplies the games-menu entry and holds the eleven reward
// triggers, paid half as much again at the expert skill where the row says.
#pragma once

#include <cstdint>

#include "kivlib/kivmenu.h"
#include "shell/rewardtrigger.h"
#include "shell/roominterface.h"

constexpr int32_t GOFISH_GAME_ID = 3114000;
constexpr int GOFISH_NUM_REWARD_TRIGGERS = 11;

// The reward row with the id, or none.
const RewardTrigger* FindGoFishRewardTrigger(int triggerId);

class GoFishRoomInterface : public RoomInterface {
 public:
  kivRoom* CreateRoom() override;
  const char* GetName() override;
  void CopyName(char* out, int maxChars) override;
  int32_t GetGameId() override { return GOFISH_GAME_ID; }
  const char* GetShortName() override { return "gfish"; }
  int32_t GetGameFlag() override { return 0; }
  const char* const* GetResourceFolderList() override;
  const char* const* GetArchiveList() override;
  int32_t GetDefaultNumPlayers() override { return 4; }
  int32_t GetMaxPlayers() override { return 4; }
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
  const MenuBarItem* GetMenuBarItem(int) override { return nullptr; }
  const MenuDefinition* GetMenuDefinitions() override;
  const MenuItemRecord* GetMenuItems() override;
  bool HandleMenuCommand(int command, int menuId) override;
  // The row's amount; at the expert skill times its first percentage.
  int32_t GetRewardValue(int triggerId) override;
  int32_t GetNumRewardTriggers() override { return GOFISH_NUM_REWARD_TRIGGERS; }
  bool GetRewardTrigger(int triggerId, RewardTrigger& out) override;
  // The family-mode answers the shell asks of every game.
  int32_t GetKidsNumber(int, int) override { return 153; }
  bool HasKidsFlagA(int) override { return false; }
  bool HasKidsFlagE() override { return true; }
  bool HasKidsFlagF() override { return true; }
  const char* GetKidsText() override { return nullptr; }
  int32_t GetKidsValue2() override { return 0; }
  int32_t GetKidsValue3() override { return 0; }
  // The first number of row i of the game's eight-row table; 0 past it.
  int32_t GetKidsTableRow(int i) override;
  bool KidsHintsOn() override;
};
