// The Pitch descriptor, game 12 of the card-games registry: it names the
// game, makes its room, fixes the seats (one person, three computer
// players), owns the Pitch block of the player's settings and its
// statistics page, supplies the game's menu (the last trick, the end of a
// replay) and holds the fifteen reward triggers with the rule that scales
// their amounts by skill and winning score. Pitch has no tutorial.
#pragma once

#include <cstdint>

#include "Card/cardrecorddescriptor.h"
#include "Card/pitch/pitchsettings.h"
#include "shell/rewardtrigger.h"


constexpr int PITCH_NUM_REWARD_TRIGGERS = 15;

// The reward row with the id, or none.
const RewardTrigger* FindPitchRewardTrigger(int triggerId);
// The amount of the trigger at the options' skill and winning score; 0 for
// an unknown id. A skill outside 1 to 3 counts as the nearest.
int32_t GetPitchRewardValue(const PitchSettings& options, int triggerId);

class PitchRoomInterface : public CardRecordDescriptor<PitchSettings> {
 public:
  PitchRoomInterface();
  kivRoom* CreateRoom() override;

 protected:
  void CopyOptions(const PitchSettings& from, PitchSettings& to) const override { CopyPitchOptions(from, to); }
  void ClearStatistics(PitchSettings& settings) const override;
  void ShowStatistics(StatisticsDialog& dialog, const PitchSettings& settings) override;
  int32_t RewardValue(const PitchSettings& settings, int triggerId) const override {
    return GetPitchRewardValue(settings, triggerId);
  }
};
