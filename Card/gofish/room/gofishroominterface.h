// The Go Fish descriptor, game 7 of the card-games registry: it names the
// game, makes its room, fixes the seats (the person and three computers),
// owns the Go Fish block of the player's settings (the skill and two
// statistics), supplies the games-menu entry and holds the eleven reward
// triggers, paid half as much again at the expert skill where the row says.
#pragma once

#include <cstdint>

#include "Card/carddescriptor.h"
#include "shell/rewardtrigger.h"

constexpr int32_t GOFISH_GAME_ID = 3114000;
constexpr int GOFISH_NUM_REWARD_TRIGGERS = 11;

// The reward row with the id, or none.
const RewardTrigger* FindGoFishRewardTrigger(int triggerId);

class GoFishRoomInterface : public CardDescriptor {
 public:
  GoFishRoomInterface();
  kivRoom* CreateRoom() override;
  void SetDefaultOptions(GameSettingsBlock* block) override;
  void StoreOptions(GameSettingsBlock* block) override;
  void ResetStatistics(GameSettingsBlock* block) override;
  void FillStatistics(StatisticsDialog* dialog, int page) override;
  // The row's amount; at the expert skill times its first percentage.
  int32_t GetRewardValue(int triggerId) override;
  // Family mode's hints: on once a game has been played.
  bool KidsHintsOn() override;
};
