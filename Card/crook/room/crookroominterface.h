// The Crook descriptor, game 19 of the card-games registry: it names the
// game, makes its room, fixes the seats (two to four, one person), owns the
// Crook block of the player's settings (three statistics and the
// variation), opens the variation dialog when the game is chosen, supplies
// the games-menu entry with its quick-play and tournament submenu, stores
// the variation chosen, and holds the eight reward triggers.
#pragma once

#include <cstdint>

#include "Card/cardrecorddescriptor.h"
#include "Card/crook/crooksettings.h"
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

class CrookRoomInterface : public CardRecordDescriptor<CrookSettings> {
 public:
  CrookRoomInterface();
  kivRoom* CreateRoom() override;
  bool LaunchesItself() override;
  int32_t SelectInStatistics(int command) override;
  const MenuItemRecord* GetGamesMenuItem() override;
  const MenuDefinition* GetMenuDefinitions() override;
  const MenuItemRecord* GetMenuItems() override;
  bool HandleMenuCommand(int command, int menuId) override;
  bool OnLoginDone(int game, int mode) override;
  int32_t GetRewardDivisor(int) override { return 1; }

 protected:
  // The options page sets nothing of the block: the variation is the one
  // chosen on the way in.
  void CopyOptions(const CrookSettings&, CrookSettings&) const override {}
  void ResetOptions(CrookSettings&) const override {}
  // The variation goes back to quick play with the statistics.
  void ClearStatistics(CrookSettings& settings) const override {
    settings.gamesPlayed = settings.gamesWon = settings.gamesTied = 0;
    settings.variation = CROOK_QUICK_PLAY;
  }
  void ShowStatistics(StatisticsDialog& dialog, const CrookSettings& settings) override;
  // The row's amount: no setting changes it.
  int32_t RewardValue(const CrookSettings&, int triggerId) const override;
};
