// The Canasta computer player on hands of 11, 25 (many pairs, two jokers,
// four deuces) and 40 cards, West to move with its partnership melded.
// The 40-card hand holds two black threes, so it cannot go out and the
// search for better melds runs. Goal: the slowest decision under 16 ms on
// one core. Each decision reports the plans it scored ("plans"), beside one
// ScorePlan timed on the same hand.
#include <benchmark/benchmark.h>

#include "Card/canasta/canastaai.h"
#include "Card/canasta/canastastate.h"
#include "kivlib/platform/random.h"

namespace {

const char* const kHands[] = {
    "4C 4D 6H 7S 7D 9C 10D JH QS KC AD",
    "JoC JoD 2C 2D 2H 2S 4C 4D 5C 5D 6C 6D 7C 7D 8C 8D 9C 9D 10C 10D JC JD QC QD KC",
    "JoC JoD 2C 2D 2H 2S 4C 4D 4H 5C 5D 5H 6C 6D 6H 7C 7D 7H 8C 8D 8H 9C 9D 9H 10C 10D 10H JC JD JH QC QD QH KC "
    "KD KH 3C AC AD 3S",
};

void Fill(CardCode* slots, int count, const char* text) {
  ClearCards(slots, count);
  int rank = 0, suit = 0;
  for (int i = 0; i < count; ++i) {
    ParseCardCode(text, i, rank, suit);
    if (rank == 0) return;
    slots[i] = MakeCard(rank, suit);
  }
}

class NobodyHuman : public CanastaHooks {
 public:
  bool IsPlayerHuman(int) override { return false; }
};

struct Table {
  explicit Table(int hand) : random(5), state(hooks, random), ai(state, random) {
    state.Reset();
    CanastaStateRecord& r = state.m_oRecord;
    Fill(r.seats[1].hand, CANASTA_MAX_CARDS, kHands[hand]);
    for (int seat : {0, 2, 3}) Fill(r.seats[seat].hand, CANASTA_MAX_CARDS, "4S 5S 6S 8S 9S JS QS KH");
    r.hasMelded[1] = 1;
    r.hasMelded[0] = 1;
    Fill(r.melds[1][ACEHIGH], CANASTA_ROW_SLOTS, "AH AS AH");
    Fill(r.melds[1][KING], CANASTA_ROW_SLOTS, "KC KD JoC KH");
    Fill(r.melds[0][QUEEN], CANASTA_ROW_SLOTS, "QH QS QS 2H");
    Fill(r.discardPile, CANASTA_MAX_CARDS, "5H 9H 10S 8H 6S 7H 4H 7S");
    Fill(r.drawPile, CANASTA_MAX_CARDS, "4S 5S 6S 7S 8S 9S 10S JS QS KS AS 4H 5H 6H 8H 9H 10H JH QH");
    r.currentPlayer = 1;
    r.drawCount = 20;
    r.seats[1].hasDrawn = 1;
  }
  NobodyHuman hooks;
  Random random;
  CanastaState state;
  CanastaAI ai;
};

template <typename Decision>
void Decide(benchmark::State& s, Decision decide) {
  Table t(static_cast<int>(s.range(0)));
  const int skill = static_cast<int>(s.range(1));
  t.ai.m_nPlansScored = 0;
  for (auto _ : s) benchmark::DoNotOptimize(decide(t, skill));
  s.counters["plans"] = benchmark::Counter(static_cast<double>(t.ai.m_nPlansScored) / s.iterations());
}

void BM_PlanTurn(benchmark::State& s) {
  Decide(s, [](Table& t, int skill) {
    CanastaMeldPlan plan;
    return t.ai.PlanTurn(1, plan, skill);
  });
}
void BM_ChooseDraw(benchmark::State& s) {
  Decide(s, [](Table& t, int skill) {
    CanastaMeldPlan plan;
    return t.ai.ChooseDraw(1, plan, skill);
  });
}
void BM_WantsToAskGoOut(benchmark::State& s) {
  Decide(s, [](Table& t, int skill) { return t.ai.WantsToAskGoOut(1, skill); });
}
void BM_ScorePlan(benchmark::State& s) {
  Table t(static_cast<int>(s.range(0)));
  CanastaMeldPlan plan;
  t.ai.Prepare(1, plan, static_cast<int>(s.range(1)));
  for (auto _ : s) benchmark::DoNotOptimize(t.ai.ScorePlan(plan));
}

void Hands(benchmark::internal::Benchmark* b) {
  b->ArgNames({"hand", "skill"});
  for (int hand = 0; hand < 3; ++hand)
    for (int skill : {1, 3}) b->Args({hand, skill});
  b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_PlanTurn)->Apply(Hands);
BENCHMARK(BM_ChooseDraw)->Apply(Hands);
BENCHMARK(BM_WantsToAskGoOut)->Apply(Hands);
BENCHMARK(BM_ScorePlan)->Apply(Hands);

}  // namespace

BENCHMARK_MAIN();
