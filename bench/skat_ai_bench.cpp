// Speed of the Skat computer player: every bid of seeded expert games timed
// where the auction asks for it, for every declarer that takes up the skat
// the discard and the contract, and every card: suit games in their early
// (1-3), middle (4-7) and last tricks, null, open null, Ramsch and grand,
// beside the first legal card of the same positions. The goal is no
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
  std::vector<double> suitEarly, suitMiddle, suitLast, null, openNull, ramsch, grand;
  for (auto _ : s) {
    SkatRandomTable table(5);
    table.SetRamschVersion(SKATR_RAMSCH);
    SkatState& state = table.State();
    SkatAI ai(state);
    for (int game = 0; game < 60; ++game) {
      table.SetRamschVersion(game % 3);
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
          const int contract = state.GetContract();
          const int trick = state.GetTrickNumber();
          std::vector<double>& into =
              contract == SKATCT_RAMSCH  ? ramsch
              : contract == SKATCT_GRAND ? grand
              : contract == SKATCT_NULL  ? (state.IsOpenAnnounced() ? openNull : null)
              : trick <= 3               ? suitEarly
              : trick <= 7               ? suitMiddle
                                         : suitLast;
          Time(into, [&] { benchmark::DoNotOptimize(ai.DecideCard(p, SKILL_EXPERT)); });
          Time(firstLegal, [&] {
            for (int i = 0; i < SKAT_HAND_SIZE; ++i) {
              const CardCode card = state.GetHandCard(p, i);
              if (card != EMPTY_CARD && state.IsLegalPlay(p, card, 0)) {
                benchmark::DoNotOptimize(card);
                break;
              }
            }
          });
        }
        host::Headless().ClearRecords();
      } while (table.Step());
    }
    if (table.Tally().faults) s.SkipWithError(table.Tally().firstFaults.c_str());
  }
  Report(s, bids, "bid");
  Report(s, discards, "discard");
  Report(s, contracts, "contract");
  Report(s, suitEarly, "card_suit_early");
  Report(s, suitMiddle, "card_suit_middle");
  Report(s, suitLast, "card_suit_last");
  Report(s, null, "card_null");
  Report(s, openNull, "card_open_null");
  Report(s, ramsch, "card_ramsch");
  Report(s, grand, "card_grand");
  Report(s, firstLegal, "first_legal");
}
BENCHMARK(BM_ExpertDecisions)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
