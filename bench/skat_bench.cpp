// Speed of the Skat rules: one whole hand (the deal, a random auction, the
// skat taken up or a hand game, a random contract, ten tricks of random
// legal cards or a claim, the scoring) timed against dealing and sorting
// 32 cards in the same run. The goal is under 100 µs a hand.
#include <benchmark/benchmark.h>

#include "Card/card.h"
#include "bench/handtiming.h"
#include "kivlib/platform/random.h"
#include "tools/skat/skatsim.h"

namespace {

// The baseline: a shuffled Skat pack dealt into three hands and the skat,
// each hand sorted for a grand.
struct DealAndSort {
  Random random{7};
  LogicalDeck deck;
  CardCode hands[SKAT_NUM_PLAYERS][SKAT_HAND_SIZE];
  CardCode skat[SKAT_SKAT_SIZE];

  void Run() {
    deck.Build(DECK_SKAT);
    deck.Shuffle(true, &random);
    for (int i = 0; i < SKAT_NUM_PLAYERS * SKAT_HAND_SIZE; ++i)
      hands[i % SKAT_NUM_PLAYERS][i / SKAT_NUM_PLAYERS] = deck.DealCard();
    for (CardCode& card : skat) card = deck.DealCard();
    for (auto& hand : hands) SkatState::SortCardsForContract(hand, SKAT_HAND_SIZE, SKATCT_GRAND);
    benchmark::DoNotOptimize(hands);
  }
};

void BM_DealAndSort(benchmark::State& state) {
  DealAndSort baseline;
  for (auto _ : state) baseline.Run();
}
BENCHMARK(BM_DealAndSort)->Unit(benchmark::kMicrosecond);

// Hands of each Ramsch version: 0 redeals a hand all passed, 1 and 2 play it
// as Ramsch and Schieberamsch.
void BM_SkatHand(benchmark::State& state) {
  const double baseline = BaselineMicroseconds<DealAndSort>();
  SkatRandomTable table(7);
  table.SetChecks(false);
  table.SetRamschVersion(static_cast<int>(state.range(0)));
  table.NewGame();
  TimeHands(state, baseline, [&] {
    table.PlayHand();
    if (table.State().GetGameStage() == SKAT_GS_GAME_OVER) table.NewGame();
  });
}
BENCHMARK(BM_SkatHand)->Arg(SKATR_NONE)->Arg(SKATR_RAMSCH)->Arg(SKATR_SCHIEBERAMSCH)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
