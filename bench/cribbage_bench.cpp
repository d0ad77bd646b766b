// Cribbage's decisions and counts: the computer's play with the deepest
// look-ahead and its discard at expert skill (goal: each under 1 ms), and
// CountHand over every four-card hand with each of its 48 starters beside a
// loop that only sums the same card values (goal: under 10 s in Release).
#include <benchmark/benchmark.h>

#include "Card/cribbage/cribbageai.h"
#include "Card/cribbage/cribbagestate.h"
#include "kivlib/platform/random.h"

namespace {

struct Table {
  Table() : random(5), state(hooks, random), ai(state) {
    hooks.GetSettings().skill = 3;
    state.NewMatch();
  }
  CribbageHooks hooks;
  Random random;
  CribbageState state;
  CribbageAI ai;
};

// Four cards that each make fifteen, all different ranks: every one of them
// is looked ahead against every answer and follow-up.
void BM_ChoosePlayLookAhead(benchmark::State& s) {
  Table t;
  CribbageGameState& g = t.state.gameState;
  t.state.AddToDealtHand(0, MakeCard(5, CLUBS));
  t.state.AddPlayedCard(MakeCard(5, CLUBS));
  const int ranks[4] = {10, 11, 12, 13};
  for (int i = 0; i < 4; ++i) {
    CardCode c = MakeCard(ranks[i], i + 1);
    t.state.AddToHand(1, c);
    t.state.AddToDealtHand(1, c);
  }
  for (int r : {2, 3, 4}) t.state.AddToHand(0, MakeCard(r, HEARTS));
  g.currentPlayer = 1;
  for (auto _ : s) benchmark::DoNotOptimize(t.ai.ChoosePlay());
}
BENCHMARK(BM_ChoosePlayLookAhead)->Unit(benchmark::kMicrosecond);

void BM_PickCribCardsExpertDealer(benchmark::State& s) {
  Table t;
  const CardCode hand[6] = {MakeCard(5, CLUBS),  MakeCard(5, DIAMONDS), MakeCard(6, HEARTS),
                            MakeCard(7, SPADES), MakeCard(11, CLUBS),   MakeCard(12, CLUBS)};
  for (auto _ : s) {
    t.ai.PickCribCards(hand, true);
    benchmark::DoNotOptimize(t.ai.GetCribPassCard1());
  }
}
BENCHMARK(BM_PickCribCardsExpertDealer)->Unit(benchmark::kMicrosecond);

template <bool kCount>
void SweepHands(benchmark::State& s) {
  Table t;
  CardCode deck[52];
  for (int i = 0; i < 52; ++i) deck[i] = MakeCard(i % 13 + 1, i / 13 + 1);
  for (auto _ : s) {
    long total = 0;
    CardCode cards[5];
    for (int a = 0; a < 52; ++a)
      for (int b = a + 1; b < 52; ++b)
        for (int c = b + 1; c < 52; ++c)
          for (int d = c + 1; d < 52; ++d) {
            cards[0] = deck[a];
            cards[1] = deck[b];
            cards[2] = deck[c];
            cards[3] = deck[d];
            for (int st = 0; st < 52; ++st) {
              if (st == a || st == b || st == c || st == d) continue;
              cards[4] = deck[st];
              if (kCount) {
                total += t.state.CountHand(-1, cards, false);
              } else {
                for (CardCode card : cards) total += CribbageState::GetCardValue(card);
              }
            }
          }
    benchmark::DoNotOptimize(total);
  }
}
void BM_CountEveryHand(benchmark::State& s) { SweepHands<true>(s); }
void BM_SumEveryHand(benchmark::State& s) { SweepHands<false>(s); }
BENCHMARK(BM_CountEveryHand)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SumEveryHand)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
