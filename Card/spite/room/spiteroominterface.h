// The Spite and Malice descriptor, game 18 of the card-games registry: it
// names the game, makes its room, fixes the seats (the person and one
// computer), owns the block of game 18 in the player's settings (option
// defaults, statistics), supplies the games-menu entry and holds the nine
// reward triggers with the rule that scales their amounts.
#pragma once

#include <cstdint>

#include "Card/cardrecorddescriptor.h"
#include "Card/spite/spitesettings.h"
#include "shell/rewardtrigger.h"

constexpr int32_t SPITE_GAME_ID = 3122000;
constexpr int SPITE_NUM_REWARD_TRIGGERS = 9;

// The reward row with the id, or none.
const RewardTrigger* FindSpiteRewardTrigger(int triggerId);
// The amount of a trigger: the base scaled by the skill level (a value off
// 1 to 3 counts as the nearest level), then in match play by the target
// (25, 50 or 100; any other counts as 25); 0 for an unknown id.
int32_t SpiteRewardValue(int triggerId, int skill, bool matchPlay, int targetScore);

class SpiteRoomInterface : public CardRecordDescriptor<SpiteSettings> {
 public:
  SpiteRoomInterface();
  kivRoom* CreateRoom() override;

 protected:
  // The block's five options.
  void CopyOptions(const SpiteSettings& from, SpiteSettings& to) const override;
  void ClearStatistics(SpiteSettings& settings) const override {
    settings.gamesWon = settings.gamesPlayed = settings.matchesPlayed = settings.matchesWon = 0;
  }
  void ShowStatistics(StatisticsDialog& dialog, const SpiteSettings& settings) override;
  int32_t RewardValue(const SpiteSettings& settings, int triggerId) const override;
};
