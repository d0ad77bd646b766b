// Speed of the Spite and Malice computer player: the processor time of one
// choice and the nodes of its search, on a worst case (four centre stacks of
// one value, runs in hand and on the holding piles, a payoff card a few plays
// away, so the search tree is as wide and deep as it gets; with the node
// budget and without) and on the positions of seeded games between two
// computer players; and the cost of a search node against a baseline in the
// same run that only applies and undoes one trial move. Goals: under 20 ms a
// choice at the 99th percentile, the worst case within one frame (16 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "Card/spite/spiteai.h"
#include "Card/spite/spitestate.h"
#include "kivlib/platform/random.h"

namespace {

class Hooks : public SpiteHooks {
 public:
  SpiteSettings settings;
  SpiteSettings& GetSettings() override { return settings; }
  bool IsPlayerHuman(int) override { return false; }
  bool IsPlayerAI(int) override { return true; }
  void ClearRewardsBlocked() override {}
  bool DumpsPiles() override { return false; }
};

struct Position {
  SpiteStateBlock block;
  int seat;
};

struct Table {
  Hooks hooks;
  Random random{5};
  SpiteState state{hooks, random};
  SpiteAI ai{state};
  Table() {
    state.Init();
    state.NewMatch();
  }
  void Put(int pile, std::initializer_list<int> ranks, int suit = HEARTS) {
    SpitePile& p = state.GetPile(pile);
    p.Clear();
    for (int rank : ranks) p.Add(MakeCard(rank, suit));
  }
};

// Every stack at 3; the computer (seat 1) holds 4, 4, 5, 5 and 6 and shows
// a 4 on runs down from 9 on each holding pile; its payoff card is a 7. Of
// the payoff ranks this position is the slowest: lines spread over the four
// stacks stay alive longest.
Position WorstCase() {
  const int payoff = 7;
  Table t;
  for (int stack = 1; stack <= 4; ++stack) t.Put(SpiteCenterPile(stack), {1, 2, 3}, CLUBS);
  const int hand[] = {4, 4, 5, 5, 6};
  for (int slot = 1; slot <= 5; ++slot) t.Put(SpiteHandPile(1, slot), {hand[slot - 1]});
  for (int hold = 1; hold <= 4; ++hold) t.Put(SpiteHoldPile(1, hold), {9, 8, 7, 6, 5, 4}, SPADES);
  t.Put(SpitePayoffPile(1), {payoff}, DIAMONDS);
  t.Put(SpitePayoffPile(0), {10}, DIAMONDS);
  return {t.state.block, 1};
}

// The positions before each choice of seeded games.
std::vector<Position> GamePositions(int games) {
  std::vector<Position> positions;
  Table t;
  SpiteState& s = t.state;
  for (int game = 0; game < games; ++game) {
    t.hooks.settings.centerStacks = game % 2 ? 3 : 4;
    s.NewGame();
    s.Deal();
    for (int step = 0; step < 2000; ++step) {
      s.TidyCenter();
      if (s.IsGameOver()) break;
      if (s.PassIfLocked()) continue;
      const int seat = s.block.currentSeat;
      positions.push_back({s.block, seat});
      int from = -1, to = -1;
      if (!t.ai.ChooseMove(seat, from, to)) break;
      bool turnEnded = false;
      s.MoveCard(from, to, turnEnded, false);
      if (turnEnded || s.CountHandCards(seat) == 0) s.RefillHand(seat);
      if (turnEnded) s.block.currentSeat = SpiteOtherSeat(seat);
    }
  }
  return positions;
}

// The processor time this thread has used, in milliseconds: on a shared
// machine a choice's cost is what the thread itself spends.
double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

struct Timing {
  double ms;
  long nodes;
};

Timing TimeChoice(Table& t, const Position& p) {
  t.state.block = p.block;
  t.state.block.currentSeat = p.seat;
  int from = -1, to = -1;
  const double start = ThreadMilliseconds();
  t.ai.ChooseMove(p.seat, from, to);
  const double ms = ThreadMilliseconds() - start;
  benchmark::DoNotOptimize(from);
  return {ms, t.ai.GetNodes()};
}

// One trial move applied and undone: the least a search node does.
double TrialMoveNanoseconds() {
  Table t;
  const Position p = WorstCase();
  t.state.block = p.block;
  const int from = SpiteHandPile(1, 1), to = SpiteCenterPile(1);
  constexpr int kRounds = 200000;
  const double start = ThreadMilliseconds();
  for (int i = 0; i < kRounds; ++i) {
    SpiteTrial trial;
    t.state.ApplyTrialMove(from, to, trial);
    benchmark::DoNotOptimize(trial);
    t.state.UndoTrialMove(trial);
  }
  return (ThreadMilliseconds() - start) * 1e6 / kRounds;
}

void Report(benchmark::State& state, std::vector<Timing>& timings, double trialNs) {
  std::vector<double> ms;
  double totalMs = 0;
  long nodes = 0, maxNodes = 0, capped = 0;
  for (const Timing& t : timings) {
    capped += t.nodes >= SPITE_NODE_BUDGET;
    ms.push_back(t.ms);
    totalMs += t.ms;
    nodes += t.nodes;
    maxNodes = std::max(maxNodes, t.nodes);
  }
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<size_t>(q * ms.size()))]; };
  state.counters["choices"] = static_cast<double>(ms.size());
  state.counters["p50_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["max_ms"] = ms.back();
  state.counters["nodes_avg"] = static_cast<double>(nodes) / ms.size();
  state.counters["nodes_max"] = static_cast<double>(maxNodes);
  state.counters["at_budget"] = static_cast<double>(capped);
  const double nodeNs = nodes ? totalMs * 1e6 / nodes : 0;
  state.counters["ns_per_node"] = nodeNs;
  state.counters["trial_ns"] = trialNs;
  state.counters["node_vs_trial"] = trialNs > 0 ? nodeNs / trialNs : 0;
}

// range(0): the node budget (0: none, the whole tree).
void BM_SpiteChoiceWorstCase(benchmark::State& state) {
  const double trialNs = TrialMoveNanoseconds();
  const Position p = WorstCase();
  Table t;
  t.ai.SetNodeBudget(state.range(0));
  std::vector<Timing> timings;
  for (auto _ : state) timings.push_back(TimeChoice(t, p));
  Report(state, timings, trialNs);
}
BENCHMARK(BM_SpiteChoiceWorstCase)->Unit(benchmark::kMillisecond)->Iterations(5)->Arg(SPITE_NODE_BUDGET)->Arg(0);

void BM_SpiteChoiceInGames(benchmark::State& state) {
  const double trialNs = TrialMoveNanoseconds();
  const std::vector<Position> positions = GamePositions(40);
  Table t;
  std::vector<Timing> timings;
  for (auto _ : state)
    for (const Position& p : positions) timings.push_back(TimeChoice(t, p));
  Report(state, timings, trialNs);
}
BENCHMARK(BM_SpiteChoiceInGames)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
