// Speed of the Spades rules: one whole hand (deal, four random bids,
// thirteen tricks of random legal cards or a claim, both sides scored) timed
// against dealing and sorting the same 52 cards in the same run. The goal is
// under 100 µs a hand.
#include <benchmark/benchmark.h>

#include <chrono>

#include "Card/card.h"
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

double DealAndSortMicroseconds() {
  DealAndSort baseline;
  const int passes = 20000;
  auto start = std::chrono::steady_clock::now();
  for (int pass = 0; pass < passes; ++pass) baseline.Run();
  auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::micro>(end - start).count() / passes;
}

void BM_DealAndSort(benchmark::State& state) {
  DealAndSort baseline;
  for (auto _ : state) baseline.Run();
}
BENCHMARK(BM_DealAndSort)->Unit(benchmark::kMicrosecond);

void BM_SpadesHand(benchmark::State& state) {
  const double baseline = DealAndSortMicroseconds();
  SpadesRandomTable table(7);
  table.SetChecks(false);
  SpadesState& spades = table.State();
  spades.NewGame();
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    table.PlayHand();
    if (spades.IsGameOver()) {
      spades.NewGame();
    } else {
      table.NextHand();
    }
  }
  auto end = std::chrono::steady_clock::now();
  const double hand = std::chrono::duration<double, std::micro>(end - start).count() /
                      static_cast<double>(state.iterations() ? state.iterations() : 1);
  state.counters["hand_us"] = hand;
  state.counters["deal_sort_us"] = baseline;
  state.counters["ratio_to_deal_sort"] = baseline > 0 ? hand / baseline : 0.0;
  state.counters["share_of_100us"] = hand / 100.0;
}
BENCHMARK(BM_SpadesHand)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
