// The War descriptor, game 20 of the card-games registry: it names the game,
// makes its room, fixes the seats (two players, one or two of them people),
// owns the War block of the player's settings (the two options and three
// statistics), supplies the games-menu entry and the War menu with its
// play-a-card item on the space bar, and holds the seven reward triggers,
// whose amounts follow the wars to win.
#pragma once

#include <cstdint>

#include "Card/cardrecorddescriptor.h"
#include "Card/war/warsettings.h"
#include "shell/rewardtrigger.h"

constexpr int WAR_NUM_REWARD_TRIGGERS = 7;

// The reward row with the id, or none.
const RewardTrigger* FindWarRewardTrigger(int triggerId);
// The amount of a trigger at the wars to win (a count the options do not
// offer reads as the default 6); 0 for an unknown id.
int32_t WarRewardValue(int triggerId, int warsToWin);

class WarRoomInterface : public CardRecordDescriptor<WarSettings> {
 public:
  WarRoomInterface();
  kivRoom* CreateRoom() override;
  const MenuDefinition* GetMenuDefinitions() override;
  const MenuItemRecord* GetMenuItems() override;
  // Family mode's hints: on once a game has been played.
  bool KidsHintsOn() override;

 protected:
  void CopyOptions(const WarSettings& from, WarSettings& to) const override {
    CopyFields(from, to, &WarSettings::reserved, &WarSettings::helicopterOn, &WarSettings::warsToWin);
  }
  void ClearStatistics(WarSettings& settings) const override {
    settings.gamesPlayed = settings.gamesWon = settings.gamesTied = 0;
  }
  void ShowStatistics(StatisticsDialog& dialog, const WarSettings& settings) override;
  int32_t RewardValue(const WarSettings& settings, int triggerId) const override {
    return WarRewardValue(triggerId, settings.warsToWin);
  }
};
