// The award of game rewards and what rewards are worth: a game trigger's
// rank and the player's skill give its amount of PellorBucks, scaled along
// the rank table. Shell's reward operations live in rewardaward.cpp; these
// are the rules they stand on.
#pragma once

#include <cstdint>

class FMResourceManager;
class Rewards;

// PB × 100 at the ranks 50, 100, ..., 1000.
extern const int32_t g_aRewardRankTable[20];

inline bool IsGameReward(int32_t id) { return id < 10000; }

// The value of a trigger of that rank whose game gives it amount, divided by
// divisor. Ranks past the table's end take its last entry; a rank of 0 or
// less is worth nothing.
int32_t ScaleRankedAmount(int32_t rank, int32_t amount, int32_t divisor);

// Whether the owner of the reward account (none: owns everything) owns the
// face pieces given by face feature; a piece of 0 stands for the
// catalogue's first piece of that feature.
bool AreFacePiecesOwnedBy(const FMResourceManager& catalogue, const Rewards* rewards, const int32_t* pieces);
