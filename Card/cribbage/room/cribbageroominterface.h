// The Cribbage descriptor, game 4 of the card-games registry: it names the
// game, makes its room, fixes the seats (two players, at least one person),
// owns the Cribbage block of the player's settings (option defaults,
// statistics), supplies the games-menu entry and the seat controls' menus,
// and holds the nineteen reward triggers with the rule that scales their
// amounts.
#pragma once

#include <cstdint>

#include "Card/carddescriptor.h"
#include "shell/rewardtrigger.h"

constexpr int CRIBBAGE_GAME_NUMBER = 4;
constexpr int CRIBBAGE_NUM_REWARD_TRIGGERS = 19;

// The reward row with the id, or none.
const RewardTrigger* FindCribbageRewardTrigger(int triggerId);
// The amount of a trigger at the skill level (clamped to 1 to 3); 0 for an
// unknown id.
int32_t CribbageRewardValue(int triggerId, int skill);

class CribbageRoomInterface : public CardDescriptor {
 public:
  CribbageRoomInterface();
  kivRoom* CreateRoom() override;
  void SetDefaultOptions(GameSettingsBlock* block) override;
  void StoreOptions(GameSettingsBlock* block) override;
  void ResetStatistics(GameSettingsBlock* block) override;
  void FillStatistics(StatisticsDialog* dialog, int page) override;
  const MenuDefinition* GetMenuDefinitions() override;
  const MenuItemRecord* GetMenuItems() override;
  int32_t GetRewardValue(int triggerId) override;
};
