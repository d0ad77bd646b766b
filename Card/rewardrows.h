// A game's reward rows written down compactly, one line a trigger, and made
// into the shell's reward rows once.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "shell/rewardtrigger.h"

// One reward row as a game writes it down: its id, name and description
// keys, base amount and its first percentage slots (the others 0).
template <size_t Slots>
struct RewardRowSource {
  int32_t id;
  const char* name;
  const char* description;
  int32_t base;
  int32_t percent[Slots];
};

// The reward rows of the written-down rows, in their order.
template <size_t Slots, size_t N>
std::array<RewardTrigger, N> MakeRewardRows(const RewardRowSource<Slots> (&sources)[N]) {
  static_assert(Slots <= static_cast<size_t>(RewardTrigger::NUM_PERCENTAGES), "more slots than a reward row holds");
  std::array<RewardTrigger, N> rows{};
  for (size_t i = 0; i < N; ++i) {
    rows[i].id = sources[i].id;
    rows[i].nameSid = sources[i].name;
    rows[i].descriptionSid = sources[i].description;
    rows[i].rank = sources[i].base;
    std::copy(std::begin(sources[i].percent), std::end(sources[i].percent), rows[i].percentages);
  }
  return rows;
}
