// The Canasta descriptor, game 2 of the card-games registry: it names the
// game, makes its room, fixes the seats (one person, three computer players),
// owns the Canasta block of the player's settings, fills the statistics page,
// answers the game's menu commands and holds the twenty reward triggers.
#pragma once

#include <cstdint>

#include "Card/carddescriptor.h"
#include "shell/rewardtrigger.h"

constexpr int32_t CANASTA_GAME_ID = 3115000;
constexpr int32_t CANASTA_TUTORIAL_ID = 3115001;
constexpr int CANASTA_NUM_REWARD_TRIGGERS = 20;

// The reward row with the id, or none.
const RewardTrigger* FindCanastaRewardTrigger(int triggerId);
// The trigger's amount at the skill level (clamped to 1-3); 0 for an id that
// is not Canasta's.
int32_t GetCanastaRewardValue(int triggerId, int skill);

class CanastaRoomInterface : public CardDescriptor {
 public:
  CanastaRoomInterface();
  kivRoom* CreateRoom() override;
  void SetDefaultOptions(GameSettingsBlock* block) override;
  void StoreOptions(GameSettingsBlock* block) override;
  void ResetStatistics(GameSettingsBlock* block) override;
  void FillStatistics(StatisticsDialog* dialog, int page) override;
  // The getting-started page offers the lesson (canastaroomtutorial.cpp).
  bool HasOwnGettingStarted() override;
  int32_t GetRewardValue(int triggerId) override;
};
