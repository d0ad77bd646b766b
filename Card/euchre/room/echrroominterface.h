// The Euchre descriptor, game 5 of the card-games registry: it names the
// game, makes its room, fixes the seats (one person, three computer players),
// owns the Euchre block of the player's settings and its statistics page,
// supplies the game's menus and holds the ten reward triggers with the rule
// that scales their amounts. Euchre has no tutorial.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "kivlib/kivmenu.h"
#include "shell/rewardtrigger.h"
#include "shell/roominterface.h"

struct EuchreSettings;

constexpr int32_t EUCHRE_GAME_ID = 3107000;
constexpr int32_t EUCHRE_MENU_ID = 3107001;
constexpr int EUCHRE_NUM_REWARD_TRIGGERS = 10;

// The reward row with the id, or none.
const RewardTrigger* FindEuchreRewardTrigger(int triggerId);
// The amount of the trigger at the options' skill level and game length; 0
// for an unknown id.
int32_t GetEuchreRewardValue(const EuchreSettings& options, int triggerId);
// The games-won value of the statistics page: "3 (42.86%)", or the bare
// number before any game is played.
std::string EuchreGamesWonText(int won, int played);
// Whether the bytes are a whole, sound saved Euchre game (eight records).
bool IsEuchreSavedStateSound(const uint8_t* data, size_t size);

class EuchreRoomInterface : public RoomInterface {
 public:
  kivRoom* CreateRoom() override;
  const char* GetName() override;
  void CopyName(char* out, int maxChars) override;
  int32_t GetGameId() override { return EUCHRE_GAME_ID; }
  const char* GetShortName() override { return "euchre"; }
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
  const MenuBarItem* GetMenuBarItem(int id) override;
  const MenuDefinition* GetMenuDefinitions() override;
  const MenuItemRecord* GetMenuItems() override;
  bool HandleMenuCommand(int command, int menuId) override;
  int32_t GetRewardValue(int triggerId) override;
  int32_t GetNumRewardTriggers() override { return EUCHRE_NUM_REWARD_TRIGGERS; }
  bool GetRewardTrigger(int triggerId, RewardTrigger& out) override;

 private:
  MenuBarItem m_oMenuBarItem{EUCHRE_MENU_ID, 0, 0};
  bool m_bMenuBarItemFilled = false;
};
