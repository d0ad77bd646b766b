// The Crook descriptor, game 19 of the card-games registry: it names the
// game, makes its room, fixes the seats (two to four, one person), owns the
// Crook block of the player's settings (three statistics and the
// variation), opens the variation dialog when the game is chosen, supplies
// the games-menu entry with its quick-play and tournament submenu, stores
// the variation chosen, and holds the eight reward triggers.
#pragma once

#include <cstdint>

#include "Card/carddescriptor.h"
#include "kivlib/kivdialogbox.h"
#include "shell/rewardtrigger.h"

constexpr int CROOK_NUM_REWARD_TRIGGERS = 8;
constexpr int32_t CROOK_VARIATION_FRAME_VIEW = 3100030;
constexpr int32_t CROOK_VARIATION_CANCEL_VIEW = 3100031;
constexpr int32_t CROOK_VARIATION_VIEW = 3100036;
constexpr int32_t CROOK_VARIATION_BUTTONS_VIEW = 3100037;

// The reward row with the id, or none.
const RewardTrigger* FindCrookRewardTrigger(int triggerId);

// Quick play (button 0), tournament (button 1) or Cancel (button 2, also
// Escape); one at a time.
class CrookGameVariationDialog : public kivDialogBox {
 public:
  CrookGameVariationDialog();
  ~CrookGameVariationDialog() override;
  void Init() override;
  void ButtonClicked(int id) override;
};

extern CrookGameVariationDialog* crookVariationDialog;

class CrookRoomInterface : public CardDescriptor {
 public:
  CrookRoomInterface();
  kivRoom* CreateRoom() override;
  void SetDefaultOptions(GameSettingsBlock*) override {}
  void StoreOptions(GameSettingsBlock*) override {}
  void ResetStatistics(GameSettingsBlock* block) override;
  bool LaunchesItself() override;
  void FillStatistics(StatisticsDialog* dialog, int page) override;
  int32_t SelectInStatistics(int command) override;
  const MenuItemRecord* GetGamesMenuItem() override;
  const MenuDefinition* GetMenuDefinitions() override;
  const MenuItemRecord* GetMenuItems() override;
  bool HandleMenuCommand(int command, int menuId) override;
  bool OnLoginDone(int game, int mode) override;
  int32_t GetRewardValue(int triggerId) override;
  int32_t GetRewardDivisor(int) override { return 1; }
};
