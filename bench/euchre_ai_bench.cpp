// Speed of the Euchre computer player: every bid and every card of seeded
// expert games, each decision timed where the game asks for it, against the
// first legal card of the same positions in the same run. The goal is no
// decision over 1 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/decisiontiming.h"
#include "host/host.h"
#include "tools/euchre/echrsim.h"

namespace {

void Report(benchmark::State& s, std::vector<double>& us, const char* name) {
  ReportDecisions(s, us, name, 1000.0, "1ms");
}

void BM_ExpertDecisions(benchmark::State& s) {
  std::vector<double> bids, plays, firstLegal;
  for (auto _ : s) {
    EuchreSimOptions options;
    options.seed = 5;
    options.skill = 3;
    options.games = 20;
    EuchreSim sim(options);
    sim.Enter();
    Euchre_Game& game = sim.Game();
    while (sim.GamesPlayed() < options.games) {
      // Each decision is timed just before the game makes it.
      EuchrePlayer* current = game.GetCurrentPlayer();
      if (sim.IsCued() && !sim.HasChild() && current && current->IsComputer() == 1) {
        const int next = game.Hooks().GetNextState();
        if (next == 4) {
          bool alone = false;
          const auto start = std::chrono::steady_clock::now();
          benchmark::DoNotOptimize(game.GetAI()->ChooseBid(game.GetUpcard(), &alone));
          bids.push_back(Micros(std::chrono::steady_clock::now() - start));
        } else if (next == 9 && game.GetTrick()) {
          auto start = std::chrono::steady_clock::now();
          benchmark::DoNotOptimize(game.GetAI()->ChoosePlay());
          plays.push_back(Micros(std::chrono::steady_clock::now() - start));
          EuchreHand* hand = current->GetHand();
          start = std::chrono::steady_clock::now();
          int first = 0;
          while (first < hand->Size() && !game.GetTrick()->CanFollow(hand->At(first), hand)) ++first;
          benchmark::DoNotOptimize(first);
          firstLegal.push_back(Micros(std::chrono::steady_clock::now() - start));
        }
      }
      if (!sim.Step()) {
        s.SkipWithError(sim.Failure().c_str());
        return;
      }
      host::Headless().ClearRecords();
    }
  }
  Report(s, bids, "bid");
  Report(s, plays, "play");
  Report(s, firstLegal, "first_legal");
}
BENCHMARK(BM_ExpertDecisions)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
