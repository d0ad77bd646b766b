// The Crazy Eights computer player at expert skill on seeded four-seat
// positions mid-hand, beside a first-legal choice over the same positions
// (goal: the expert's play and suit each under 1 ms).
#include <benchmark/benchmark.h>

#include <vector>

#include "Card/crazy/crazyai.h"
#include "Card/crazy/crazystate.h"
#include "kivlib/platform/random.h"

namespace {

struct Table {
  Table() : random(9), state(hooks, random), ai(state) {
    hooks.settings.gameType = 1;
    hooks.settings.targetScore = 400;
    hooks.settings.skill = 3;
    state.Init();
  }
  CrazyHooks hooks;
  Random random;
  CrazyState state;
  CrazyAI ai;
};

// Seeded positions: a fresh deal with the hands grown by some draws, so the
// seat to move holds a dozen cards or so.
std::vector<CrazyStateBlock> Positions(Table& t, int count) {
  std::vector<CrazyStateBlock> positions;
  for (int i = 0; i < count; ++i) {
    t.state.NewGame();
    LogicalDeck deck;
    deck.Build(DECK_ACES_LOW);
    deck.Shuffle(true, &t.random);
    t.state.DealFrom(deck);
    for (int d = 0; d < 7; ++d) {
      AddCard(t.state.block.seats[t.state.block.currentSeat].hand, 52, t.state.PopDrawPile());
    }
    positions.push_back(t.state.block);
  }
  return positions;
}

// Runs the choice over the seeded positions in turn.
template <typename Choice>
void OverPositions(benchmark::State& s, Choice choose) {
  Table t;
  std::vector<CrazyStateBlock> positions = Positions(t, 32);
  size_t i = 0;
  for (auto _ : s) {
    t.state.block = positions[i++ % positions.size()];
    benchmark::DoNotOptimize(choose(t, t.state.block.currentSeat));
  }
}

void BM_ExpertChoosePlay(benchmark::State& s) {
  OverPositions(s, [](Table& t, int seat) { return t.ai.ChoosePlay(seat, 3); });
}
BENCHMARK(BM_ExpertChoosePlay)->Unit(benchmark::kMicrosecond);

void BM_ExpertChooseSuit(benchmark::State& s) {
  OverPositions(s, [](Table& t, int seat) { return t.ai.ChooseSuit(seat, 3); });
}
BENCHMARK(BM_ExpertChooseSuit)->Unit(benchmark::kMicrosecond);

// The same positions, taking the first card that may be played.
void BM_FirstLegalPlay(benchmark::State& s) {
  OverPositions(s, [](Table& t, int seat) {
    for (CardCode c : t.state.block.seats[seat].hand) {
      if (c == EMPTY_CARD) break;
      if (t.state.CanPlayCard(c)) return c;
    }
    return EMPTY_CARD;
  });
}
BENCHMARK(BM_FirstLegalPlay)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
