// The Pitch descriptor, game 12 of the card-games registry: it names the
// game, makes its room, fixes the seats (one person, three computer
// players), owns the Pitch block of the player's settings and its
// statistics page, supplies the game's menu (the last trick, the end of a
// replay) and holds the fifteen reward triggers with the rule that scales
// their amounts by skill and winning score. Pitch has no tutorial.
#pragma once

#include <cstdint>

#include "Card/carddescriptor.h"
#include "shell/rewardtrigger.h"

struct PitchSettings;

constexpr int PITCH_NUM_REWARD_TRIGGERS = 15;

// The reward row with the id, or none.
const RewardTrigger* FindPitchRewardTrigger(int triggerId);
// The amount of the trigger at the options' skill and winning score; 0 for
// an unknown id. A skill outside 1 to 3 counts as the nearest.
int32_t GetPitchRewardValue(const PitchSettings& options, int triggerId);

class PitchRoomInterface : public CardDescriptor {
 public:
  PitchRoomInterface();
  kivRoom* CreateRoom() override;
  void SetDefaultOptions(GameSettingsBlock* block) override;
  void StoreOptions(GameSettingsBlock* block) override;
  void ResetStatistics(GameSettingsBlock* block) override;
  void FillStatistics(StatisticsDialog* dialog, int page) override;
  int32_t GetRewardValue(int triggerId) override;
};
