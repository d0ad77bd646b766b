// One reward a game can award: a row of the game's static table of reward
// triggers, copied out by its descriptor (RoomInterface::GetRewardTrigger).
#pragma once

#include <cstdint>

struct RewardTrigger {
  int32_t id = 0;
  const char* nameSid = nullptr;         // the reward's name
  const char* descriptionSid = nullptr;  // what earns it
  int32_t rank = 0;                      // the base of its amount
};
