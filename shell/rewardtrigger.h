// One reward a game can award: a row of the game's static table of reward
// triggers, copied out by its descriptor (RoomInterface::GetRewardTrigger).
#pragma once

#include <cstdint>
#include <initializer_list>

struct RewardTrigger {
  static constexpr int NUM_PERCENTAGES = 26;

  int32_t id = 0;
  const char* nameSid = nullptr;         // the reward's name
  const char* descriptionSid = nullptr;  // what earns it
  int32_t rank = 0;                      // the base of its amount
  // Entry 0 is a flag of a few games' own; entries 1 to 3 scale the amount
  // by the game's skill level 1 to 3 (as a rule 75, 100 and 125 per cent);
  // entries 4 to 25 are the game's own adjustments.
  int32_t percentages[NUM_PERCENTAGES] = {};
};

// The trigger's amount now: the base amount scaled, in turn, by each named
// percentage entry (a game with skill levels names its level's entry first,
// then the entries of the options and states it checks), in whole numbers,
// truncated after each step. An entry outside 1 to 25 is a fault of the
// game's and is passed over.
int32_t AdjustRewardAmount(const RewardTrigger& trigger, std::initializer_list<int> entries);

// The trigger's amount at a game's skill level, scaled by the level's entry.
// A level outside 1 to 3 (as a damaged profile may hold) counts as the
// nearest level.
int32_t SkillRewardAmount(const RewardTrigger& trigger, int skill);
