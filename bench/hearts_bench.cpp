// Speed of the Hearts rules: one whole hand (deal, pass, thirteen tricks of
// random legal cards, score) timed against dealing and sorting the same 52
// cards in the same run. The goal is under 100 µs a hand.
#include <benchmark/benchmark.h>

#include "Card/card.h"
#include "bench/handtiming.h"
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

void BM_DealAndSort(benchmark::State& state) {
  DealAndSort baseline;
  for (auto _ : state) baseline.Run();
}
BENCHMARK(BM_DealAndSort)->Unit(benchmark::kMicrosecond);

void BM_HeartsHand(benchmark::State& state) {
  const double baseline = BaselineMicroseconds<DealAndSort>();
  HeartsRandomTable table(7);
  HeartsState& hearts = table.State();
  hearts.NewGame();
  TimeHands(state, baseline, [&] {
    table.PlayHand();
    if (hearts.IsGameFinished()) {
      hearts.NewGame();
    } else {
      table.NextHand();
    }
  });
}
BENCHMARK(BM_HeartsHand)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
