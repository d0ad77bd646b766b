// The Skat descriptor, game 15 of the card-games registry: it names the
// game, makes its room, seats the person and two computers, owns the Skat
// block of the player's settings with its defaults and statistics page, the
// menus of the options page and of the menu bar, and the 25 reward triggers
// with their amounts by skill, announcements and game length.
#pragma once

#include <cstdint>

#include "Card/cardrecorddescriptor.h"
#include "Card/skat/skatsettings.h"

struct RewardTrigger;

constexpr int32_t SKAT_GAME_ID = 3118000;
constexpr int32_t SKAT_MENU_ID = 3118001;
constexpr int32_t SKAT_SORTING_MENU_ID = 3118002;
constexpr int32_t SKAT_ITEM_ASCENDING = 3118003;
constexpr int32_t SKAT_ITEM_DESCENDING = 3118004;
constexpr int32_t SKAT_SKILL_MENU_ID = 3118005;
constexpr int32_t SKAT_ITEM_BEGINNER = 3118006;
constexpr int32_t SKAT_ITEM_INTERMEDIATE = 3118007;
constexpr int32_t SKAT_ITEM_EXPERT = 3118008;
constexpr int32_t SKAT_LENGTH_MENU_ID = 3118009;
constexpr int32_t SKAT_ITEM_6_HANDS = 3118010;
constexpr int32_t SKAT_ITEM_1000_POINTS = 3118015;
constexpr int SKAT_NUM_REWARD_TRIGGERS = 25;

const RewardTrigger* FindSkatRewardTrigger(int triggerId);
// The trigger's amount under the options (a stored skill level outside 1 to
// 3 counts as the nearest); 0 for an unknown id.
int32_t GetSkatRewardValue(const SkatSettings& options, int triggerId);

class SkatRoomInterface : public CardRecordDescriptor<SkatSettings> {
 public:
  SkatRoomInterface();
  kivRoom* CreateRoom() override;
  const MenuDefinition* GetMenuDefinitions() override;
  const MenuItemRecord* GetMenuItems() override;

 protected:
  // Every field but the statistics.
  void CopyOptions(const SkatSettings& from, SkatSettings& to) const override;
  void ClearStatistics(SkatSettings& settings) const override;
  void ShowStatistics(StatisticsDialog& dialog, const SkatSettings& s) override;
  int32_t RewardValue(const SkatSettings& settings, int triggerId) const override {
    return GetSkatRewardValue(settings, triggerId);
  }
};
