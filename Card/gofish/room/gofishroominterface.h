// The Go Fish descriptor, game 7 of the card-games registry: it names the
// game, makes its room, fixes the seats (the person and three computers),
// owns the Go Fish block of the player's settings (the skill and two
// statistics), supplies the games-menu entry and holds the eleven reward
// triggers, paid half as much again at the expert skill where the row says.
#pragma once

#include <cstdint>

#include "Card/cardrecorddescriptor.h"
#include "Card/gofish/gofishsettings.h"
#include "shell/rewardtrigger.h"

constexpr int32_t GOFISH_GAME_ID = 3114000;
constexpr int GOFISH_NUM_REWARD_TRIGGERS = 11;

// The reward row with the id, or none.
const RewardTrigger* FindGoFishRewardTrigger(int triggerId);

class GoFishRoomInterface : public CardRecordDescriptor<GoFishSettings> {
 public:
  GoFishRoomInterface();
  kivRoom* CreateRoom() override;
  // Family mode's hints: on once a game has been played.
  bool KidsHintsOn() override;

 protected:
  void CopyOptions(const GoFishSettings& from, GoFishSettings& to) const override { to.skill = from.skill; }
  void ClearStatistics(GoFishSettings& settings) const override { settings.gamesPlayed = settings.gamesWon = 0; }
  void ShowStatistics(StatisticsDialog& dialog, const GoFishSettings& settings) override;
  // The row's amount; at the expert skill times its first percentage.
  int32_t RewardValue(const GoFishSettings& settings, int triggerId) const override;
};
