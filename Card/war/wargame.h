// What the War turn controller reckons from the rules at the end of a battle
// and of a game: the players' statistics and the reward triggers.
#pragma once

#include <cstdint>

#include "Card/war/warstate.h"

// Reward triggers of the game.
enum WarReward {
  WAR_REWARD_GAME_WON = 281,
  WAR_REWARD_BY_ONE = 282,      // a war won by exactly one rank
  WAR_REWARD_BY_NINE = 283,     // a war won by more than eight ranks
  WAR_REWARD_TWO_WARS = 284,    // two ties in a row; 285 three, 286 four or more
  WAR_REWARD_THREE_WARS = 285,
  WAR_REWARD_FOUR_WARS = 286,
  WAR_REWARD_ACE_CAPTURED = 287,  // an ace from the loser's face-down cards
};

class WarGame : public kivObject {
 public:
  // The kinds of GiveRewards.
  enum RewardKind { REWARDS_BATTLE = 0, REWARDS_GAME_OVER = 1 };

  explicit WarGame(WarState& state) : m_rState(state) {}
  ~WarGame() override = default;

  // Counts the ended game for each human seat and saves its player.
  void RecordStatistics();
  // Awards the triggers of a battle won by battleWinner (REWARDS_BATTLE) or
  // of the game's end, to the seats that are not computers; then starts the
  // next reckoning.
  void GiveRewards(int kind, int battleWinner);
  // The end of a battle's animation: only a battle that ends a war is
  // reckoned.
  void BattleShown(int battleWinner);

 private:
  WarState& m_rState;
};
