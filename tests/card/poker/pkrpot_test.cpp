// The pot: the worked examples of side levels, refunds, partial antes, odd
// chips, the raise cap and blinds, and seeded random hands checked against a
// layered side-pot computation of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "Card/poker/pkrpot.h"
#include "tests/card/poker/pokertesting.h"

namespace {

using namespace pokertest;

// Builds a one-pair hand that differs from others only in its value, so a higher value wins and
// two equal values tie. That is all the showdown examples need.
PokerHandValue Pair(int value) {
  PokerHandValue v;
  v.Set(OnePair, PokerValue{static_cast<uint8_t>(value)});
  return v;
}

// Init starts the pot over, so this can be called again on a pot that has already been played.
// Seat 0 pays first, and after the last ante the pot is ready for StartBettingRound.
void Antes(PokerPot& pot, int players, int32_t ante) {
  pot.Init(static_cast<int16_t>(players));
  pot.StartAnteRound(ante, 0);
  for (int i = 0; i < players; ++i) pot.PayAnte();
}

TEST(PokerPotExamples, SideLevelsAreShownDownFromTheTop) {
  PokerPot pot;
  EXPECT_FALSE(pot.IsInitialized());
  EXPECT_EQ(pot.GetTotalPlayers(), 0);
  EXPECT_EQ(pot.GetTotal(), 0);
  Antes(pot, 3, 10);
  EXPECT_EQ(pot.GetTotal(), 30);
  pot.StartBettingRound(0, 3);
  // With the ante, seat 0 now has 60 in the pot. Seat 1 can add only 30 and is all in at 40, and
  // seat 2 calls up to 60, which makes 160 in all.
  EXPECT_EQ(pot.Bet(50), 1);
  EXPECT_EQ(pot.CallChips(30), 2);
  EXPECT_EQ(pot.Call(), PokerPot::ENDOFROUND);
  EXPECT_EQ(pot.GetTotal(), 160);

  ASSERT_TRUE(pot.StartShowdown());
  // The first level shown is the one above seat 1's 40, so only seats 0 and 2 are asked for hands.
  // It holds 20 from each, the 40 paid out below.
  EXPECT_EQ(pot.GetShowdownPlayer(), 0);
  pot.SetShowdownHand(0, Pair(5));
  EXPECT_EQ(pot.GetShowdownPlayer(), 2);
  pot.SetShowdownHand(2, Pair(9));
  EXPECT_EQ(pot.GetShowdownPlayer(), PokerPot::ENDOFROUND);
  EXPECT_EQ(pot.Showdown(true), 2);
  EXPECT_EQ(pot.GetShowdownChips(2), 40);
  EXPECT_EQ(pot.GetTotal(), 120);

  ASSERT_TRUE(pot.StartShowdown());
  // Seats 0 and 2 keep the hands they have already shown, so only seat 1 is asked. Seat 2's nines
  // still beat its sevens and win the 3 * 40 = 120 at the bottom.
  EXPECT_EQ(pot.GetShowdownPlayer(), 1);
  pot.SetShowdownHand(1, Pair(7));
  EXPECT_EQ(pot.GetShowdownPlayer(), PokerPot::ENDOFROUND);
  EXPECT_EQ(pot.Showdown(true), 2);
  EXPECT_EQ(pot.GetShowdownChips(2), 120);
  // No level is left, so StartShowdown answers false and the pot returns to its uninitialized
  // state.
  EXPECT_FALSE(pot.StartShowdown());
  EXPECT_FALSE(pot.IsInitialized());
}

TEST(PokerPotExamples, ChipsNobodyCanCallGoBack) {
  PokerPot pot;
  Antes(pot, 3, 10);
  pot.StartBettingRound(0, 3);
  pot.Bet(100);
  pot.CallChips(40);
  // Seat 1 is all in at 50 and seat 2 folds, so nobody can match the 110 of seat 0. The 60 above
  // seat 1's level goes back and 50 + 50 + 10 = 110 stays.
  EXPECT_EQ(pot.Fold(), PokerPot::NOMOREBETTING);
  EXPECT_EQ(pot.GetRefundPlayer(), 0);
  EXPECT_EQ(pot.GetRefundChips(), 60);
  EXPECT_EQ(pot.GetChipsInPot(0), 50);
  EXPECT_EQ(pot.GetTotal(), 110);

  // A folded seat's chips above the new level go back too.
  Antes(pot, 3, 10);
  pot.StartBettingRound(0, 3);
  pot.Bet(100);
  pot.Raise(50);
  pot.CallChips(20);
  EXPECT_EQ(pot.Fold(), PokerPot::NOMOREBETTING);
  EXPECT_EQ(pot.GetRefundPlayer(), 1);
  // Seat 2 is all in at 30 when seat 0 folds. Seat 1 gets its own excess, 160 - 30 = 130, and that
  // of the folded seat, 110 - 30 = 80, together 210.
  EXPECT_EQ(pot.GetRefundChips(), 210);
  for (int16_t seat = 0; seat < 3; ++seat) EXPECT_EQ(pot.GetChipsInPot(seat), 30);
  EXPECT_EQ(pot.GetTotal(), 90);
}

TEST(PokerPotExamples, PartialAntes) {
  PokerPot pot;
  pot.Init(2);
  pot.StartAnteRound(10, 0);
  EXPECT_EQ(pot.PayAnte(), 1);
  // Seat 1 is all in for half the ante, so seat 0 gets back the 5 that seat 1 cannot match.
  EXPECT_EQ(pot.PayPartialAnte(5), PokerPot::NOMOREBETTING);
  EXPECT_EQ(pot.GetRefundPlayer(), 0);
  EXPECT_EQ(pot.GetRefundChips(), 5);

  pot.Init(2);
  pot.StartAnteRound(10, 0);
  // A partial ante of 0 means that the seat paid the full ante with its last chips: it is all in,
  // yet has 10 in the pot. Both seats are then level and the refund is 0.
  EXPECT_EQ(pot.PayPartialAnte(0), 1);
  EXPECT_TRUE(pot.IsAllIn(0));
  EXPECT_EQ(pot.GetChipsInPot(0), 10);
  EXPECT_EQ(pot.PayAnte(), PokerPot::NOMOREBETTING);
  EXPECT_EQ(pot.GetRefundChips(), 0);
}

TEST(PokerPotExamples, TheOddChipGoesToTheLastBettorElseTheHigherSeat) {
  // Three antes of 25; seats 0 and 1 share the pot, seat 2 folds its ante.
  struct Case {
    int bettor;  // -1 nobody bets
    int32_t share;
  } cases[] = {{0, 62}, {1, 62}, {-1, 37}};
  // With a bet and a call the pot is 75 + 50 = 125, or 62 each and one over; without a bet it is
  // 75, or 37 each and one over.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bettor);
    PokerPot pot;
    Antes(pot, 3, 25);
    pot.StartBettingRound(0, 3);
    if (c.bettor == 0) {
      pot.Bet(25);
      pot.Call();
      pot.Fold();
    } else if (c.bettor == 1) {
      pot.Check();
      pot.Bet(25);
      pot.Fold();
      pot.Call();
    } else {
      pot.Check();
      pot.Check();
      EXPECT_EQ(pot.Fold(), PokerPot::ENDOFROUND);
    }
    ASSERT_TRUE(pot.StartShowdown());
    int16_t seat;
    while ((seat = pot.GetShowdownPlayer()) >= 0) pot.SetShowdownHand(seat, Pair(8));
    EXPECT_EQ(pot.Showdown(true), PokerPot::TIEDWINNERS);
    // The odd chip follows the bettor, seat 0 or seat 1. If nobody has bet, it goes to the higher
    // of the tied seats, again seat 1.
    const int odd = c.bettor == 0 ? 0 : 1;
    EXPECT_EQ(pot.GetShowdownChips(static_cast<int16_t>(odd)), c.share + 1);
    EXPECT_EQ(pot.GetShowdownChips(static_cast<int16_t>(1 - odd)), c.share);
    // The tied winners come out in seat order, and -1 ends the list.
    EXPECT_EQ(pot.GetNextTiedWinner(), 0);
    EXPECT_EQ(pot.GetNextTiedWinner(), 1);
    EXPECT_EQ(pot.GetNextTiedWinner(), -1);
    EXPECT_FALSE(pot.StartShowdown());
  }
}

TEST(PokerPotExamples, TheRaiseCapBindsWhileThreeAreActive) {
  PokerPot pot;
  Antes(pot, 3, 10);
  // The second argument caps the raises at two. The opening bet does not use one up, so the cap is
  // reached after the second raise.
  pot.StartBettingRound(0, 2);
  pot.Bet(10);
  pot.Raise(10);
  pot.Raise(10);
  EXPECT_FALSE(pot.IsRaisePossible());
  // The fold leaves two active seats, and between two the cap no longer applies.
  pot.Fold();
  EXPECT_TRUE(pot.IsRaisePossible());
}

TEST(PokerPotExamples, ABlindThatKeepsItsTurnActsAgain) {
  PokerPot pot;
  Antes(pot, 3, 10);
  pot.StartBettingRound(0, 3);
  // With true, the blind seat gets another turn after the calls and may check or bet. The blind
  // does not count among the bets, which is why the total is still 0. With false, the last call
  // ends the round.
  EXPECT_EQ(pot.BlindBet(20, true), 1);
  EXPECT_EQ(pot.Call(), 2);
  EXPECT_EQ(pot.Call(), 0);
  EXPECT_TRUE(pot.IsCheckOrBetPossible());
  EXPECT_EQ(pot.GetTotalBets(0), 0);
  EXPECT_EQ(pot.Check(), PokerPot::ENDOFROUND);

  Antes(pot, 3, 10);
  pot.StartBettingRound(0, 3);
  pot.BlindBet(20, false);
  pot.Call();
  EXPECT_EQ(pot.Call(), PokerPot::ENDOFROUND);
}

TEST(PokerPotExamples, AllInSeatsAreSkippedAndActionsNeedTwoActive) {
  PokerPot pot;
  Antes(pot, 3, 10);
  pot.StartBettingRound(0, 3);
  EXPECT_EQ(pot.AllInBet(40), 1);
  EXPECT_EQ(pot.Call(), 2);
  EXPECT_EQ(pot.Call(), PokerPot::ENDOFROUND);
  // Seat 0 is all in, so two checks by seats 1 and 2 end the round without its turn coming up.
  pot.StartBettingRound(1, 3);
  EXPECT_EQ(pot.Check(), 2);
  EXPECT_EQ(pot.Check(), PokerPot::ENDOFROUND);
  pot.StartBettingRound(1, 3);
  // Now seat 1 is all in too, and seat 2 is the only active one left; an action there raises an
  // assertion.
  EXPECT_EQ(pot.AllInBet(10), 2);
  const size_t mark = Mark();
  pot.Check();
  EXPECT_TRUE(AssertedSince(mark));
}

// A random table: seats with stacks play antes and two betting rounds by
// random legal choices, then the showdown pays out. The test keeps the
// stacks and its own layered side-pot computation.
struct Table {
  // The generator belongs to the table and is seeded per hand, so a failing seed replays the same
  // hand by itself.
  std::mt19937 random;
  int n;
  // stack is what a seat still holds, put what it has paid in during the hand, and stamp tells who
  // bet or raised last: the higher number is the later one.
  std::vector<int32_t> stack, put, stamp;
  std::vector<bool> folded;
  std::vector<PokerHandValue> hands;
  int16_t nextStamp;
  PokerPot pot;

  explicit Table(uint32_t seed) : random(seed) {
    n = 2 + Pick(5);
    for (int i = 0; i < n; ++i) {
      stack.push_back(1 + Pick(150));
      // Starting from the seat number gives the odd chip to the higher seat while nobody has bet.
      // nextStamp begins at n, so a real bet outranks all of these.
      stamp.push_back(i);
      // Only three pair values are dealt among up to six seats, which makes ties, and with them
      // odd chips, frequent.
      hands.push_back(Pair(2 + Pick(3)));
    }
    put.assign(static_cast<size_t>(n), 0);
    folded.assign(static_cast<size_t>(n), false);
    nextStamp = static_cast<int16_t>(n);
  }
  int Pick(int limit) { return static_cast<int>(random() % static_cast<uint32_t>(limit)); }
  int32_t Total() const {
    int32_t sum = pot.GetTotal();
    for (int32_t s : stack) sum += s;
    return sum;
  }
  // The test's own books. The amount has to match what the pot is told in the same step, or the
  // conservation check at the end fails.
  void Pay(int seat, int32_t chips) {
    stack[static_cast<size_t>(seat)] -= chips;
    put[static_cast<size_t>(seat)] += chips;
  }
  // Called for bets and raises but not for calls, since the odd chip goes by the last bettor.
  void Stamp(int seat) { stamp[static_cast<size_t>(seat)] = nextStamp++; }

  // One action of the current seat; the pot's answer.
  int16_t Act() {
    const int me = pot.GetCurrentPlayer();
    const int32_t mine = stack[static_cast<size_t>(me)];
    const int32_t toCall = pot.GetAmountToCall();
    const int choice = Pick(10);
    if (toCall == 0) {
      if (choice < 5 || mine == 0) return pot.Check();
      const int32_t chips = std::min<int32_t>(mine, 1 + Pick(40));
      Pay(me, chips);
      Stamp(me);
      return chips == mine ? pot.AllInBet(chips) : pot.Bet(chips);
    }
    if (choice < 2) {
      folded[static_cast<size_t>(me)] = true;
      return pot.Fold();
    }
    // A raise needs more chips than the call costs. If the cap or the stack forbids it, the choice
    // falls through to a call.
    if (choice < 5 && pot.IsRaisePossible() && mine > toCall) {
      const int32_t raise = std::min<int32_t>(mine - toCall, 1 + Pick(40));
      Pay(me, toCall + raise);
      Stamp(me);
      return toCall + raise == mine ? pot.AllInRaise(raise) : pot.Raise(raise);
    }
    // A stack of exactly toCall also goes through CallChips, so that the pot learns the seat is
    // now all in.
    if (mine <= toCall) {
      Pay(me, mine);
      return pot.CallChips(mine);
    }
    Pay(me, toCall);
    return pot.Call();
  }

  // Plays the hand to its end, paying out as the table would.
  void Play() {
    pot.Init(static_cast<int16_t>(n));
    const int32_t ante = 1 + Pick(10);
    pot.StartAnteRound(ante, 0);
    int16_t result;
    do {
      const int me = pot.GetCurrentPlayer();
      const int32_t mine = stack[static_cast<size_t>(me)];
      if (mine <= ante) {
        Pay(me, mine);
        // A stack equal to the ante is passed as 0, the pot's way of saying a full ante that
        // leaves the seat all in.
        result = pot.PayPartialAnte(mine == ante ? 0 : mine);
      } else {
        Pay(me, ante);
        result = pot.PayAnte();
      }
    } while (result >= 0);
    // A betting round follows only a round that ended normally and left at least two active seats;
    // this also guarantees that the search for the first seat below finds one.
    for (int round = 0; round < 2 && result == PokerPot::ENDOFROUND && pot.ActivePlayersLeft() >= 2; ++round) {
      int16_t first = 0;
      while (pot.HasFolded(first) || pot.IsAllIn(first)) ++first;
      pot.StartBettingRound(first, 3);
      do result = Act();
      while (result >= 0);
    }
    // When all others have folded, the last seat takes the whole pot, and neither a refund nor a
    // showdown takes place.
    if (result == PokerPot::ONEPLAYERLEFT) {
      stack[static_cast<size_t>(pot.GetLastPlayer())] += pot.GetTotal();
      return;
    }
    // The refund must come first: the layers in Expected are cut from what is left in the pot
    // after it.
    if (result == PokerPot::NOMOREBETTING) Refund();
    Showdown();
  }

  void Refund() {
    // The refund belongs to the standing seat that has put in the most; on equal amounts the
    // lowest seat is kept.
    int16_t largest = -1;
    for (int16_t i = 0; i < n; ++i)
      if (!folded[static_cast<size_t>(i)] && (largest < 0 || put[static_cast<size_t>(i)] > put[static_cast<size_t>(largest)]))
        largest = i;
    EXPECT_EQ(pot.GetRefundPlayer(), largest);
    const int32_t refund = pot.GetRefundChips();
    stack[static_cast<size_t>(pot.GetRefundPlayer())] += refund;
  }

  // What each seat should win: the contributions cut into layers at the
  // standing seats' contributions, each layer to its best hand among the
  // seats that reached it, the odd chip to the latest bettor.
  std::vector<int32_t> Expected() const {
    std::vector<int32_t> c(static_cast<size_t>(n));
    for (int16_t i = 0; i < n; ++i) c[static_cast<size_t>(i)] = pot.GetChipsInPot(i);
    // Folded seats set no level of their own, but their chips still count in the layers they
    // reach.
    std::vector<int32_t> levels;
    for (int i = 0; i < n; ++i)
      if (!folded[static_cast<size_t>(i)]) levels.push_back(c[static_cast<size_t>(i)]);
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    std::vector<int32_t> won(static_cast<size_t>(n), 0);
    int32_t below = 0;
    for (int32_t level : levels) {
      int32_t chips = 0;
      for (int i = 0; i < n; ++i) {
        const int32_t ci = c[static_cast<size_t>(i)];
        // Takes the part of a contribution between the last level and this one. With 60, 40 and 60
        // in the pot, level 40 collects 120 and level 60 collects 20 + 0 + 20 = 40.
        chips += std::max(0, std::min(ci, level) - below);
      }
      std::vector<int> eligible;
      for (int i = 0; i < n; ++i)
        if (!folded[static_cast<size_t>(i)] && c[static_cast<size_t>(i)] >= level) eligible.push_back(i);
      // There is at least one eligible seat, because the level was taken from a standing seat's
      // own contribution.
      PokerHandValue best = hands[static_cast<size_t>(eligible[0])];
      for (int i : eligible) best = std::max(best, hands[static_cast<size_t>(i)], [](auto a, auto b) { return a < b; });
      std::vector<int> winners;
      for (int i : eligible)
        if (hands[static_cast<size_t>(i)] == best) winners.push_back(i);
      int latest = winners[0];
      for (int w : winners) {
        won[static_cast<size_t>(w)] += chips / static_cast<int32_t>(winners.size());
        if (stamp[static_cast<size_t>(w)] > stamp[static_cast<size_t>(latest)]) latest = w;
      }
      // The whole remainder goes to one seat: 125 split between two gives 62 each, and the latest
      // bettor gets 1 more.
      won[static_cast<size_t>(latest)] += chips % static_cast<int32_t>(winners.size());
      below = level;
    }
    // Chips above the highest standing seat: none once the refund has run.
    return won;
  }

  void Showdown() {
    // Worked out before the first StartShowdown, since the payouts below take chips from the pot
    // that Expected reads.
    const std::vector<int32_t> expected = Expected();
    std::vector<int32_t> paid(static_cast<size_t>(n), 0);
    while (pot.StartShowdown()) {
      int16_t seat;
      while ((seat = pot.GetShowdownPlayer()) >= 0) pot.SetShowdownHand(seat, hands[static_cast<size_t>(seat)]);
      const int16_t winner = pot.Showdown(true);
      if (winner >= 0) {
        // Added up over the rounds, because one seat can win several levels, each in a showdown of
        // its own.
        paid[static_cast<size_t>(winner)] += pot.GetShowdownChips(winner);
      } else {
        EXPECT_EQ(winner, PokerPot::TIEDWINNERS);
        int16_t w;
        while ((w = pot.GetNextTiedWinner()) >= 0) paid[static_cast<size_t>(w)] += pot.GetShowdownChips(w);
      }
    }
    EXPECT_EQ(paid, expected);
    for (int i = 0; i < n; ++i) {
      if (folded[static_cast<size_t>(i)]) {
        EXPECT_EQ(paid[static_cast<size_t>(i)], 0) << "folded seat " << i;
      }
      stack[static_cast<size_t>(i)] += paid[static_cast<size_t>(i)];
    }
  }
};

TEST(PokerPotProperty, SeededHandsConserveChipsAndPayTheLayers) {
  const size_t mark = Mark();
  for (uint32_t seed = 1; seed <= 10000; ++seed) {
    Table table(seed);
    const int32_t before = table.Total();
    table.Play();
    int32_t after = 0;
    for (int32_t s : table.stack) after += s;
    ASSERT_EQ(after, before) << "seed " << seed;
    // The EXPECT checks inside Play do not stop the hand. Breaking off here names the first bad
    // seed and keeps later hands from burying it.
    if (::testing::Test::HasFailure()) {
      ADD_FAILURE() << "seed " << seed;
      break;
    }
  }
  // Legal play must not raise an assertion in any of the hands. If one did, up to 400 characters
  // of the debug text written since the mark are printed.
  EXPECT_FALSE(AssertedSince(mark)) << host::Headless().DebugText().substr(mark, 400);
}

}  // namespace
