// Blackjack's descriptor, room 0 of the casino (game id 3201000). For now it
// stands in for the table's: one to four players with no options yet, no
// statistics and no menus of its own, and a bare room for the table.
#pragma once

#include "shell/roominterface.h"

class BlackjackRoomInterface : public RoomInterface {
 public:
  static constexpr int32_t GAME_ID = 3201000;
  static constexpr int32_t SEATS = 4;
  // The 56-byte blackjack block of the player's settings.
  static constexpr int32_t SETTINGS_SIZE = 56;

  kivRoom* CreateRoom() override;
  const char* GetName() override;
  void CopyName(char* out, int maxChars) override;
  int32_t GetGameId() override { return GAME_ID; }
  const char* GetShortName() override { return "blackjack"; }
  int32_t GetGameFlag() override { return 0; }
  const char* const* GetResourceFolderList() override { return nullptr; }
  const char* const* GetArchiveList() override { return nullptr; }
  int32_t GetDefaultNumPlayers() override { return SEATS; }
  int32_t GetMaxPlayers() override { return SEATS; }
  void GetPlayerCounts(PlayerCounts& counts, int mode) override;
  int32_t GetSizeOfGameSettings() override { return SETTINGS_SIZE; }
  void SetDefaultOptions(GameSettingsBlock*) override {}
  void StoreOptions(GameSettingsBlock*) override {}
  void ResetStatistics(GameSettingsBlock*) override {}
  bool LaunchesItself() override { return false; }
  void FillStatistics(StatisticsDialog*, int) override {}
  void ClearStatisticsDisplay(StatisticsDialog*) override {}
  int32_t SelectInStatistics(int) override { return 0; }
  void OnStatisticsItem(int) override {}
  int32_t OnStatisticsCommand(int) override { return 0; }
  const MenuItemRecord* GetGamesMenuItem() override { return nullptr; }
  const MenuBarItem* GetMenuBarItem(int) override { return nullptr; }
  const MenuDefinition* GetMenuDefinitions() override { return nullptr; }
  const MenuItemRecord* GetMenuItems() override { return nullptr; }
  bool HandleMenuCommand(int, int) override { return false; }
};
