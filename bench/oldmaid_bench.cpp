// The Old Maid computer's step on seeded positions (a dealt game played on
// by the computers for some turns): its pair search, the card it takes and
// its line, each step timed on its own beside an empty step timed the same
// way in the same run. The goal is a 99th percentile under 20 ms a step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "Card/oldmaid/oldmaidgame.h"
#include "Card/oldmaid/oldmaidtable.h"
#include "kivlib/platform/random.h"

namespace {

struct Hooks : OldMaidGameHooks {
  bool IsPlayerHuman(int) override { return false; }
  bool IsPlayerAI(int) override { return true; }
  OldMaidSettings& GetSettings() override { return settings; }
  void CueNextStep(int) override { cued = true; }
  OldMaidSettings settings;
  bool cued = false;
};

struct Table {
  Table() : random(9), game(hooks), state(game, random), ai(state), table(game) {
    game.Attach(&state, &ai, &table);
    state.Reset();
    game.Init();
  }
  Hooks hooks;
  Random random;
  OldMaidGame game;
  OldMaidState state;
  OldMaidAI ai;
  OldMaidTable table;
};

// Seeded positions: each a new game dealt and stepped on a seeded number of
// times, short of its end.
std::vector<OldMaidStateData> Positions(Table& t, int count) {
  std::vector<OldMaidStateData> positions;
  Random steps(3);
  while (static_cast<int>(positions.size()) < count) {
    t.game.Start();
    const int wanted = 1 + static_cast<int>(steps.Range(40));
    for (int step = 0; step < wanted && t.hooks.cued && !t.state.IsGameOver(); ++step) {
      t.hooks.cued = false;
      t.game.NextStep();
    }
    if (!t.state.IsGameOver() && !t.state.IsDealing()) positions.push_back(t.state.data);
  }
  return positions;
}

// Times each step alone and reports the median and the 99th percentile.
template <typename Step>
void TimeSteps(benchmark::State& s, Step step) {
  Table t;
  const std::vector<OldMaidStateData> positions = Positions(t, 64);
  std::vector<double> micros;
  size_t i = 0;
  for (auto _ : s) {
    t.state.data = positions[i++ % positions.size()];
    const auto start = std::chrono::steady_clock::now();
    step(t);
    const auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  std::sort(micros.begin(), micros.end());
  if (micros.empty()) return;
  s.counters["p50_us"] = micros[micros.size() / 2];
  s.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

void BM_ComputerStep(benchmark::State& s) {
  TimeSteps(s, [](Table& t) {
    int first = -1, second = -1;
    benchmark::DoNotOptimize(t.state.FindPair(first, second));
    benchmark::DoNotOptimize(t.ai.PickCard());
    CardRemark chat;
    benchmark::DoNotOptimize(t.ai.ChooseChatLine(OLDMAID_CHAT_PAIR_FOUND, chat, t.state.GetCurrentPlayer()));
  });
}
BENCHMARK(BM_ComputerStep)->Unit(benchmark::kMicrosecond);

void BM_EmptyStep(benchmark::State& s) {
  TimeSteps(s, [](Table& t) { benchmark::DoNotOptimize(t.state.data.turnCount); });
}
BENCHMARK(BM_EmptyStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
