// The Cribbage descriptor, game 4 of the card-games registry: it names the
// game, makes its room, fixes the seats (two players, at least one person),
// owns the Cribbage block of the player's settings (option defaults,
// statistics), supplies the games-menu entry and the seat controls' menus,
// and holds the nineteen reward triggers with the rule that scales their
// amounts.
#pragma once

#include <cstdint>

#include "Card/cardrecorddescriptor.h"
#include "Card/cribbage/cribbagesettings.h"
#include "shell/rewardtrigger.h"

constexpr int CRIBBAGE_GAME_NUMBER = 4;
constexpr int CRIBBAGE_NUM_REWARD_TRIGGERS = 19;

// The reward row with the id, or none.
const RewardTrigger* FindCribbageRewardTrigger(int triggerId);
// The amount of a trigger at the skill level (clamped to 1 to 3); 0 for an
// unknown id.
int32_t CribbageRewardValue(int triggerId, int skill);

class CribbageRoomInterface : public CardRecordDescriptor<CribbageSettings> {
 public:
  CribbageRoomInterface();
  kivRoom* CreateRoom() override;
  const MenuDefinition* GetMenuDefinitions() override;
  const MenuItemRecord* GetMenuItems() override;

 protected:
  void CopyOptions(const CribbageSettings& from, CribbageSettings& to) const override {
    CopyCribbageOptions(from, to);
  }
  void ClearStatistics(CribbageSettings& settings) const override { settings.ResetStatistics(); }
  void ShowStatistics(StatisticsDialog& dialog, const CribbageSettings& settings) override;
  // A skill read from a damaged profile is clamped before it indexes.
  int32_t RewardValue(const CribbageSettings& settings, int triggerId) const override {
    return CribbageRewardValue(triggerId, settings.skill);
  }
};
