// The blackjack table's rules of play and settlement: what each action does
// to the hands and the money.
#include "casino/blackjack/blackjackstate.h"
#include "tests/casino/blackjack/blackjackfixture.h"

namespace {

using BlackjackRulesTest = BlackjackFixture;

TEST_F(BlackjackRulesTest, TwentyFiveDollarPayouts) {
  // Insurance costs half the bet and pays 2 to 1 on the dealer's blackjack.
  Bet(0, 25);
  EXPECT_EQ(state->GetInsuranceAmount(0), MakeMoney(12, 50));
  SetHand(0, 0, {"9S", "7H"});
  SetHand(BJ_DEALER, 0, {"KD", "AS"});
  state->SetInsurance(0, true);
  EXPECT_EQ(Bankroll(0), MakeMoney(962, 50));
  ASSERT_TRUE(state->DealerHasBlackjack());
  state->SettleDealerBlackjack(0);
  EXPECT_EQ(Amount(0, 1), MakeMoney(37, 50));  // the insurance and its 25 dollars
  EXPECT_EQ(state->GetHandResult(0, 0), BJ_LOST);
  EXPECT_EQ(Bankroll(0), MakeMoney(1000, 0));  // 975 - 12.50 + 37.50

  // A blackjack pays 3 to 2.
  state->ResetRound();
  Bet(1, 25);
  SetHand(1, 0, {"AS", "KH"});
  state->PayBlackjack(1);
  EXPECT_EQ(Amount(1, 0), MakeMoney(62, 50));
  EXPECT_EQ(Bankroll(1), MakeMoney(1037, 50));
  EXPECT_EQ(state->GetHandResult(1, 0), BJ_BLACKJACK);

  // A surrender gives back half.
  Bet(2, 25);
  SetHand(2, 0, {"10S", "6H"});
  state->Surrender(2);
  EXPECT_EQ(Bankroll(2), MakeMoney(987, 50));
  EXPECT_EQ(state->GetHandResult(2, 0), BJ_SURRENDERED);
  // The house paid 37.50 on the blackjack and kept 12.50 of the surrender.
  EXPECT_EQ(hooks.house, MakeMoney(-25, 0));
}

TEST_F(BlackjackRulesTest, BlackjackAgainstBlackjackPushesAndTheInsurancePays) {
  Bet(0, 20);
  SetHand(0, 0, {"AC", "QH"});
  SetHand(BJ_DEALER, 0, {"JD", "AS"});
  state->SetInsurance(0, true);
  state->SettleDealerBlackjack(0);
  EXPECT_EQ(state->GetHandResult(0, 0), BJ_PUSH);
  EXPECT_EQ(state->GetHandResult(0, 1), BJ_WON);
  EXPECT_EQ(Bankroll(0), MakeMoney(1020, 0));  // the stake back and 2 x 10 on the insurance
  EXPECT_EQ(hooks.house, MakeMoney(-20, 0));
}

TEST_F(BlackjackRulesTest, AnInsuranceLostIsClearedAndReopened) {
  Bet(0, 30);
  state->SetInsurance(0, true);
  state->LoseInsurance(0);
  EXPECT_EQ(Amount(0, 1), Money());
  EXPECT_FALSE(state->IsInsuranceTaken(0));
  EXPECT_EQ(state->GetHandResult(0, 1), BJ_OPEN);
  EXPECT_EQ(Bankroll(0), MakeMoney(955, 0));
}

TEST_F(BlackjackRulesTest, AllBustTheDealerDrawsNothing) {
  Bet(0, 10);
  Bet(2, 10);
  SetHand(BJ_DEALER, 0, {"6D", "5S"});
  for (int seat : {0, 2}) {
    SetHand(seat, 0, {"KS", "6H", "9C"});
    state->SetPendingAction(BJ_HIT);
    state->ResolveAction(seat);
    EXPECT_EQ(state->GetHandResult(seat, 0), BJ_BUST);
  }
  EXPECT_TRUE(state->IsDealerDone());
  EXPECT_EQ(state->GetNextSeatToSettle(), -1);
}

struct DealerCase {
  std::initializer_list<const char*> cards;
  bool hitsSoft17;
  bool done;
};

TEST_F(BlackjackRulesTest, DealerStandsOrDraws) {
  const DealerCase cases[] = {
      {{"AS", "6H"}, false, true},         {{"AS", "6H"}, true, false},
      {{"AS", "6H", "10C"}, true, true},   {{"10S", "7H"}, true, true},
      {{"10S", "6H"}, false, false},       {{"AS", "7H"}, true, true},
  };
  for (const DealerCase& c : cases) {
    state->ResetRound();
    Bet(0, 10);
    SetHand(0, 0, {"10C", "9C"});
    hooks.rules.hitSoft17 = c.hitsSoft17;
    SetHand(BJ_DEALER, 0, c.cards);
    EXPECT_EQ(state->IsDealerDone(), c.done);
  }
}

TEST_F(BlackjackRulesTest, SplitAcesTakeOneCardAndTwentyOnePaysEvenMoney) {
  hooks.rules.resplitAces = 0;
  Bet(0, 10);
  SetHand(0, 0, {"AS", "AH"});
  SetHand(BJ_DEALER, 0, {"9D", "8C"});
  ASSERT_TRUE(state->CanSplit(0));
  state->Split(0);
  EXPECT_TRUE(state->HasSplitAces(0));
  EXPECT_EQ(state->GetCurrentHand(0), 1);
  EXPECT_EQ(Bankroll(0), MakeMoney(980, 0));
  state->AddCardToHand(0, Card("KD"));
  state->SetPendingAction(BJ_HIT);
  state->ResolveAction(0);
  EXPECT_EQ(state->GetCurrentHand(0), 0);  // 21 stands at once
  EXPECT_FALSE(state->HasBlackjack(0));
  state->AddCardToHand(0, Card("5D"));
  state->SetPendingAction(BJ_HIT);
  state->ResolveAction(0);
  EXPECT_EQ(state->GetCurrentHand(0), -1);  // one card only on a split ace
  EXPECT_FALSE(state->CanDoubleDown(0));
  state->SettleAgainstDealer(0);
  state->SettleAgainstDealer(0);
  EXPECT_EQ(state->GetHandResult(0, 0), BJ_LOST);
  EXPECT_EQ(state->GetHandResult(0, 1), BJ_WON);
  EXPECT_EQ(Amount(0, 1), MakeMoney(20, 0));
}

struct SplitCase {
  int splitting;  // option byte 6
  int hands;      // hands the seat holds, the current one a pair
  bool canSplit;
};

TEST_F(BlackjackRulesTest, SplitLimits) {
  const SplitCase cases[] = {
      {0, 1, true}, {0, 2, false}, {1, 3, true}, {1, 4, false}, {2, 1, false},
  };
  for (const SplitCase& c : cases) {
    state->ResetRound();
    hooks.rules.splitting = static_cast<uint8_t>(c.splitting);
    Bet(0, 10);
    for (int h = 0; h < c.hands; ++h) SetHand(0, h, {"8S", "8H"});
    EXPECT_EQ(state->CanSplit(0, c.hands - 1), c.canSplit) << c.splitting << " with " << c.hands;
  }
}

TEST_F(BlackjackRulesTest, DoublingAfterASplitFollowsItsOption) {
  Bet(0, 10);
  SetHand(0, 0, {"5S", "6H"});
  SetHand(0, 1, {"5C", "6D"});
  hooks.rules.doubleAfterSplit = 0;
  EXPECT_FALSE(state->CanDoubleDown(0));
  hooks.rules.doubleAfterSplit = 1;
  EXPECT_TRUE(state->CanDoubleDown(0));
}

struct DoubleRuleCase {
  int rule;
  std::initializer_list<const char*> cards;
  bool allowed;
};

TEST_F(BlackjackRulesTest, DoubleDownRules) {
  const DoubleRuleCase cases[] = {
      {0, {"5S", "6H"}, true},  {0, {"4S", "6H"}, false}, {1, {"AS", "9H"}, true},
      {1, {"4S", "5H"}, false}, {2, {"4S", "5H"}, true},  {3, {"AS", "7H"}, false},
      {3, {"10S", "7H"}, true}, {4, {"AS", "7H"}, true},
  };
  for (const DoubleRuleCase& c : cases) {
    state->ResetRound();
    hooks.rules.doubleRule = static_cast<uint8_t>(c.rule);
    Bet(0, 10);
    SetHand(0, 0, c.cards);
    EXPECT_EQ(state->CanDoubleDown(0), c.allowed) << "rule " << c.rule;
  }
}

// Cents count: $24.99 cannot cover a second $25, so a double or a split
// would take the bankroll below zero.
TEST_F(BlackjackRulesTest, AffordingABetComparesCentsToo) {
  Bet(0, 25);
  hooks.seats[0].bankroll = MakeMoney(24, 99);
  SetHand(0, 0, {"8S", "8H"});
  EXPECT_FALSE(state->CanAffordBet(0));
  EXPECT_FALSE(state->CanSplit(0));
  EXPECT_FALSE(state->CanDoubleDown(0));
  hooks.seats[0].bankroll = MakeMoney(25, 0);
  EXPECT_TRUE(state->CanDoubleDown(0));
  state->DoubleDown(0);
  EXPECT_EQ(Bankroll(0), Money());
  EXPECT_EQ(Amount(0, 0), MakeMoney(50, 0));
}

TEST_F(BlackjackRulesTest, TheBillionBankrollIsNeitherPaidNorCharged) {
  Bet(0, 100);
  hooks.seats[0].bankroll = MakeMoney(CASINO_BANKROLL_CEILING, 0);
  const Money before = Bankroll(0);
  SetHand(0, 0, {"10S", "9H"});
  SetHand(BJ_DEALER, 0, {"10D", "7C"});
  state->SettleAgainstDealer(0);
  EXPECT_EQ(Bankroll(0), before);
  EXPECT_EQ(hooks.house, Money());
}

TEST_F(BlackjackRulesTest, SettlementAgainstTheDealer) {
  struct Case {
    std::initializer_list<const char*> player, dealer;
    int result;
    int bankroll;
  };
  const Case cases[] = {
      {{"10S", "9H"}, {"10D", "7C"}, BJ_WON, 1010},
      {{"10S", "7H"}, {"10D", "7C"}, BJ_PUSH, 1000},
      {{"10S", "6H"}, {"10D", "7C"}, BJ_LOST, 990},
      {{"10S", "6H"}, {"10D", "6C", "9S"}, BJ_WON, 1010},
  };
  for (const Case& c : cases) {
    state->ResetRound();
    hooks.seats[0].bankroll = MakeMoney(1000, 0);
    Bet(0, 10);
    SetHand(0, 0, c.player);
    SetHand(BJ_DEALER, 0, c.dealer);
    state->SettleAgainstDealer(0);
    EXPECT_EQ(state->GetHandResult(0, 0), c.result);
    EXPECT_EQ(Bankroll(0), MakeMoney(c.bankroll, 0));
  }
}

TEST_F(BlackjackRulesTest, SeatsComeInTheOrderTwoZeroOneThree) {
  for (int seat = 0; seat < BJ_SEATS; ++seat) hooks.seats[seat].type = CASINO_PLAYER_COMPUTER;
  hooks.seats[1].type = CASINO_PLAYER_NONE;
  std::vector<int> order;
  for (int seat = state->GetNextBettingSeat(); seat != -1; seat = state->GetNextBettingSeat()) {
    order.push_back(seat);
    hooks.seats[seat].flags.betPlaced = 1;
  }
  EXPECT_EQ(order, (std::vector<int>{2, 0, 3}));
}

TEST_F(BlackjackRulesTest, TheRepeatBetPlacesTheOpeningBetAgain) {
  Bet(0, 40);
  state->RecordOpeningBets();
  // The round is reset before it settled the bet: the bet goes back.
  state->ResetRound();
  EXPECT_EQ(Bankroll(0), MakeMoney(1000, 0));
  EXPECT_TRUE(state->HasPreviousBet(0));
  state->RepeatPreviousBet(0);
  EXPECT_EQ(Amount(0, 0), MakeMoney(40, 0));
  EXPECT_EQ(Bankroll(0), MakeMoney(960, 0));
  EXPECT_TRUE(hooks.seats[0].flags.betPlaced);
}

// A round reset before the round settled (a seat changed, Game Settings
// applied) gives back what is still at stake: bets, a split's bet, a
// double, an open insurance; an amount a settled hand shows (a paid
// blackjack, a push) was paid already and is not paid again.
TEST_F(BlackjackRulesTest, AResetMidRoundGivesEveryStakeBackAndPaysNothingTwice) {
  auto money = [&] {
    Money total = hooks.house;
    for (int seat = 0; seat < BJ_SEATS; ++seat) {
      total = total.Plus(Bankroll(seat).dollars, Bankroll(seat).cents);
      total = total.Plus(state->GetStakes(seat).dollars, state->GetStakes(seat).cents);
    }
    return total;
  };
  const Money start = money();
  Bet(0, 20);
  SetHand(0, 0, {"8S", "8H"});
  state->Split(0, 0);
  state->DoubleDown(0, 1);
  Bet(1, 30);
  state->SetInsurance(1, true);
  Bet(2, 25);
  SetHand(2, 0, {"AS", "KH"});
  state->PayBlackjack(2);
  Bet(3, 10);
  state->SettleHand(3, 0, BJ_PUSH, 1, 1);
  EXPECT_EQ(state->GetStakes(0), MakeMoney(60, 0));
  EXPECT_EQ(state->GetStakes(1), MakeMoney(45, 0));
  EXPECT_EQ(state->GetStakes(2), Money());
  EXPECT_EQ(state->GetStakes(3), Money());
  EXPECT_EQ(money(), start);

  state->ResetRound();
  EXPECT_EQ(Bankroll(0), MakeMoney(1000, 0));
  EXPECT_EQ(Bankroll(1), MakeMoney(1000, 0));
  EXPECT_EQ(Bankroll(2), MakeMoney(1037, 50));
  EXPECT_EQ(Bankroll(3), MakeMoney(1000, 0));
  for (int seat = 0; seat < BJ_SEATS; ++seat) EXPECT_FALSE(state->HasMoneyOnTable(seat)) << seat;
  EXPECT_EQ(money(), start);
}

// Bet Again with less money than the last bet places nothing: no hand is
// dealt to the seat at $0, and the person is told why.
TEST_F(BlackjackRulesTest, ARefusedRepeatBetPlacesNothingAndSaysWhy) {
  hooks.seats[0].type = CASINO_PLAYER_HUMAN;
  Bet(0, 40);
  state->RecordOpeningBets();
  state->ResetRound();
  hooks.seats[0].bankroll = MakeMoney(30, 0);
  hooks.messages.clear();
  state->RepeatPreviousBet(0);
  EXPECT_FALSE(state->HasMoneyOnTable(0));
  EXPECT_FALSE(hooks.seats[0].flags.betPlaced) << "no hand is dealt to the seat";
  EXPECT_EQ(Bankroll(0), MakeMoney(30, 0));
  ASSERT_EQ(hooks.messages.size(), 1u);
  EXPECT_EQ(hooks.messages[0].text, "SID_CASINO_NOTENOUGHMONEYTOPLACEBET");
}

// A person out of money starts the out-of-money flow, unless the same person
// sits at an earlier seat too: then this seat sits the round out.
TEST_F(BlackjackRulesTest, APersonWithoutMoney) {
  for (int seat : {0, 2}) {
    hooks.seats[seat].type = CASINO_PLAYER_HUMAN;
    hooks.seats[seat].name = "Mira";
    hooks.seats[seat].bankroll = MakeMoney(4, 0);
  }
  EXPECT_TRUE(state->HandleHumanWithoutMoney(2));  // seat 2 comes first
  EXPECT_FALSE(state->HandleHumanWithoutMoney(0));
  EXPECT_TRUE(hooks.seats[0].flags.sittingOut);
  hooks.seats[0].flags.sittingOut = 0;
  hooks.seats[0].bankroll = MakeMoney(5, 0);
  EXPECT_FALSE(state->HandleHumanWithoutMoney(0));
  EXPECT_FALSE(hooks.seats[0].flags.sittingOut);
  hooks.tournamentRunning = true;
  EXPECT_FALSE(state->HandleHumanWithoutMoney(2));
}

}  // namespace
