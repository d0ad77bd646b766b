// Speed of the Spades rules: one whole hand (deal, four random bids,
// thirteen tricks of random legal cards or a claim, both sides scored) timed
// against dealing and sorting the same 52 cards in the same run. The goal is
// under 100 µs a hand.
#include <benchmark/benchmark.h>

#include "Card/card.h"
#include "bench/handtiming.h"
#include "kivlib/platform/random.h"
#include "tools/spades/spadesrandomplay.h"

namespace {

// The baseline: a shuffled deck dealt into four hands sorted by suit.
struct DealAndSort {
  Random random{7};
  LogicalDeck deck;
  CardCode hands[SPADES_NUM_PLAYERS][SPADES_HAND_SIZE];

  void Run() {
    deck.Build(DECK_STANDARD);
    deck.Shuffle(true, &random);
    for (int i = 0; i < 52; ++i) hands[i % SPADES_NUM_PLAYERS][i / SPADES_NUM_PLAYERS] = deck.DealCard();
    for (auto& hand : hands) SortCardsBySuit(hand, SPADES_HAND_SIZE);
    benchmark::DoNotOptimize(hands);
  }
};

void BM_DealAndSort(benchmark::State& state) {
  DealAndSort baseline;
  for (auto _ : state) baseline.Run();
}
BENCHMARK(BM_DealAndSort)->Unit(benchmark::kMicrosecond);

void BM_SpadesHand(benchmark::State& state) {
  const double baseline = BaselineMicroseconds<DealAndSort>();
  SpadesRandomTable table(7);
  table.SetChecks(false);
  SpadesState& spades = table.State();
  spades.NewGame();
  TimeHands(state, baseline, [&] {
    table.PlayHand();
    if (spades.IsGameOver()) {
      spades.NewGame();
    } else {
      table.NextHand();
    }
  });
}
BENCHMARK(BM_SpadesHand)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
