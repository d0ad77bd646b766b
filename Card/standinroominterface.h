// The registry's first row: no game of its own, only the Games-menu entry
// (and the main screen's button) that starts Pellor Casino.
#pragma once

#include "shell/roominterface.h"
#include "kivlib/kivmenu.h"

// Overrides the interface with fixed answers. Its only state is the menu list, which is filled at
// construction and not changed by any method here.
class StandinRoomInterface : public RoomInterface {
 public:
  // textSid is the identifier of a string and not the text itself; command is the number the menu
  // entry carries.
  StandinRoomInterface(int command, const char* textSid);
  ~StandinRoomInterface() override;

  // Returns null, so a caller must not use the result as a room without a test.
  kivRoom* CreateRoom() override;
  const char* GetName() override;
  void CopyName(char* out, int maxChars) override;
  int32_t GetGameId() override;
  const char* GetShortName() override;
  int32_t GetGameFlag() override;
  const char* const* GetResourceFolderList() override;
  const char* const* GetArchiveList() override;
  int32_t GetDefaultNumPlayers() override;
  int32_t GetMaxPlayers() override;
  void GetPlayerCounts(PlayerCounts& counts, int mode) override;
  int32_t GetSizeOfGameSettings() override;
  void SetDefaultOptions(GameSettingsBlock* block) override;
  void StoreOptions(GameSettingsBlock* block) override;
  void ResetStatistics(GameSettingsBlock* block) override;
  bool LaunchesItself() override;
  bool IsListed() override;
  void FillStatistics(StatisticsDialog* dialog, int page) override;
  void ClearStatisticsDisplay(StatisticsDialog* dialog) override;
  int32_t SelectInStatistics(int command) override;
  void OnStatisticsItem(int item) override;
  int32_t OnStatisticsCommand(int command) override;
  const MenuItemRecord* GetGamesMenuItem() override;
  const MenuBarItem* GetMenuBarItem(int id) override;
  const MenuDefinition* GetMenuDefinitions() override;
  const MenuItemRecord* GetMenuItems() override;
  // Returns false for every command, which leaves the entry's own command to the shell.
  bool HandleMenuCommand(int command, int menuId) override;

 private:
  // The entry and its terminator; both are needed, as GetGamesMenuItem hands out the bare array
  // without a length.
  MenuItemRecord m_aItems[2];
};
