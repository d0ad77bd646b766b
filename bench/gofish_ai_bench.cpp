// Speed of the Go Fish computer player: its choice of an ask (at each skill)
// and of a fish, timed one decision at a time on positions taken from seeded
// games of four computers, against a random choice of the same positions in
// the same run. The goal is a p99 under 20 ms a decision.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "host/host.h"
#include "tools/gofish/gofishheadless.h"

namespace {

// A position before a computer's ask: the state and what the computer
// player remembered, and a set of fish.
struct Position {
  GoFishStateBlock block;
  int memory[GOFISH_NUM_PLAYERS][13];
  GoFishFakeFish fish[GOFISH_FISH_COUNT];
};

// The table the positions come from and are decided on.
struct Table : GoFishHeadless {
  Table() : GoFishHeadless(11, 1) {}

  void Load(const Position& p) {
    state.block = p.block;
    for (int player = 0; player < GOFISH_NUM_PLAYERS; ++player)
      for (int rank = TWO; rank <= ACEHIGH; ++rank) ai.SetMemory(player, rank, p.memory[player][rank - TWO]);
    std::copy(p.fish, p.fish + GOFISH_FISH_COUNT, table.fish);
  }

  // Positions before every computer ask of a few seeded games.
  std::vector<Position> Collect(int games) {
    std::vector<Position> positions;
    Random fishRandom(5);
    for (int g = 0; g < games; ++g) {
      game.NewGame();
      while (hooks.cued && state.GetGoFishGameStage() != GOFISH_GS_STANDINGS) {
        hooks.cued = false;
        if (state.GetGoFishGameStage() == GOFISH_GS_ASKING_FOR_CARDS && !state.IsHandOver()) {
          Position p;
          p.block = state.block;
          for (int player = 0; player < GOFISH_NUM_PLAYERS; ++player)
            for (int rank = TWO; rank <= ACEHIGH; ++rank) p.memory[player][rank - TWO] = ai.GetMemory(player, rank);
          for (GoFishFakeFish& f : p.fish)
            f = {fishRandom.Range(2) == 0, fishRandom.Range(4) == 0, static_cast<int>(fishRandom.Range(600))};
          positions.push_back(p);
        }
        game.NextStep();
      }
      host::Headless().ClearRecords();
    }
    return positions;
  }
};

// Whether the position has someone to ask (the flow asks only then).
bool CanAsk(const GoFishState& state) {
  const int me = state.GetCurrentPlayer();
  if (state.GetPlayerHandSize(me) == 0) return false;
  for (int p = 0; p < GOFISH_NUM_PLAYERS; ++p)
    if (p != me && state.GetPlayerHandSize(p) > 0) return true;
  return false;
}

template <typename Decide>
std::vector<double> TimeEach(Table& table, const std::vector<Position>& positions, Decide decide) {
  std::vector<double> us;
  us.reserve(positions.size());
  for (const Position& position : positions) {
    table.Load(position);
    if (!CanAsk(table.state)) continue;
    auto start = std::chrono::steady_clock::now();
    decide();
    auto end = std::chrono::steady_clock::now();
    us.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    if (host::Headless().DebugText().size() > (1u << 20)) host::Headless().ClearRecords();
  }
  std::sort(us.begin(), us.end());
  return us;
}

void Report(benchmark::State& state, const std::vector<double>& ai, const std::vector<double>& random) {
  if (ai.empty() || random.empty()) return;
  state.counters["decisions"] = static_cast<double>(ai.size());
  state.counters["median_us"] = ai[ai.size() / 2];
  state.counters["p99_us"] = ai[ai.size() * 99 / 100];
  state.counters["slowest_us"] = ai.back();
  state.counters["random_median_us"] = random[random.size() / 2];
  state.counters["random_p99_us"] = random[random.size() * 99 / 100];
  state.counters["p99_share_of_20ms"] = ai[ai.size() * 99 / 100] / 20000.0;
}

// A random ask: any card of the asker, any opponent holding cards.
void RandomAsk(Table& t) {
  GoFishState& state = t.state;
  const int me = state.GetCurrentPlayer();
  int others[GOFISH_NUM_PLAYERS];
  int n = 0;
  for (int p = 0; p < GOFISH_NUM_PLAYERS; ++p)
    if (p != me && state.GetPlayerHandSize(p) > 0) others[n++] = p;
  state.SetChosenCardIndex(state.RandomNumber(state.GetPlayerHandSize(me)));
  state.SetAskedPlayer(others[state.RandomNumber(n)]);
}

void BM_GoFishChooseAsk(benchmark::State& state) {
  Table table;
  const std::vector<Position> positions = table.Collect(40);
  table.hooks.settings.skill = static_cast<int>(state.range(0));
  std::vector<double> chosen, random;
  for (auto _ : state) {
    chosen = TimeEach(table, positions, [&] { table.ai.ChooseAsk(); });
    random = TimeEach(table, positions, [&] { RandomAsk(table); });
  }
  Report(state, chosen, random);
}
BENCHMARK(BM_GoFishChooseAsk)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GoFishChooseFish(benchmark::State& state) {
  Table table;
  const std::vector<Position> positions = table.Collect(40);
  std::vector<double> chosen, random;
  for (auto _ : state) {
    chosen = TimeEach(table, positions, [&] { benchmark::DoNotOptimize(table.ai.ChooseFish(table.table)); });
    random = TimeEach(table, positions, [&] { benchmark::DoNotOptimize(table.state.RandomNumber(GOFISH_FISH_COUNT)); });
  }
  Report(state, chosen, random);
}
BENCHMARK(BM_GoFishChooseFish)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
