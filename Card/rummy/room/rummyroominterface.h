// The Rummy descriptor, game 14 of the card-games registry: it names the
// game, makes its room, fixes the seats (one person against one computer
// player), owns the Rummy block of the player's settings and its statistics
// page, supplies the Games entry and holds the six reward triggers with the
// rule that scales their amounts by the skill level and the scoring.
#pragma once

#include <cstdint>

#include "Card/carddescriptor.h"
#include "shell/rewardtrigger.h"

struct RummySettings;

constexpr int32_t RUMMY_GAME_ID = 3124000;
constexpr int RUMMY_NUM_REWARD_TRIGGERS = 6;

// The reward row with the id, or none.
const RewardTrigger* FindRummyRewardTrigger(int triggerId);
// The amount of the trigger with those options (the skill clamped to 1-3);
// 0 for an unknown id.
int32_t GetRummyRewardValue(const RummySettings& settings, int triggerId);

class RummyRoomInterface : public CardDescriptor {
 public:
  RummyRoomInterface();
  kivRoom* CreateRoom() override;
  void SetDefaultOptions(GameSettingsBlock* block) override;
  void StoreOptions(GameSettingsBlock* block) override;
  void ResetStatistics(GameSettingsBlock* block) override;
  void FillStatistics(StatisticsDialog* dialog, int page) override;
  int32_t GetRewardValue(int triggerId) override;
};
