// The computer players of the blackjack table: how much to bet (following
// the Hi-Lo true count, and in tournaments chasing or protecting a lead),
// whether to take insurance, and which action to play by the basic-strategy
// table. The play decision is also the advice the strategy coach gives the
// person. It reads the table and the seat's player and changes nothing.
#pragma once

#include "casino/blackjack/blackjackstate.h"
#include "kivlib/kivobject.h"

class Random;

constexpr int BJ_STRATEGY_ROWS = 31;
constexpr int BJ_STRATEGY_COLUMNS = 10;
// The strategy table's entries.
constexpr int BJ_PLAY_HIT = 1;
constexpr int BJ_PLAY_STAND = 2;
constexpr int BJ_PLAY_DOUBLE = 3;  // double down when allowed, else hit (stand on soft 18)
constexpr int BJ_PLAY_SPLIT = 4;
constexpr int BJ_PLAY_SURRENDER = 5;  // surrender when allowed, else hit
// Rows by hand class (see GetHandRow), columns by the dealer's up card 2, 3,
// 4, 5, 6, 7, 8, 9, ten-valued, ace.
extern const uint8_t kBlackjackStrategy[BJ_STRATEGY_ROWS][BJ_STRATEGY_COLUMNS];

class BlackjackAI : public kivObject {
 public:
  BlackjackAI(BlackjackState& state, Random& random) : m_rState(state), m_rRandom(random) {}
  ~BlackjackAI() override = default;

  // The action (BJ_STAND .. BJ_SURRENDER) for the seat's current hand.
  int GetPlayAction(int seat);
  // The hand class of the seat's current hand: row 0 to 30.
  int GetHandRow(int seat);
  // The dealer's up card: column 0 to 9.
  int GetDealerColumn();
  bool TakesInsurance(int seat);
  // Dollars to bet (0: do not bet).
  int GetBet(int seat);
  int GetBaseBet(int seat);

 private:
  int Draw(int limit);
  // The tournament's bet (steps 1 to 8), or -1 to go on with the ordinary
  // bet under cap.
  int GetTournamentBet(int seat, int& cap);

  BlackjackState& m_rState;
  Random& m_rRandom;
};
