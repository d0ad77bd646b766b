// The Spades descriptor, game 17 of the card-games registry: it names the
// game, makes its room, fixes the seats (the person and three computers),
// owns the Spades block of the player's settings with its statistics page,
// supplies the game's menus (its Tutorials entry, its own with the review of the last trick and
// the end of a replay) and holds the eighteen reward triggers, scaled by the
// skill and the winning and losing scores.
#pragma once

#include <cstdint>
#include <string>

#include "Card/cardrecorddescriptor.h"
#include "Card/spades/spadessettings.h"
#include "shell/rewardtrigger.h"


constexpr int32_t SPADES_GAME_ID = 3104000;
constexpr int32_t SPADES_TUTORIAL_ID = 3104001;
constexpr int32_t SPADES_MENU_ID = 3104002;
constexpr int SPADES_NUM_REWARD_TRIGGERS = 18;

// The reward row with the id, or none.
const RewardTrigger* FindSpadesRewardTrigger(int triggerId);
// The amount of the trigger under the options; 0 for an unknown id.
int32_t GetSpadesRewardValue(const SpadesSettings& options, int triggerId);

class SpadesRoomInterface : public CardRecordDescriptor<SpadesSettings> {
 public:
  SpadesRoomInterface();
  kivRoom* CreateRoom() override;
  // The getting-started page offers the lesson (spadesroomtutorial.cpp).
  bool HasOwnGettingStarted() override;

 protected:
  // The sorting, skill and claim options; the scores stay (they restart a
  // game in progress).
  void CopyOptions(const SpadesSettings& from, SpadesSettings& to) const override;
  // Those and the scores.
  void ResetOptions(SpadesSettings& settings) const override;
  void ClearStatistics(SpadesSettings& settings) const override;
  void ShowStatistics(StatisticsDialog& dialog, const SpadesSettings& s) override;
  int32_t RewardValue(const SpadesSettings& settings, int triggerId) const override {
    return GetSpadesRewardValue(settings, triggerId);
  }
};
