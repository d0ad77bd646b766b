// Speed of the Skat computer player's bidding and declaration: every bid of
// seeded expert games timed where the auction asks for it, and for every
// declarer that takes up the skat the discard and the contract, beside the
// first legal card of the positions played in the same run. The goal is no
// decision over 20 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "Card/skat/skatai.h"
#include "bench/decisiontiming.h"
#include "host/host.h"
#include "tools/skat/skatsim.h"

namespace {

void Report(benchmark::State& s, std::vector<double>& us, const char* name) {
  ReportDecisions(s, us, name, 20000.0, "20ms");
}

template <typename F>
void Time(std::vector<double>& into, F&& decide) {
  const auto start = std::chrono::steady_clock::now();
  decide();
  into.push_back(Micros(std::chrono::steady_clock::now() - start));
}

void BM_ExpertDecisions(benchmark::State& s) {
  std::vector<double> bids, discards, contracts, firstLegal;
  for (auto _ : s) {
    SkatRandomTable table(5);
    table.SetRamschVersion(SKATR_RAMSCH);
    SkatState& state = table.State();
    SkatAI ai(state);
    for (int game = 0; game < 20; ++game) {
      table.NewGame();
      do {
        const int p = state.GetCurrentPlayer();
        const int stage = state.GetGameStage();
        if (stage >= SKAT_GS_AUCTION_FM && stage <= SKAT_GS_NO_BIDS_YET) {
          Time(bids, [&] { benchmark::DoNotOptimize(ai.DecideBid(p, SKILL_EXPERT)); });
        } else if (stage == SKAT_GS_EXCHANGE_SKAT && state.GetRamschStage() == RAMSCH_GS_NONE) {
          // On a copy of the hand's record: the table then decides for itself.
          const SkatHandState kept = state.current;
          state.DeclarerPicksUpSkat();
          CardCode a = EMPTY_CARD, b = EMPTY_CARD;
          Time(discards, [&] { ai.DecideSkatCards(p, SKILL_EXPERT, &a, &b); });
          if (state.DiscardToSkat(p, a, b)) {
            state.SetGameStage(SKAT_GS_CHOOSE_CONTRACT);
            Time(contracts, [&] { benchmark::DoNotOptimize(ai.DecideContract(p, SKILL_EXPERT)); });
          }
          state.current = kept;
        } else if (stage == SKAT_GS_PLAYING && !state.IsTrickOver()) {
          Time(firstLegal, [&] { benchmark::DoNotOptimize(ai.DecideCard(p, SKILL_EXPERT)); });
        }
        host::Headless().ClearRecords();
      } while (table.Step());
    }
    if (table.Tally().faults) s.SkipWithError(table.Tally().firstFaults.c_str());
  }
  Report(s, bids, "bid");
  Report(s, discards, "discard");
  Report(s, contracts, "contract");
  Report(s, firstLegal, "first_legal");
}
BENCHMARK(BM_ExpertDecisions)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
