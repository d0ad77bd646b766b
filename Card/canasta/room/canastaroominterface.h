// The Canasta descriptor, game 2 of the card-games registry: it names the
// game, makes its room, fixes the seats (one person, three computer players),
// owns the Canasta block of the player's settings, fills the statistics page,
// answers the game's menu commands and holds the twenty reward triggers.
#pragma once

#include <cstdint>

#include "Card/canasta/canastasettings.h"
#include "Card/cardrecorddescriptor.h"
#include "shell/rewardtrigger.h"

constexpr int32_t CANASTA_GAME_ID = 3115000;
constexpr int32_t CANASTA_TUTORIAL_ID = 3115001;
constexpr int CANASTA_NUM_REWARD_TRIGGERS = 20;

// The reward row with the id, or none.
const RewardTrigger* FindCanastaRewardTrigger(int triggerId);
// The trigger's amount at the skill level (clamped to 1-3); 0 for an id that
// is not Canasta's.
int32_t GetCanastaRewardValue(int triggerId, int skill);

class CanastaRoomInterface : public CardRecordDescriptor<CanastaSettings> {
 public:
  CanastaRoomInterface();
  kivRoom* CreateRoom() override;
  // The getting-started page offers the lesson (canastaroomtutorial.cpp).
  bool HasOwnGettingStarted() override;

 protected:
  void CopyOptions(const CanastaSettings& from, CanastaSettings& to) const override;
  void ClearStatistics(CanastaSettings& settings) const override { settings.gamesPlayed = settings.gamesWon = 0; }
  void ShowStatistics(StatisticsDialog& dialog, const CanastaSettings& settings) override;
  int32_t RewardValue(const CanastaSettings& settings, int triggerId) const override {
    return GetCanastaRewardValue(triggerId, settings.skill);
  }
};
