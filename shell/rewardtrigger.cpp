/*
 * Turns a trigger's base amount into the amount to pay, by applying percentage entries one after
 * another.
 */
#include "shell/rewardtrigger.h"

#include <algorithm>

#include "kivlib/platform/osutil.h"

int32_t AdjustRewardAmount(const RewardTrigger& trigger, std::initializer_list<int> entries) {
  int64_t amount = trigger.rank;
  for (int entry : entries) {
    if (entry < 1 || entry >= RewardTrigger::NUM_PERCENTAGES) {
      Assert("false", __FILE__, __LINE__);
      continue;
    }
    // A base of 50 with entries of 75 and 125 becomes 37, then 46.
    amount = amount * trigger.percentages[entry] / 100;
  }
  return static_cast<int32_t>(amount);
}

int32_t SkillRewardAmount(const RewardTrigger& trigger, int skill) {
  return AdjustRewardAmount(trigger, {std::clamp(skill, 1, 3)});
}
