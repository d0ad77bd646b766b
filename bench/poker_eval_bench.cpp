// The poker evaluator over every five-card hand: one pass that only builds
// the 2,598,960 hands (the floor) beside the same pass that also evaluates
// each. Goal: the evaluating pass under 1 s on one core.
#include <benchmark/benchmark.h>

#include "Card/poker/pkrhand.h"

namespace {

template <bool EVALUATE>
void EveryHand(benchmark::State& state) {
  PokerCard deck[52];
  for (int i = 0; i < 52; ++i)
    deck[i] = PokerCard(PokerRank{static_cast<uint8_t>(i % 13)}, PokerSuit{static_cast<uint8_t>((i / 13 + 1) * 0x10)});
  for (auto _ : state) {
    uint32_t sum = 0;
    for (int a = 0; a < 52; ++a)
      for (int b = a + 1; b < 52; ++b)
        for (int c = b + 1; c < 52; ++c)
          for (int d = c + 1; d < 52; ++d)
            for (int e = d + 1; e < 52; ++e) {
              PokerHand hand;
              for (int i : {a, b, c, d, e}) hand.AddCard(deck[i]);
              if constexpr (EVALUATE) {
                PokerHandValue value;
                hand.Evaluate(value);
                sum += value.GetCategoryAndStrength();
              } else {
                sum += static_cast<uint32_t>(hand.GetSize());
              }
            }
    benchmark::DoNotOptimize(sum);
  }
}

void BuildOnly(benchmark::State& state) { EveryHand<false>(state); }
void BuildAndEvaluate(benchmark::State& state) { EveryHand<true>(state); }

BENCHMARK(BuildOnly)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BuildAndEvaluate)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
