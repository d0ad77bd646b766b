// Speed of the blackjack computer players: the play decision on 2,000 seeded
// positions (two to four cards against each up card), the bet on seeded
// counts, in and out of a tournament (the leader's and the trailing seats'
// branches, on the last hand and before it), and the insurance answer, each
// timed one decision at a time; and a whole round at the headless table of
// four computer seats against dealing its cards from the shoe, in the same
// run. The goal is a p99 under 20 ms a decision.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/decisiontiming.h"
#include "tools/blackjack/blackjacktable.h"

namespace {

constexpr int POSITIONS = 2000;
constexpr double GOAL_US = 20000.0;

using Clock = std::chrono::steady_clock;

// Lays a seeded position on seat 0: two to four cards, the dealer's two.
void LayPosition(BlackjackTable& table, Random& random) {
  BlackjackState& s = table.State();
  s.ResetRound();
  const Money bet = MakeMoney(10, 0);
  s.GetBet(0).AddToBet(&bet, 0, false);
  table.Hooks().seats[0].bankroll = MakeMoney(1000, 0);
  table.Hooks().seats[0].flags.betPlaced = 1;
  const int cards = 2 + static_cast<int>(random.Range(3));
  for (int i = 0; i < cards; ++i) s.AddCardToHand(0, s.DrawCard(), 0);
  for (int i = 0; i < 2; ++i) s.AddCardToHand(BJ_DEALER, s.DrawCard());
  // The count moves with the cards seen.
  s.CountCard(BJ_DEALER, 0, 1);
  if (s.IsReshuffleDue()) s.ShuffleShoe();
}

void BM_BlackjackPlayAction(benchmark::State& state) {
  std::vector<double> us;
  for (auto _ : state) {
    BlackjackTable table(7);
    Random random(7);
    for (int i = 0; i < POSITIONS; ++i) {
      LayPosition(table, random);
      const auto start = Clock::now();
      benchmark::DoNotOptimize(table.AI().GetPlayAction(0));
      us.push_back(Micros(Clock::now() - start));
    }
  }
  ReportDecisions(state, us, "play", GOAL_US, "20ms");
}
BENCHMARK(BM_BlackjackPlayAction)->Unit(benchmark::kMillisecond)->Iterations(1);

// Arg 0: outside a tournament; 1: a tournament before its last hand; 2: its
// last hand. Seats 0 to 3 hold different bankrolls, seat 0 leading.
void BM_BlackjackBet(benchmark::State& state) {
  std::vector<double> us;
  for (auto _ : state) {
    BlackjackTable table(11);
    Random random(11);
    BlackjackTableHooks& hooks = table.Hooks();
    hooks.tournamentRunning = state.range(0) > 0;
    hooks.tournamentLength = 30;
    for (int i = 0; i < POSITIONS; ++i) {
      LayPosition(table, random);
      hooks.tournamentHand = state.range(0) == 2 ? 30 : 1 + static_cast<int>(random.Range(29));
      for (int seat = 0; seat < BJ_SEATS; ++seat)
        hooks.seats[seat].bankroll = MakeMoney(2000 - seat * 300 - static_cast<int>(random.Range(200)), 0);
      for (int seat = 0; seat < BJ_SEATS; ++seat) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(table.AI().GetBet(seat));
        us.push_back(Micros(Clock::now() - start));
      }
    }
  }
  ReportDecisions(state, us, "bet", GOAL_US, "20ms");
}
BENCHMARK(BM_BlackjackBet)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BlackjackInsurance(benchmark::State& state) {
  std::vector<double> us;
  for (auto _ : state) {
    BlackjackTable table(13);
    for (int i = 0; i < POSITIONS; ++i) {
      const int seat = i % BJ_SEATS;
      const auto start = Clock::now();
      benchmark::DoNotOptimize(table.AI().TakesInsurance(seat));
      us.push_back(Micros(Clock::now() - start));
    }
  }
  ReportDecisions(state, us, "insurance", GOAL_US, "20ms");
}
BENCHMARK(BM_BlackjackInsurance)->Unit(benchmark::kMillisecond)->Iterations(1);

// A whole round at the table against dealing as many cards from a shoe, in
// the same run: the counter round_per_deal is the ratio.
void BM_BlackjackRound(benchmark::State& state) {
  std::vector<double> round, deal;
  for (auto _ : state) {
    BlackjackTable table(17);
    LogicalDeck shoe;
    shoe.Build(DECK_SIX_LOW);
    Random random(17);
    for (int i = 0; i < 500; ++i) {
      const int before = table.State().GetCardsDealt();
      auto start = Clock::now();
      table.PlayRound();
      round.push_back(Micros(Clock::now() - start));
      const int cards = table.State().GetCardsDealt() - before;
      if (cards <= 0) continue;
      if (shoe.GetTop() < cards) shoe.Shuffle(true, &random);
      start = Clock::now();
      for (int c = 0; c < cards; ++c) benchmark::DoNotOptimize(shoe.DealCard());
      deal.push_back(Micros(Clock::now() - start));
    }
  }
  double roundSum = 0, dealSum = 0;
  for (double v : round) roundSum += v;
  for (double v : deal) dealSum += v;
  ReportDecisions(state, round, "round", GOAL_US, "20ms");
  ReportDecisions(state, deal, "deal", GOAL_US, "20ms");
  if (dealSum > 0) state.counters["round_per_deal"] = roundSum / dealSum;
}
BENCHMARK(BM_BlackjackRound)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
