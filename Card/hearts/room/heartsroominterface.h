// The Hearts descriptor, game 8 of the card-games registry: it names the
// game, makes its room, fixes the seats (one person, three computer players),
// owns the Hearts block of the player's settings, supplies the game's menus
// and holds the eleven reward triggers.
//
// What the Hearts descriptor knows of the game: the player's Hearts block
// (option defaults, the statistics and their reset), the statistics lines
// and the eleven reward triggers with the rule that scales their amounts.
#pragma once

#include <cstdint>
#include <string>

#include "Card/hearts/room/heartsshellhooks.h"
#include "kivlib/kivmenu.h"
#include "shell/rewardtrigger.h"
#include "shell/roominterface.h"

class HeartsState;

constexpr int32_t HEARTS_GAME_ID = 3103000;
constexpr int32_t HEARTS_MENU_ID = 3103002;
constexpr int32_t HEARTS_TUTORIAL_ID = 3103001;
constexpr int HEARTS_NUM_REWARD_TRIGGERS = 11;

// The reward row with the id, or none.
const RewardTrigger* FindHeartsRewardTrigger(int triggerId);
const RewardTrigger& GetHeartsRewardTriggerRow(int index);
// The amount of the trigger under the options the state reads (the skill
// level, never passing, points on the first trick, the jack of diamonds);
// 0 for an unknown id.
int32_t GetHeartsRewardValue(HeartsState& state, int triggerId);

// The option defaults of a Hearts block (the reserved bytes and the
// statistics are left as they are).
void SetHeartsDefaultOptions(uint8_t* block);
// Games played, won and moons back to 0; the lowest winning total to 100,
// so the first win lowers it.
void ResetHeartsStatistics(uint8_t* block);
// The games-won value of the statistics page: "3 (42.86%)", or the bare
// number before any game is played.
std::string HeartsGamesWonText(int won, int played);

class HeartsRoomInterface : public RoomInterface {
 public:
  kivRoom* CreateRoom() override;
  const char* GetName() override;
  void CopyName(char* out, int maxChars) override;
  int32_t GetGameId() override { return HEARTS_GAME_ID; }
  const char* GetShortName() override { return "heart"; }
  int32_t GetGameFlag() override { return 0; }
  const char* const* GetResourceFolderList() override;
  const char* const* GetArchiveList() override;
  int32_t GetDefaultNumPlayers() override { return 4; }
  int32_t GetMaxPlayers() override { return 4; }
  void GetPlayerCounts(PlayerCounts& counts, int mode) override;
  int32_t GetSizeOfGameSettings() override { return 32; }
  void SetDefaultOptions(GameSettingsBlock* block) override;
  void StoreOptions(GameSettingsBlock* block) override;
  void ResetStatistics(GameSettingsBlock* block) override;
  bool LaunchesItself() override { return false; }
  // Until the statistics page can take lines, nothing is filled in.
  void FillStatistics(StatisticsDialog* dialog, int page) override;
  void ClearStatisticsDisplay(StatisticsDialog* dialog) override;
  int32_t SelectInStatistics(int command) override;
  void OnStatisticsItem(int) override {}
  int32_t OnStatisticsCommand(int) override { return 0; }
  const MenuItemRecord* GetGamesMenuItem() override;
  const MenuItemRecord* GetTutorialsMenuItem() override;
  // The getting-started page offers the lesson (heartsroomtutorial.cpp).
  bool HasOwnGettingStarted() override;
  const MenuBarItem* GetMenuBarItem(int id) override;
  const MenuDefinition* GetMenuDefinitions() override;
  const MenuItemRecord* GetMenuItems() override;
  bool HandleMenuCommand(int command, int menuId) override;
  int32_t GetRewardValue(int triggerId) override;
  int32_t GetNumRewardTriggers() override { return HEARTS_NUM_REWARD_TRIGGERS; }
  bool GetRewardTrigger(int triggerId, RewardTrigger& out) override;

 private:
  MenuBarItem m_oMenuBarItem{HEARTS_MENU_ID, 0, 0};
  bool m_bMenuBarItemFilled = false;
};
