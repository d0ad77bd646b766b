// The Crazy Eights descriptor, game 3 of the card-games registry: it names
// the game, makes its room, fixes the seats (two to four players, at least
// one person), owns the Crazy Eights block of the player's settings (option
// defaults, statistics), supplies the games-menu entry and holds the seven
// reward triggers with the rule that scales their amounts.
#pragma once

#include <cstdint>

#include "Card/carddescriptor.h"
#include "shell/rewardtrigger.h"

constexpr int CRAZY_GAME_NUMBER = 3;
constexpr int32_t CRAZY_GAME_ID = 3108000;
constexpr int CRAZY_NUM_REWARD_TRIGGERS = 7;

// The reward row with the id, or none.
const RewardTrigger* FindCrazyRewardTrigger(int triggerId);
// The amount of a trigger at the skill level (clamped to 1 to 3), target
// score and player count; 0 for an unknown id.
int32_t CrazyRewardValue(int triggerId, int skill, int targetScore, int players);

class CrazyEightsRoomInterface : public CardDescriptor {
 public:
  CrazyEightsRoomInterface();
  kivRoom* CreateRoom() override;
  void SetDefaultOptions(GameSettingsBlock* block) override;
  void StoreOptions(GameSettingsBlock* block) override;
  void ResetStatistics(GameSettingsBlock* block) override;
  void FillStatistics(StatisticsDialog* dialog, int page) override;
  int32_t GetRewardValue(int triggerId) override;
};
