// The Old Maid descriptor, game 10 of the card-games registry: it names the
// game, makes its room, fixes the seats (the person and three computers),
// owns the Old Maid block of the player's settings (the tutorial option and
// two statistics), supplies the games-menu entry and holds the seven reward
// triggers, whose amounts do not change with any setting.
#pragma once

#include <cstdint>

#include "Card/cardrecorddescriptor.h"
#include "Card/oldmaid/oldmaidsettings.h"
#include "shell/rewardtrigger.h"

constexpr int32_t OLDMAID_GAME_ID = 3105000;
constexpr int OLDMAID_NUM_REWARD_TRIGGERS = 7;

// The reward row with the id, or none.
const RewardTrigger* FindOldMaidRewardTrigger(int triggerId);

class OldMaidRoomInterface : public CardRecordDescriptor<OldMaidSettings> {
 public:
  OldMaidRoomInterface();
  kivRoom* CreateRoom() override;
  // Family mode: the game asks for the C answer too; its hints are on once
  // a game has been played.
  bool HasKidsFlagC() override { return true; }
  bool KidsHintsOn() override;

 protected:
  void CopyOptions(const OldMaidSettings& from, OldMaidSettings& to) const override {
    to.tutorialMode = from.tutorialMode;
  }
  void ClearStatistics(OldMaidSettings& settings) const override { settings.gamesPlayed = settings.gamesTrolled = 0; }
  void ShowStatistics(StatisticsDialog& dialog, const OldMaidSettings& settings) override;
  // The row's amount: no setting changes it.
  int32_t RewardValue(const OldMaidSettings& settings, int triggerId) const override;
};
