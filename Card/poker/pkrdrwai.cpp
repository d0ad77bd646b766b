/*
 * Chooses the current player's betting move and discards at five-card draw by weighing its hand
 * strength against what each active opponent has done in the pot. DecideDrawBet sets up or
 * refreshes the seat's line, which classifies the hand and estimates a win chance, and then turns
 * the bet state into an action. DecideDrawDiscards classifies again and may swap the advised draw
 * for a bluffing one, whose flags steer the betting after the draw. The steps pass their results
 * through the per-seat state, so classification must precede the estimate, and the estimate the
 * choice of a bet state.
 */
#include "Card/poker/pkrdrwai.h"

#include <algorithm>

#include "Card/poker/pkrgame.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/services.h"

namespace {

DrawSeatState s_aDrawSeatState[MAX_POKER_PLAYERS];

// The deciding player: the table's current player.
struct Decider {
  int seat;
  PokerPlayer& player;
  DrawSeatState& state;
  const DrawDecisionParams& params;
  PokerPot& pot;
};

// The clamp keeps the table lookup in range, but the seat must hold a player, since the pointer is
// dereferenced at once. The result holds references, so a write to its state lands in the shared
// seat table.
Decider Current() {
  const int seat = std::clamp(pokerGame->GetCurrentPlayer(), 0, MAX_POKER_PLAYERS - 1);
  PokerPlayer& player = *pokerGame->GetPlayer(seat);
  return {seat, player, s_aDrawSeatState[seat], player.GetDrawDecisionParams(), pokerGame->thePot};
}

// The roll runs from 0 to 99, so 0 percent never comes up and 100 always does.
bool Chance(int percent) { return RandomNumber(100) < percent; }

// Calls f(seat, player, pot position) for every other seat still able to act.
template <class F>
void ForEachOpponent(const Decider& d, F f) {
  for (int s = 0; s < MAX_POKER_PLAYERS; ++s) {
    if (s == d.seat) continue;
    PokerPlayer* player = pokerGame->GetPlayer(s);
    // Seat and pot position are passed separately because the pot keeps its counts by position
    // while a player's statistics go by seat.
    if (player && player->GetPlayerStatus() == PokerPlayer::ACTIVE)
      f(s, *player, static_cast<int16_t>(player->GetPotPosition()));
  }
}

// Maps value and bluff states to one size, 1 to 3. Zero means the state carries no sized bet, as
// with STATE_CALL_DOWN or STATE_MONSTER.
int16_t Magnitude(int16_t state) {
  switch (state) {
    case STATE_VALUE_3: case STATE_BLUFF_3: return 3;
    case STATE_VALUE_2: case STATE_BLUFF_2: return 2;
    case STATE_VALUE_1: case STATE_BLUFF_1: return 1;
    default: return 0;
  }
}

// Relies on the three bluff states being consecutive: magnitude 2 gives 8 + 2 - 1 = 9,
// STATE_BLUFF_2.
int16_t BluffState(int16_t magnitude) { return static_cast<int16_t>(STATE_BLUFF_1 + magnitude - 1); }

bool IsBluff(int16_t state) { return state >= STATE_BLUFF_1 && state <= STATE_BLUFF_3; }

double Strength(const Decider& d, int16_t index) { return d.player.GetHandStrength(index) / 1000.0; }

}  // namespace

DrawSeatState& GetDrawSeatState(int seat) { return s_aDrawSeatState[std::clamp(seat, 0, MAX_POKER_PLAYERS - 1)]; }

// Zero matches neither round number in SetUpLine, so the seat's next decision builds a new line.
void StartDrawSeatHand(int seat) { GetDrawSeatState(seat).shDecisionRound = 0; }

void RollHandFactors() {
  DrawSeatState& s = Current().state;
  s.dHandFactor = (RandomNumber(21) + RandomNumber(21) + RandomNumber(21) + RandomNumber(21) + 60) * 0.01;
  for (double& factor : s.dOpponentFactor)
    factor = (RandomNumber(51) + RandomNumber(51) + RandomNumber(51) + 25) * 0.01;
}

// Also true when no active opponent is left, since nothing then clears the flag.
bool AllOthersChecked() {
  const Decider d = Current();
  bool all = true;
  ForEachOpponent(d, [&](int, PokerPlayer&, int16_t pos) { all = all && d.pot.GetChecksThisRound(pos) == 1; });
  return all;
}

// Starts at 1 and multiplies in one factor for each active opponent, using the hand index that
// ClassifyDrawHand stored. The hand factor can lift the result above 1, so treat it as a weight
// and not as a strict probability.
double EstimateWinChance(bool bBeforeDraw, int16_t shPlayerCount) {
  const Decider d = Current();
  const DrawDecisionParams& p = d.params;
  const double t = Strength(d, d.state.shHandIndex);
  // The limit shrinks as the table grows: a threshold of 200 with four players gives 200 / 100 / 4
  // = 0.5.
  const double looseLimit = p.shLooseThreshold / 100.0 / shPlayerCount;
  double c = 1.0;
  int opponents = 0;
  ForEachOpponent(d, [&](int s, PokerPlayer& opponent, int16_t pos) {
    ++opponents;
    const double rate = d.player.GetUncontestedRate(static_cast<int16_t>(s), shPlayerCount);
    if (rate * d.state.dOpponentFactor[s] > looseLimit) {
      // A loose player's betting says little about his cards.
      c *= t;
    } else {
      int shCurrentBets, shCurrentCalls, shCurrentChecks = 0, shOldBets = 0, shOldCalls = 0;
      double draw = 0.0;
      if (bBeforeDraw) {
        // Before the draw the totals count as current action. Checks ease the threat only for an
        // opponent who has neither bet nor called.
        shCurrentBets = d.pot.GetTotalBets(pos);
        shCurrentCalls = d.pot.GetTotalCalls(pos);
        if (shCurrentBets == 0 && shCurrentCalls == 0) shCurrentChecks = d.pot.GetTotalChecks(pos);
      } else {
        // After the draw this round's action counts double, and what is left of the totals becomes
        // old action with weights of its own.
        shCurrentBets = 2 * d.pot.GetBetsThisRound(pos);
        shCurrentCalls = 2 * d.pot.GetCallsThisRound(pos);
        shOldBets = d.pot.GetTotalBets(pos) - d.pot.GetBetsThisRound(pos);
        shOldCalls = d.pot.GetTotalCalls(pos) - d.pot.GetCallsThisRound(pos);
        switch (opponent.nCardsDrawn) {
          case 0: draw = p.shStoodPatWeight / 100.0; break;
          case 1: draw = p.shDrewOneWeight / 100.0; break;
          case 2: draw = p.shDrewTwoWeight / 100.0; break;
          case 3: draw = p.shDrewThreeWeight / 100.0; break;
          default: break;
        }
      }
      if (shCurrentBets < 0) Assert("shCurrentBets >= 0", __FILE__, __LINE__);
      if (shCurrentCalls < 0) Assert("shCurrentCalls >= 0", __FILE__, __LINE__);
      if (shCurrentChecks < 0) Assert("shCurrentChecks >= 0", __FILE__, __LINE__);
      if (shOldBets < 0) Assert("shOldBets >= 0", __FILE__, __LINE__);
      if (shOldCalls < 0) Assert("shOldCalls >= 0", __FILE__, __LINE__);
      double threat = 1.0;
      threat += p.shOldBetWeight / 100.0 * shOldBets;
      threat += p.shOldCallWeight / 100.0 * shOldCalls;
      threat += p.shCurrentBetWeight / 100.0 * shCurrentBets;
      threat += p.shCurrentCallWeight / 100.0 * shCurrentCalls;
      threat -= p.shCallEase / 100.0 * shCurrentChecks;
      threat += draw;
      // A threat of 1 leaves the bare strength and a larger one lowers it: strength 0.8 with
      // threat 1.5 gives 1 - 0.2 * 1.5 = 0.7.
      c *= 1.0 - (1.0 - t) * threat;
    }
    // A large threat can make a factor negative. Clamping after each opponent keeps two negative
    // factors from multiplying into a positive chance.
    if (c < 0.0) c = 0.0;
  });
  // With nobody left to act the hand is worth what it is against one
  // opponent; a drawing hand is worth its chance of filling, whoever bets.
  if (opponents == 0 || d.state.bUsingDrawIndex) c = t;
  return c * d.state.dHandFactor;
}

// Stores the hand as it stands, then before the draw switches to the drawing index if that
// promises more. The index and the cleared flag are written first because EstimateWinChance reads
// both.
void ClassifyDrawHand(bool bBeforeDraw, int16_t shPlayersIn) {
  const Decider d = Current();
  const PokerHand hand = d.player.GetHand();
  d.state.shHandIndex = static_cast<int16_t>(hand.GetHandIndex());
  d.state.bUsingDrawIndex = false;
  if (!bBeforeDraw) return;
  const int drawing = hand.GetDrawingIndex();
  if (drawing < 0) return;
  const double made = EstimateWinChance(true, shPlayersIn);
  if (Strength(d, static_cast<int16_t>(drawing)) > made) {
    d.state.shHandIndex = static_cast<int16_t>(drawing);
    d.state.bUsingDrawIndex = true;
  }
}

// Tests the thresholds from the highest down and stores the first state that fits. Returns false
// with the state untouched when none does, which leaves the caller to check or call.
bool ChooseBetState(int16_t shPlayersIn) {
  const Decider d = Current();
  const DrawDecisionParams& p = d.params;
  int checks = 0;
  bool someoneBet = false;
  ForEachOpponent(d, [&](int, PokerPlayer&, int16_t pos) {
    checks += d.pot.GetChecksThisRound(pos);
    if (d.pot.GetBetsThisRound(pos) > 0) someoneBet = true;
  });
  // A single bet this round voids the checks, so checking adds to the urge to bluff only while
  // nobody has bet.
  if (someoneBet) checks = 0;
  const int urge = d.state.shBluffPressure + checks * RandomNumber(p.shCheckPressure + 1);
  const double win = d.state.dWinChance;
  // An urge up to 10 adds nothing; 25 lifts a win chance of 0.30 to 0.45.
  const double bluff = urge > 10 ? win + (urge - 10) / 100.0 : win;
  const int up = RandomNumber(p.shThresholdNoise);
  const int down = RandomNumber(p.shThresholdNoise);
  // The rolls shift an even share of the pot: 10 up and 4 down among four players give 1.06 / 4 =
  // 0.265, so a threshold of 20 asks for a win chance above 0.465.
  const double noise = (1.0 + up / 100.0 - down / 100.0) / shPlayersIn;
  const double l3 = p.shBetThreshold3 / 100.0 + noise;
  const double l2 = p.shBetThreshold2 / 100.0 + noise;
  const double l1 = p.shBetThreshold1 / 100.0 + noise;
  int16_t state;
  // The flags from ChooseBluffDraw rank between the value levels: a pat bluff yields only to
  // STATE_VALUE_3, a one-card bluff also to STATE_VALUE_2.
  if (l3 < win)
    state = STATE_VALUE_3;
  else if (d.state.bPatBluff)
    state = STATE_BLUFF_3;
  else if (l2 < win)
    state = STATE_VALUE_2;
  else if (d.state.bOneCardBluff)
    state = STATE_BLUFF_2;
  else if (l1 < win)
    state = STATE_VALUE_1;
  else if (l3 < bluff)
    state = STATE_BLUFF_3;
  else if (l2 < bluff)
    state = STATE_BLUFF_2;
  else if (l1 < bluff)
    state = STATE_BLUFF_1;
  else
    return false;
  d.state.shBetState = state;
  return true;
}

int16_t GetBetChance(bool bBeforeDraw, int16_t shMagnitude, int16_t shPlayersIn) {
  const Decider d = Current();
  const int x = d.player.GetBetChanceParam(shMagnitude);
  // With the betting still open after the draw, the chance moves halfway to certainty: 40 becomes
  // 40 + 60 / 2 = 70.
  if (!bBeforeDraw && d.pot.IsCheckOrBetPossible()) return static_cast<int16_t>(x + (100 - x) / 2);
  // The more bets this player has made and the more players are in, the
  // less it wants to raise again.
  const int n = d.pot.GetBetsThisRound(static_cast<int16_t>(d.player.GetPotPosition())) + shPlayersIn - 2;
  // Before the draw the cuts start one step later. At n = 2 a chance of 60 falls to 40 before the
  // draw but to 30 after it.
  int chance = x;
  if (!bBeforeDraw) {
    if (n == 1) chance = x * 2 / 3;
    else if (n == 2) chance = x / 2;
    else if (n == 3) chance = x / 3;
    else if (n > 3) chance = x / 4;
  } else {
    if (n == 2) chance = x * 2 / 3;
    else if (n == 3) chance = x / 2;
    else if (n > 3) chance = x / 3;
  }
  return static_cast<int16_t>(chance);
}

namespace {

// Sets the seat's line up at its first decision of a round, or refreshes it.
void SetUpLine(const Decider& d, bool bBeforeDraw, int16_t shPlayersDealt, int16_t shPlayersIn) {
  DrawSeatState& s = d.state;
  const int16_t round = bBeforeDraw ? 1 : 2;
  if (s.shDecisionRound == round) {
    if (shPlayersIn == s.shPlayersInAtDecision || s.shBetState == STATE_MONSTER || s.shBetState == STATE_STRONG ||
        s.shBetState == STATE_CALL_DOWN) {
      // A settled line outlasts another player's fold; just the estimate follows the new betting.
      s.dWinChance = EstimateWinChance(bBeforeDraw, shPlayersDealt);
    } else {
      // Someone folded since: look at the hand afresh.
      s.shPlayersInAtDecision = shPlayersIn;
      ClassifyDrawHand(bBeforeDraw, shPlayersIn);
      s.dWinChance = EstimateWinChance(bBeforeDraw, shPlayersDealt);
      s.shBetState = STATE_EVALUATE;
    }
    return;
  }
  // Must come before ClassifyDrawHand, whose estimate uses these factors.
  if (bBeforeDraw) RollHandFactors();
  ClassifyDrawHand(bBeforeDraw, shPlayersIn);
  int bets = 0;
  ForEachOpponent(d, [&](int, PokerPlayer&, int16_t pos) { bets += d.pot.GetTotalBets(pos); });
  const int bluffRate = d.params.shBluffRate;
  if (bBeforeDraw) {
    const int first = RandomNumber(bluffRate);
    const int second = RandomNumber(bluffRate);
    // The two equal rolls centre on zero, and opposing bets pull the result down: rolls of 30 and
    // 10, two bets and a pressure roll of 3 give 30 - 10 - 6 = 14.
    s.shBluffPressure =
        static_cast<int16_t>(first - second - bets * RandomNumber(d.params.shBetPressure + 1));
  } else {
    s.shBluffPressure =
        static_cast<int16_t>(s.shBluffPressure - bets * RandomNumber(d.params.shBetPressure + 1));
  }
  s.shDecisionRound = round;
  s.shPlayersInAtDecision = shPlayersIn;
  s.dWinChance = EstimateWinChance(bBeforeDraw, shPlayersDealt);
  s.shBetState = STATE_EVALUATE;
  // Index 25 turns strong four times in five and 24 three times in five. Everything below stays in
  // evaluation, where pot odds and thresholds decide.
  switch (s.shHandIndex) {
    case 28: s.shBetState = STATE_MONSTER; break;
    case 27: case 26: s.shBetState = STATE_STRONG; break;
    case 25: if (RandomNumber(5) < 4) s.shBetState = STATE_STRONG; break;
    case 24: if (RandomNumber(5) < 3) s.shBetState = STATE_STRONG; break;
    default: break;
  }
}

// A value or bluff state whose bet chance came up.
BettingAction BetByMagnitude(const Decider& d, int16_t magnitude) {
  DrawSeatState& s = d.state;
  PokerPot& pot = d.pot;
  d.player.SetLimitBetOrRaiseAggressiveness(magnitude);
  // With neither a bet nor a raise open, a bluff cannot push anyone out, so it gives up while a
  // value state goes on.
  if (!pot.IsCheckOrBetPossible() && !pot.IsRaisePossible() && s.shBetState == BluffState(magnitude))
    return ACTION_FOLD;
  if (Chance(d.params.shStepDownChance)) {
    // The lower state is a value state or calling down even for a bluff, so magnitude 3 becomes
    // STATE_VALUE_2.
    static constexpr int16_t kLower[4] = {0, STATE_CALL_DOWN, STATE_VALUE_1, STATE_VALUE_2};
    s.shBetState = kLower[magnitude];
  } else if (Chance(d.params.shReconsiderChance)) {
    s.shBetState = STATE_EVALUATE;
  }
  if (pot.IsCheckOrBetPossible()) return ACTION_OPEN;
  if (pot.IsRaisePossible() && RandomNumber(3) != 0) return ACTION_RAISE;
  if (magnitude == 3) return ACTION_CALL;
  return s.shBetState == BluffState(magnitude) ? ACTION_FOLD : ACTION_CALL;
}

}  // namespace

// Monster and strong hands act without looking at pot odds. Evaluation may fold on the odds or
// choose a bet state, which then has to pass its bet chance. State changes made on the way also
// shape the seat's next turn.
BettingAction DecideDrawBet(bool bBeforeDraw, int16_t shPlayersDealt, int16_t shPlayersIn) {
  if (!pokerGame) {
    Assert("pokerGame", __FILE__, __LINE__);
    return ACTION_FOLD;
  }
  const int current = pokerGame->GetCurrentPlayer();
  // Checked here because Current clamps a bad seat without a word.
  if (!(current >= 0)) Assert("pokerGame->GetCurrentPlayer() >= 0", __FILE__, __LINE__);
  if (!(current < PokerPlayer::MAX_POKER_PLAYERS))
    Assert("pokerGame->GetCurrentPlayer() < PokerPlayer::MAX_POKER_PLAYERS", __FILE__, __LINE__);
  const Decider d = Current();
  DrawSeatState& s = d.state;
  PokerPot& pot = d.pot;
  SetUpLine(d, bBeforeDraw, shPlayersDealt, shPlayersIn);

  if (s.shBetState == STATE_MONSTER) {
    d.player.SetLimitBetOrRaiseAggressiveness(3);
    // Checks about once in eight, but not when the others have all checked, as that would close
    // the round without a bet.
    if (pot.IsCheckOrBetPossible()) return AllOthersChecked() || RandomNumber(8) != 0 ? ACTION_OPEN : ACTION_CHECK;
    return pot.IsRaisePossible() ? ACTION_RAISE : ACTION_CALL;
  }
  if (s.shBetState == STATE_STRONG) {
    d.player.SetLimitBetOrRaiseAggressiveness(3);
    if (pot.IsCheckOrBetPossible()) return AllOthersChecked() || RandomNumber(5) != 0 ? ACTION_OPEN : ACTION_CHECK;
    if (!pot.IsRaisePossible()) return ACTION_CALL;
    // Both rolls must succeed, so a chance of 30 works out at 9 percent. The raise goes ahead
    // either way.
    if (Chance(d.params.shStepDownChance) && Chance(d.params.shStepDownChance)) s.shBetState = STATE_VALUE_3;
    return ACTION_RAISE;
  }
  if (s.shBetState == STATE_EVALUATE) {
    if (pot.IsCallPossible()) {
      // Pot odds: the estimate times the pot over the amount to call.
      const double odds = s.dWinChance / (static_cast<double>(pot.GetAmountToCall()) / pot.GetTotal());
      const auto unit = static_cast<int16_t>(d.params.shCallMarginUnit * (RandomNumber(shPlayersIn - 1) + 1));
      const int first = RandomNumber(unit);
      const int second = RandomNumber(unit);
      int margin = first + second - RandomNumber(unit);
      if (bBeforeDraw) margin -= RandomNumber(d.params.shCallEase);
      // Each point asks for 0.05 more in odds: a margin of 10 needs odds above 1.5. The floor of
      // -19 keeps the bar at 0.05 or more.
      if (margin < -19) margin = -19;
      if (!(margin / 20.0 + 1.0 < odds)) return ACTION_FOLD;
      if (!ChooseBetState(shPlayersIn)) {
        if (Chance(d.params.shCallDownChance)) s.shBetState = STATE_CALL_DOWN;
        return ACTION_CALL;
      }
    } else if (!ChooseBetState(shPlayersIn)) {
      return ACTION_CHECK;
    }
  }
  // Only calling down arrives here with magnitude 0, and it skips the bet roll.
  const int16_t magnitude = Magnitude(s.shBetState);
  if (magnitude > 0 && RandomNumber(100) < GetBetChance(bBeforeDraw, magnitude, shPlayersIn))
    return BetByMagnitude(d, magnitude);
  // A magnitude state whose chance failed, or calling down.
  if (pot.IsCallPossible() && IsBluff(s.shBetState)) return ACTION_FOLD;
  // Reconsidering affects the next turn; this move is still a check or a call.
  if (Chance(d.params.shReconsiderChance)) s.shBetState = STATE_EVALUATE;
  return pot.IsCheckOrBetPossible() ? ACTION_CHECK : ACTION_CALL;
}

// Returns how many cards to draw in place of the normal advice, or -1 to keep that advice. The
// flags record a bluff for ChooseBetState to follow up after the draw.
int16_t ChooseBluffDraw(const PokerHand& hand) {
  const Decider d = Current();
  DrawSeatState& s = d.state;
  const int bluffRate = d.params.shBluffRate;
  // Cleared ahead of the early return, so a bluff from an earlier hand cannot reach the betting
  // after this draw.
  s.bPatBluff = false;
  s.bOneCardBluff = false;
  if (s.bUsingDrawIndex || d.player.GetPlayerStatus() == PokerPlayer::ALLIN) return -1;
  PokerHandValue value;
  hand.Evaluate(value);
  const PokerHandCategory category = value.GetCategory();
  // Disguising four or three of a kind sets no flag, so the later betting still goes by the hand's
  // strength.
  if (category == FourOfAKind) return RandomNumber(2) == 0 ? 0 : -1;
  if (category == ThreeOfAKind) return RandomNumber(20) < d.params.shDrawTwoChance ? 2 : -1;
  if (category == TwoPair) {
    // Both rolls must hit: a bluff rate of 60 gives 60/600 * 60/200, or 3 percent.
    if (RandomNumber(600) < bluffRate && RandomNumber(200) < bluffRate) {
      s.bPatBluff = true;
      return 0;
    }
    return -1;
  }
  if (category == OnePair || category == NoPair) {
    if (RandomNumber(80) < d.params.shDrawTwoChance) return 2;
    if (RandomNumber(1200) < bluffRate && RandomNumber(400) < bluffRate) {
      s.bOneCardBluff = true;
      return 1;
    }
    if (RandomNumber(1200) < bluffRate && RandomNumber(400) < bluffRate) {
      s.bPatBluff = true;
      return 0;
    }
  }
  return -1;
}

void DecideDrawDiscards(bool discard[5], int16_t shPlayersIn) {
  if (!pokerGame) {
    Assert("pokerGame", __FILE__, __LINE__);
    return;
  }
  const Decider d = Current();
  const PokerHand hand = d.player.GetHand();
  // A seat that made no decision before the draw (it was all in) rolls its
  // factors now.
  if (d.state.shDecisionRound != 1) RollHandFactors();
  // Classified anew for the players now in. ChooseBluffDraw reads bUsingDrawIndex, so it has to
  // follow.
  ClassifyDrawHand(true, shPlayersIn);
  const int16_t bluff = ChooseBluffDraw(hand);
  hand.GetDrawAdvice(d.state.shHandIndex, discard, bluff);
}
