// Building and destroying the move history of one deal: 256 steps with room
// for 256 undo records each, all reserved up front.
#include <benchmark/benchmark.h>

#include "bonus/game/movehistory.h"

static void BM_BuildAndDestroyHistory(benchmark::State& state) {
  for (auto _ : state) {
    auto* history = new CMoveHistory();
    benchmark::DoNotOptimize(history);
    delete history;
  }
}
BENCHMARK(BM_BuildAndDestroyHistory)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
