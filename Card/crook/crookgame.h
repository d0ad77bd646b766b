// The Crook controller's moves for the seat to play, as the table's clicks
// and buttons and the computer player make them, with their sounds, and the
// statistics and reward triggers of the game.
#pragma once

#include <cstdint>

#include "Card/crook/crookstate.h"

// Reward triggers of the game.
enum CrookReward {
  CROOK_REWARD_GAME_WON = 273,
  CROOK_REWARD_SMALL_TAKE = 274,  // the table cleared taking up to 3 cards
  CROOK_REWARD_TAKE_4 = 275,      // 276, 277, 278: 5, 6, 7 cards
  CROOK_REWARD_TAKE_5 = 276,
  CROOK_REWARD_TAKE_6 = 277,
  CROOK_REWARD_TAKE_7 = 278,
  CROOK_REWARD_TAKE_8 = 279,      // 8 or more
  CROOK_REWARD_RED_TAKE = 280,    // exactly a diamond and a heart
};

// Sounds of the moves.
constexpr int CROOK_SOUND_CLEARED = 4009;
constexpr int CROOK_SOUND_MOVE = 4014;
constexpr int CROOK_SOUND_REFUSED = 4023;

class CrookGame : public kivObject {
 public:
  // The kinds of GiveRewards.
  enum RewardKind { REWARDS_CAPTURE_START = 0, REWARDS_CAPTURE_DONE = 1, REWARDS_GAME_END = 2 };

  explicit CrookGame(CrookState& state) : m_rState(state) {}
  ~CrookGame() override = default;

  void SelectHandCard(int index);
  void ToggleTableCard(int slot);
  // The "SID_CROOK_MATCH" button: takes the selected table cards, and ends
  // the turn once nothing more adds up to the card.
  void Capture();
  void Build();
  void Discard();
  void RecordStatistics();
  void GiveRewards(int kind, int seat);

 private:
  CrookState& m_rState;
};
