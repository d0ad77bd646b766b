// Speed of the Hearts rules: one whole hand (deal, pass, thirteen tricks of
// random legal cards, score) timed against dealing and sorting the same 52
// cards in the same run. The goal is under 100 µs a hand.
#include <benchmark/benchmark.h>

#include <chrono>

#include "Card/card.h"
#include "kivlib/platform/random.h"
#include "tools/hearts/heartsrandomplay.h"

namespace {

// The baseline: a shuffled deck dealt into four hands that are then sorted.
struct DealAndSort {
  Random random{7};
  LogicalDeck deck;
  CardCode hands[HEARTS_NUM_PLAYERS][HEARTS_HAND_SIZE];

  void Run() {
    deck.Build(DECK_STANDARD);
    deck.Shuffle(true, &random);
    for (auto& hand : hands) ClearCards(hand, HEARTS_HAND_SIZE);
    for (int i = 0; i < 52; ++i) AddCard(hands[i % HEARTS_NUM_PLAYERS], HEARTS_HAND_SIZE, deck.DealCard());
    for (auto& hand : hands) SortCards(hand, HEARTS_HAND_SIZE, 3);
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

void BM_HeartsHand(benchmark::State& state) {
  const double baseline = DealAndSortMicroseconds();
  HeartsRandomTable table(7);
  HeartsState& hearts = table.State();
  hearts.NewGame();
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    table.PlayHand();
    if (hearts.IsGameFinished()) {
      hearts.NewGame();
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
BENCHMARK(BM_HeartsHand)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
