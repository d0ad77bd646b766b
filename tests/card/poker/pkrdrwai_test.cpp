// The computer players' betting and drawing at five-card draw, with the
// draws that matter scripted.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Card/poker/pkrdrwai.h"
#include "pokertesting.h"

using namespace pokertest;

namespace {

class PokerDrawTest : public PokerTableTest {
 protected:
  // n players at seats 0 .. n - 1, all in the hand with strategy 1, pot
  // positions by seat; the pot's betting round starts at that position.
  void Deal(int players, int16_t first, int16_t raises = 3) {
    m_poGame->SeatPlayers(players);
    for (int seat = 0; seat < players; ++seat) {
      Seat(seat).SetPotPosition(seat);
      Seat(seat).SetPlayerStatus(PokerPlayer::ACTIVE);
      Seat(seat).SetDrawDecisionParams(1);
      Seat(seat).nCardsDrawn = 3;
      StartDrawSeatHand(seat);
    }
    Pot().Init(static_cast<int16_t>(players));
    Pot().StartBettingRound(first, raises);
  }
  PokerPot& Pot() { return m_poGame->thePot; }
  // The seat has already set its line up in this round.
  DrawSeatState& Decided(int seat, int16_t state, int16_t playersIn, int16_t round = 1) {
    DrawSeatState& s = GetDrawSeatState(seat);
    s.shDecisionRound = round;
    s.shPlayersInAtDecision = playersIn;
    s.shBetState = state;
    s.shBluffPressure = 0;
    s.bPatBluff = s.bOneCardBluff = false;
    s.dHandFactor = 1.0;
    for (double& f : s.dOpponentFactor) f = 1.0;
    return s;
  }
  BettingAction Decide(int seat, bool before, int16_t dealt, int16_t in) {
    m_poGame->SetCurrentPlayer(seat);
    return DecideDrawBet(before, dealt, in);
  }
};

}  // namespace

TEST_F(PokerDrawTest, AStraightFlushOpensSaveOneTimeInEight) {
  const std::pair<uint32_t, BettingAction> cases[] = {{0, ACTION_CHECK}, {1, ACTION_OPEN}, {7, ACTION_OPEN}};
  for (const auto& [draw, action] : cases) {
    Deal(3, 1);
    Give(1, "5H 6H 7H 8H 9H");
    m_poRandom->When(8, {draw});
    EXPECT_EQ(Decide(1, true, 3, 3), action) << draw;
    EXPECT_EQ(GetDrawSeatState(1).shBetState, STATE_MONSTER);
    EXPECT_EQ(Seat(1).GetLimitBetOrRaiseAggressiveness(), 3);
    EXPECT_TRUE(m_poRandom->AllUsed());
  }
  // Once every other player has checked, it always opens.
  Deal(3, 2);
  Give(1, "5H 6H 7H 8H 9H");
  Pot().Check();
  Pot().Check();
  m_poRandom->ClearLimits();
  EXPECT_EQ(Decide(1, true, 3, 3), ACTION_OPEN);
  EXPECT_EQ(m_poRandom->CountDraws(8), 0);
}

TEST_F(PokerDrawTest, FourOfAKindRaisesOrCalls) {
  const std::pair<int16_t, BettingAction> cases[] = {{3, ACTION_RAISE}, {0, ACTION_CALL}};
  for (const auto& [raises, action] : cases) {
    Deal(3, 0, raises);
    Give(1, "9C 9D 9H 9S 2C");
    Pot().Bet(50);
    EXPECT_EQ(Decide(1, true, 3, 3), action) << raises;
    EXPECT_EQ(Seat(1).GetLimitBetOrRaiseAggressiveness(), 3);
  }
}

TEST_F(PokerDrawTest, WithEveryOpponentAllInTheEstimateIsTheHandsStrength) {
  Deal(3, 1);
  Give(1, "KC KD 2H 7S 9C");
  Seat(0).SetPlayerStatus(PokerPlayer::ALLIN);
  Seat(2).SetPlayerStatus(PokerPlayer::ALLIN);
  m_poGame->SetCurrentPlayer(1);
  DrawSeatState& s = Decided(1, STATE_EVALUATE, 3);
  ClassifyDrawHand(true, 3);
  EXPECT_EQ(s.shHandIndex, 16);
  s.dHandFactor = 0.9;
  EXPECT_DOUBLE_EQ(EstimateWinChance(true, 3), 0.875 * 0.9);
  EXPECT_TRUE(AllOthersChecked());
}

// Seat 0 bets once into seat 1's pair of kings (0.875 in strategy 1): a
// threat of 1 + 0.30, unless seat 0 has won so many pots uncontested that
// his bets mean little.
TEST_F(PokerDrawTest, ALooseOpponentsBetsAreIgnored) {
  Deal(2, 0);
  Give(1, "KC KD 2H 7S 9C");
  Pot().Bet(50);
  m_poGame->SetCurrentPlayer(1);
  Decided(1, STATE_EVALUATE, 2);
  ClassifyDrawHand(true, 2);
  EXPECT_DOUBLE_EQ(EstimateWinChance(true, 2), 1.0 - 0.125 * 1.3);
  for (int i = 0; i < 10; ++i) {
    Seat(1).GetDrawOpponentStats()->CountHandDealt(0, 2);
    Seat(1).GetDrawOpponentStats()->CountUncontestedWin(0, 2);
  }
  EXPECT_GT(Seat(1).GetUncontestedRate(0, 2), 0.5 / 2);
  EXPECT_DOUBLE_EQ(EstimateWinChance(true, 2), 0.875);
  Pot().Raise(50);  // his raise back changes nothing
  Pot().Raise(50);
  EXPECT_DOUBLE_EQ(EstimateWinChance(true, 2), 0.875);
}

// Checks lower the threat; enough betting drives the estimate to 0.
TEST_F(PokerDrawTest, ChecksEaseTheThreatAndHeavyBettingEndsIt) {
  Deal(3, 2);
  Give(1, "KC KD 2H 7S 9C");
  Pot().Check();
  Pot().Check();
  m_poGame->SetCurrentPlayer(1);
  Decided(1, STATE_EVALUATE, 3);
  ClassifyDrawHand(true, 3);
  const double one = 1.0 - 0.125 * (1.0 - 0.05);
  EXPECT_DOUBLE_EQ(EstimateWinChance(true, 3), one * one);
  // After the draw, stood-pat opponents who bet twice: 1 + 0.3 x 4 + 2.0.
  Deal(2, 0);
  Give(1, "KC KD 2H 7S 9C");
  Seat(0).nCardsDrawn = 0;
  Pot().Bet(50);
  m_poGame->SetCurrentPlayer(1);
  Decided(1, STATE_EVALUATE, 2, 2);
  ClassifyDrawHand(false, 2);
  EXPECT_DOUBLE_EQ(EstimateWinChance(false, 2), 1.0 - 0.125 * (1.0 + 0.3 * 2 + 2.0));
  Seat(1).SetDrawDecisionParams(2);  // weaker pair, heavier weights
  EXPECT_DOUBLE_EQ(EstimateWinChance(false, 2), 1.0 - 0.135 * (1.0 + 0.5 * 2 + 2.8));
  for (int i = 0; i < 6; ++i) Pot().Raise(50);  // three more raises of seat 0: 1 + 0.5 x 8 + 2.8
  EXPECT_DOUBLE_EQ(EstimateWinChance(false, 2), 0.0);
}

TEST_F(PokerDrawTest, AFoldSendsAValueLineBackToEvaluationButCallingDownGoesOn) {
  // Seat 2 folds and seat 0 checks: seat 1, whose line was a value bet for
  // three players, looks afresh and, with king high, checks.
  Deal(3, 2);
  Give(1, "2C 5D 9H JS KD");
  Pot().Fold();
  Seat(2).SetPlayerStatus(PokerPlayer::FOLDED);
  Pot().Check();
  DrawSeatState& s = Decided(1, STATE_VALUE_2, 3);
  EXPECT_EQ(Decide(1, true, 3, 2), ACTION_CHECK);
  EXPECT_EQ(s.shBetState, STATE_EVALUATE);
  EXPECT_EQ(s.shPlayersInAtDecision, 2);
  // The same fold, then a bet: a seat calling down keeps calling.
  Deal(3, 2);
  Give(1, "2C 5D 9H JS KD");
  Pot().Fold();
  Seat(2).SetPlayerStatus(PokerPlayer::FOLDED);
  Pot().Bet(50);
  Decided(1, STATE_CALL_DOWN, 3).shHandIndex = 17;
  m_poRandom->When(100, {99});
  EXPECT_EQ(Decide(1, true, 3, 2), ACTION_CALL);
  EXPECT_EQ(s.shBetState, STATE_CALL_DOWN);
  EXPECT_EQ(s.shHandIndex, 17);  // not looked at again
}

TEST_F(PokerDrawTest, ABluffFacingABetThatCannotBeRaisedFolds) {
  // The draws of 100: the bet chance, then step-down and second thoughts.
  struct Case {
    int16_t state;
    std::vector<uint32_t> draws;
    BettingAction action;
  };
  const Case cases[] = {
      {STATE_BLUFF_2, {0}, ACTION_FOLD},          {STATE_BLUFF_2, {99}, ACTION_FOLD},
      {STATE_BLUFF_3, {0}, ACTION_FOLD},          {STATE_VALUE_2, {0, 99, 99}, ACTION_CALL},
      {STATE_VALUE_2, {99, 99}, ACTION_CALL},     {STATE_VALUE_3, {0, 99, 99}, ACTION_CALL},
  };
  for (const Case& c : cases) {
    Deal(3, 0, 0);
    Give(1, "2C 5D 9H JS KD");
    Pot().Bet(50);
    ASSERT_FALSE(Pot().IsRaisePossible());
    Decided(1, c.state, 3);
    m_poRandom->When(100, c.draws);
    EXPECT_EQ(Decide(1, true, 3, 3), c.action) << c.state << " " << c.draws[0];
    EXPECT_TRUE(m_poRandom->AllUsed()) << c.state << " " << c.draws[0];
  }
}

TEST_F(PokerDrawTest, BetChancesFallWithPlayersAndOwnBets) {
  struct Case {
    bool before;
    int players;
    bool facingBet;
    int16_t chance;
  };
  // Strategy 1, magnitude 2: 50.
  const Case cases[] = {
      {false, 2, false, 75}, {false, 3, true, 33}, {false, 4, true, 25}, {false, 5, true, 16},
      {false, 6, true, 12},  {false, 2, true, 50}, {true, 3, true, 50},  {true, 4, true, 33},
      {true, 5, true, 25},   {true, 6, true, 16},
  };
  for (const Case& c : cases) {
    Deal(c.players, 0);
    if (c.facingBet) Pot().Bet(50);
    if (!c.facingBet) m_poGame->SetCurrentPlayer(0);
    if (c.facingBet) m_poGame->SetCurrentPlayer(1);
    EXPECT_EQ(GetBetChance(c.before, 2, static_cast<int16_t>(c.players)), c.chance)
        << c.before << " " << c.players;
  }
}

// With two pair a player of strategy 3 would stand pat as a bluff; all in,
// it draws as its cards say, and still rolls its factors at the draw.
TEST_F(PokerDrawTest, AnAllInSeatNeverDrawsABluff) {
  for (int status : {PokerPlayer::ACTIVE, PokerPlayer::ALLIN}) {
    Deal(2, 0);
    Give(1, "9C 9D 4H 4S KC");
    Seat(1).SetDrawDecisionParams(3);
    Seat(1).SetPlayerStatus(status);
    m_poGame->SetCurrentPlayer(1);
    m_poRandom->ClearLimits();
    m_poRandom->When(600, {0});
    m_poRandom->When(200, {0});
    bool discard[5] = {};
    DecideDrawDiscards(discard, 2);
    const int drawn = static_cast<int>(std::count(discard, discard + 5, true));
    EXPECT_EQ(m_poRandom->CountDraws(21), 4);
    EXPECT_EQ(m_poRandom->CountDraws(51), 24);
    if (status == PokerPlayer::ACTIVE) {
      EXPECT_EQ(drawn, 0);
      EXPECT_TRUE(GetDrawSeatState(1).bPatBluff);
    } else {
      EXPECT_EQ(drawn, 1);
      EXPECT_TRUE(discard[4]);
      EXPECT_FALSE(GetDrawSeatState(1).bPatBluff);
      EXPECT_EQ(m_poRandom->CountDraws(600), 0);
    }
  }
}

// A bluff at the draw makes the bluff line the first choice after the value
// lines, and the deal leaves the flags for the next hand's first round.
TEST_F(PokerDrawTest, ABluffDrawLeadsTheBettingIntoABluffLine) {
  Deal(2, 0);
  Give(1, "2C 5D 9H JS KD");
  Pot().Check();
  m_poGame->SetCurrentPlayer(1);
  DrawSeatState& s = Decided(1, STATE_EVALUATE, 2);
  s.dWinChance = 0.1;
  EXPECT_FALSE(ChooseBetState(2));
  s.bPatBluff = true;
  EXPECT_TRUE(ChooseBetState(2));
  EXPECT_EQ(s.shBetState, STATE_BLUFF_3);
  s.bPatBluff = false;
  s.bOneCardBluff = true;
  EXPECT_TRUE(ChooseBetState(2));
  EXPECT_EQ(s.shBetState, STATE_BLUFF_2);
  StartDrawSeatHand(1);
  EXPECT_TRUE(s.bOneCardBluff);
  // A winning estimate still bets for value first.
  s.dWinChance = 1.4;
  EXPECT_TRUE(ChooseBetState(2));
  EXPECT_EQ(s.shBetState, STATE_VALUE_3);
}
