// The Rummy descriptor, game 14 of the card-games registry: it names the
// game, makes its room, fixes the seats (one person against one computer
// player), owns the Rummy block of the player's settings and its statistics
// page, supplies the Games entry and holds the six reward triggers with the
// rule that scales their amounts by the skill level and the scoring.
#pragma once

#include <cstdint>

#include "Card/cardrecorddescriptor.h"
#include "Card/rummy/rummysettings.h"
#include "shell/rewardtrigger.h"


constexpr int32_t RUMMY_GAME_ID = 3124000;
constexpr int RUMMY_NUM_REWARD_TRIGGERS = 6;

// The reward row with the id, or none.
const RewardTrigger* FindRummyRewardTrigger(int triggerId);
// The amount of the trigger with those options (the skill clamped to 1-3);
// 0 for an unknown id.
int32_t GetRummyRewardValue(const RummySettings& settings, int triggerId);

class RummyRoomInterface : public CardRecordDescriptor<RummySettings> {
 public:
  RummyRoomInterface();
  kivRoom* CreateRoom() override;

 protected:
  // The rule-message switch and the byte after it are not the page's.
  void CopyOptions(const RummySettings& from, RummySettings& to) const override;
  // Every option back, the rule-message switch too; the statistics stay.
  void ResetOptions(RummySettings& settings) const override;
  void ClearStatistics(RummySettings& settings) const override { settings.gamesPlayed = settings.gamesWon = 0; }
  void ShowStatistics(StatisticsDialog& dialog, const RummySettings& settings) override;
  int32_t RewardValue(const RummySettings& settings, int triggerId) const override {
    return GetRummyRewardValue(settings, triggerId);
  }
};
