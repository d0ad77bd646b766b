// Speed of the Hearts computer player: the expert's choice of a pass and of a
// card, timed one decision at a time on positions taken from seeded games of
// random legal play, against the random legal choice of the same positions in
// the same run. The goal is a median under 50 µs and no decision over 1 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "Card/hearts/heartsai.h"
#include "host/host.h"
#include "tools/hearts/heartsrandomplay.h"

namespace {

// Holds a full copy of the record, so a position can be restored by one assignment, in any order
// and any number of times.
struct Position {
  HeartsStateRecord record;
  int seat;
};

// Positions before every pass and every card of a few seeded games.
void CollectPositions(HeartsRandomTable& table, std::vector<Position>& passes, std::vector<Position>& plays) {
  HeartsState& hearts = table.State();
  // A reference to the live record: it changes as the hand is played, while each push_back below
  // stores a snapshot of that moment.
  HeartsStateRecord& r = hearts.m_oRecord;
  for (int hand = 0; hand < 60; ++hand) {
    // A new game starts at hands 0, 10, 20 and so on, which makes six games of ten hands.
    if (hand % 10 == 0) hearts.NewGame();
    else table.NextHand();
    table.Deal();
    // Every seat's snapshot is taken before anyone passes, so all share the same record. Hands
    // without a pass add no positions here.
    for (int p = 0; p < HEARTS_NUM_PLAYERS && r.passDirection != HEARTS_PASS_NONE; ++p) passes.push_back({r, p});
    table.Pass();
    while (r.trickNumber <= HEARTS_NUM_TRICKS) {
      for (int p = hearts.GetNextToPlay(); p != -1; p = hearts.GetNextToPlay()) {
        // Must come before PlayCard, so the snapshot still shows the choice as open.
        plays.push_back({r, p});
        hearts.PlayCard(p, table.ChooseLegalCard(p));
      }
      // The winner is read while the trick's cards are still on the table, before
      // ClearPlayedCards, and then leads the next trick.
      const int winner = hearts.GetCurrentTrickWinner();
      hearts.RecordTrick();
      r.leader = static_cast<int8_t>(winner);
      hearts.ClearPlayedCards();
      ++r.trickNumber;
    }
    host::Headless().ClearRecords();
  }
}

// Restores each position, times only the decision and returns the times in ascending order, as
// Report needs. Whatever a decision changes in the record is overwritten by the next position.
template <typename Decide>
std::vector<double> TimeEach(HeartsState& hearts, const std::vector<Position>& positions, Decide decide) {
  std::vector<double> us;
  us.reserve(positions.size());
  for (const Position& position : positions) {
    hearts.m_oRecord = position.record;
    auto start = std::chrono::steady_clock::now();
    decide(position.seat);
    auto end = std::chrono::steady_clock::now();
    us.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    // Empties the collected debug text once it passes 1 MiB, after the clock has stopped, so that
    // it neither grows without end nor counts in a time.
    if (host::Headless().DebugText().size() > (1u << 20)) host::Headless().ClearRecords();
  }
  std::sort(us.begin(), us.end());
  return us;
}

// Expects both lists sorted, since it picks the median, the 99th percentile and the slowest by
// position. A share of 1.0 is exactly the goal: a median of 25 µs gives 0.5.
void Report(benchmark::State& state, const std::vector<double>& ai, const std::vector<double>& random) {
  if (ai.empty() || random.empty()) return;
  state.counters["median_us"] = ai[ai.size() / 2];
  state.counters["slowest_us"] = ai.back();
  state.counters["p99_us"] = ai[ai.size() * 99 / 100];
  state.counters["random_median_us"] = random[random.size() / 2];
  state.counters["median_share_of_50us"] = ai[ai.size() / 2] / 50.0;
  state.counters["slowest_share_of_1ms"] = ai.back() / 1000.0;
}

void BM_HeartsAIPass(benchmark::State& state) {
  HeartsRandomTable table(11);
  table.SetSkill(3);
  std::vector<Position> passes, plays;
  CollectPositions(table, passes, plays);
  HeartsAI& ai = table.AI();
  std::vector<double> chosen, random;
  // Each iteration replaces both lists, so the counters describe the last of the three passes,
  // while the library's own time covers them all.
  for (auto _ : state) {
    chosen = TimeEach(table.State(), passes, [&](int seat) {
      CardCode cards[HEARTS_PASS_SIZE];
      ai.ChoosePass(seat, 3, cards);
      benchmark::DoNotOptimize(cards);
    });
    random = TimeEach(table.State(), passes, [&](int seat) {
      const CardCode* hand = table.State().m_oRecord.seats[seat].hand;
      CardCode cards[HEARTS_PASS_SIZE];
      // Draws from the hand of the position just restored. The cards are only timed and never
      // passed on.
      for (int k = 0; k < HEARTS_PASS_SIZE; ++k) cards[k] = hand[table.Generator().Range(HEARTS_HAND_SIZE)];
      benchmark::DoNotOptimize(cards);
    });
  }
  Report(state, chosen, random);
}
BENCHMARK(BM_HeartsAIPass)->Unit(benchmark::kMillisecond)->Iterations(3);

// Uses the same seed as the pass benchmark and times the play positions only. The passes are still
// collected because both lists come from one run through the games.
void BM_HeartsAIPlay(benchmark::State& state) {
  HeartsRandomTable table(11);
  table.SetSkill(3);
  std::vector<Position> passes, plays;
  CollectPositions(table, passes, plays);
  HeartsAI& ai = table.AI();
  std::vector<double> chosen, random;
  for (auto _ : state) {
    chosen = TimeEach(table.State(), plays, [&](int seat) { benchmark::DoNotOptimize(ai.ChoosePlay(seat, 3)); });
    // Goes through the same positions as the computer player, so the two medians differ by the
    // cost of the choice and not by the hands.
    random = TimeEach(table.State(), plays, [&](int seat) { benchmark::DoNotOptimize(table.ChooseLegalCard(seat)); });
  }
  Report(state, chosen, random);
}
BENCHMARK(BM_HeartsAIPlay)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
