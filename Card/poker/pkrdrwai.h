// The computer players' betting and drawing at five-card draw. Each decision
// is made for the table's current player from its cards, its strategy, what
// it has seen of the others and the pot; a per-seat line of play (value
// betting, bluffing, calling down) carries a seat's intent from one turn of a
// hand to the next.
#pragma once

#include <cstdint>

#include "Card/poker/pkrplayr.h"

enum BettingAction : int8_t {
  ACTION_FOLD = 0,
  ACTION_CHECK = 1,
  ACTION_OPEN = 2,
  ACTION_CALL = 3,
  ACTION_RAISE = 4,
  // The hand flow's mark for the human's turn.
  ACTION_ASK_HUMAN = 5,
};

enum BetState : int16_t {
  STATE_EVALUATE = 1,
  STATE_CALL_DOWN = 2,
  STATE_VALUE_1 = 3,
  STATE_VALUE_2 = 4,
  STATE_VALUE_3 = 5,
  STATE_MONSTER = 6,
  STATE_STRONG = 7,
  STATE_BLUFF_1 = 8,
  STATE_BLUFF_2 = 9,
  STATE_BLUFF_3 = 10,
};

// A seat's line of play in the current hand.
struct DrawSeatState {
  // 0 none this hand, 1 the round before the draw, 2 the round after.
  int16_t shDecisionRound = 0;
  int16_t shPlayersInAtDecision = 0;
  int16_t shBetState = STATE_EVALUATE;
  int16_t shHandIndex = 0;
  bool bUsingDrawIndex = false;
  double dWinChance = 0.0;
  double dHandFactor = 1.0;
  double dOpponentFactor[MAX_POKER_PLAYERS] = {};
  int16_t shBluffPressure = 0;
  bool bPatBluff = false;
  bool bOneCardBluff = false;
};

// The seat's entry, shared by every computer player at the table.
DrawSeatState& GetDrawSeatState(int seat);
// At the deal: the seat has made no decision in the new hand yet.
void StartDrawSeatHand(int seat);

// The current player's move in a betting round; for ACTION_OPEN and
// ACTION_RAISE the player's aggressiveness is set for the bet sizing.
BettingAction DecideDrawBet(bool bBeforeDraw, int16_t shPlayersDealt, int16_t shPlayersIn);
// The current player's discards at the draw, one flag per card of its hand.
void DecideDrawDiscards(bool discard[5], int16_t shPlayersIn);

// The steps of the decisions, for the current player.
bool AllOthersChecked();
double EstimateWinChance(bool bBeforeDraw, int16_t shPlayerCount);
void ClassifyDrawHand(bool bBeforeDraw, int16_t shPlayersIn);
bool ChooseBetState(int16_t shPlayersIn);
void RollHandFactors();
int16_t GetBetChance(bool bBeforeDraw, int16_t shMagnitude, int16_t shPlayersIn);
int16_t ChooseBluffDraw(const PokerHand& hand);
