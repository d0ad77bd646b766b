// Speed of the Gin grouping search and the computer's discard: GroupHand on
// 10,000 seeded eleven-card hands beside a minimum-deadwood solver (dynamic
// programming) in the same run, reported as a ratio; and ChooseDiscard's
// 99th percentile, whose goal is under 2 ms on one core.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "Card/card.h"
#include "kivlib/platform/random.h"
#include "tools/gin/ginplay.h"
#include "tools/gin/ginsolver.h"

namespace {

// The seed is fixed and the deck is built once, then shuffled again for each hand. The count only
// sets where the loop stops, so a shorter list equals the start of a longer one.
std::vector<std::vector<CardCode>> SeededHands(int count) {
  Random random(101);
  LogicalDeck deck;
  deck.Build(DECK_ACES_LOW);
  std::vector<std::vector<CardCode>> hands;
  for (int h = 0; h < count; ++h) {
    deck.Shuffle(true, &random);
    std::vector<CardCode> hand;
    for (int i = 0; i < GIN_HAND_SIZE; ++i) hand.push_back(deck.DealCard());
    hands.push_back(hand);
  }
  return hands;
}

void BM_GroupHandAgainstSolver(benchmark::State& state) {
  const auto hands = SeededHands(10000);
  GinTable table(1);
  GinState& gin = table.State();
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    int total = 0;
    for (const auto& hand : hands) {
      // One slot longer than the hand and zeroed, so a zero entry follows the last card. GroupHand
      // works on this copy, which leaves the hand unchanged for the solver.
      CardCode slots[GIN_HAND_SIZE + 1] = {};
      std::copy(hand.begin(), hand.end(), slots);
      int deadwood = 0;
      gin.GroupHand(0, slots, &deadwood, nullptr);
      total += deadwood;
    }
    auto middle = std::chrono::steady_clock::now();
    int solved = 0;
    for (const auto& hand : hands) solved += SolveGinDeadwood(hand);
    auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(total);
    benchmark::DoNotOptimize(solved);
    const double search = std::chrono::duration<double, std::micro>(middle - start).count();
    const double solver = std::chrono::duration<double, std::micro>(end - middle).count();
    state.counters["search_us_per_hand"] = search / hands.size();
    state.counters["solver_us_per_hand"] = solver / hands.size();
    state.counters["search_over_solver"] = search / solver;
    // Compares sums over all hands. As the solver's figure is the minimum, one hand grouped a
    // single point worse is enough to give 0.
    state.counters["same_deadwood"] = total == solved ? 1 : 0;
  }
}
// One iteration already covers all 10,000 hands, and the counters are overwritten rather than
// added up, so further iterations would only replace them.
BENCHMARK(BM_GroupHandAgainstSolver)->Unit(benchmark::kMillisecond)->Iterations(1);

// ChooseDiscard on the computer's real turns of seeded matches.
void BM_ChooseDiscardP99(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<double> times;
    GinTable table(11);
    GinState& gin = table.State();
    table.PlayMatch();
    // Replay seeded eleven-card positions from fresh deals.
    const auto hands = SeededHands(2000);
    for (const auto& hand : hands) {
      gin.NewHand();
      // Hand, knock value and turn are set after NewHand so that they are what ChooseDiscard
      // finds. All of this stays outside the timed span.
      std::copy(hand.begin(), hand.end(), gin.m_oRecord.seats[1].hand);
      gin.m_oRecord.knockValue = 10;
      gin.m_oRecord.turn = 9;
      bool knock = false;
      auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(table.AI().ChooseDiscard(1, knock));
      auto end = std::chrono::steady_clock::now();
      times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(times.begin(), times.end());
    // With 2,000 sorted times this is index 1980, leaving 19 slower decisions above it. Without
    // the sort the index would mean nothing.
    state.counters["p99_us"] = times[times.size() * 99 / 100];
    state.counters["median_us"] = times[times.size() / 2];
  }
}
BENCHMARK(BM_ChooseDiscardP99)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
