// A whole hand of Euchre with the stand-in computer players through the room
// script's states at game speed 0, beside dealing the 24 cards in the same
// run (goal: under 100 µs a hand).
#include <benchmark/benchmark.h>

#include "tools/euchre/echrsim.h"

namespace {

void BM_WholeHand(benchmark::State& s) {
  EuchreSimOptions options;
  options.stickTheDealer = true;
  options.seed = 3;
  EuchreSim sim(options);
  sim.Enter();
  for (auto _ : s) {
    // From one new hand to the next: deal, bidding, five tricks, scoring
    // (and a new game now and then).
    if (!sim.Step() || !sim.RunUntilState(0, 100000)) {
      s.SkipWithError(sim.Failure().c_str());
      break;
    }
  }
}
BENCHMARK(BM_WholeHand)->Unit(benchmark::kMicrosecond);

void BM_DealTheCards(benchmark::State& s) {
  Euchre_Deck deck;
  for (auto _ : s) {
    deck.Shuffle();
    deck.SetTop(EUCHRE_DECK_SIZE - 1);
    for (int i = 0; i < EUCHRE_DECK_SIZE; ++i) benchmark::DoNotOptimize(deck.DealCard());
  }
}
BENCHMARK(BM_DealTheCards)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
