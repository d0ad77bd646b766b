// The Rummy computer player's whole turn (the discard it takes, its plan of
// melds, its discard) on hands of 14, 20 and 30 cards over a busy table:
// seeded positions whose melds hold every run the rest of the deck allows and
// whose pile holds eight cards. Beside it, in the same run, one FindMinMelds
// pass over the hand (every card's three-card melds). Goal: the 99th
// percentile of a turn under 20 ms for every hand size, in the thread's
// processor time (the wall clock's is given beside it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "Card/rummy/rummyai.h"
#include "Card/rummy/rummystate.h"
#include "kivlib/platform/random.h"

namespace {

class BenchHooks : public RummyHooks {
 public:
  RummySettings& GetSettings() override { return settings; }
  bool IsPlayerHuman(int) override { return false; }
  void StartTakeDiscards(int seat, int index) override { state->TakeDiscards(seat, state->block.discards[index]); }
  void StartDrawFromStock(int seat) override { state->DrawFromStock(seat); }
  void StartMelds(int seat, const RummyMove* moves, int count) override {
    for (int i = 0; i < count; ++i) state->PlayMove(moves, count, i);
    state->block.seat[seat].meldsDone = 1;
  }
  void Discard(int seat, CardCode card) override {
    if (card != EMPTY_CARD) state->Discard(seat, card);
  }
  RummySettings settings;
  RummyState* state = nullptr;
};

struct Table {
  Table() : random(11), state(hooks, random), ai(state, random, 1) {
    hooks.state = &state;
    state.NewGame();
  }
  BenchHooks hooks;
  Random random;
  RummyState state;
  RummyAI ai;
};

// Seat 1 on turn with handSize cards; the runs of three or more that the
// rest of the deck holds on the table, eight cards in the pile, the rest in
// the stock.
std::vector<RummyBlock> Positions(Table& t, int handSize, int count) {
  std::vector<RummyBlock> positions;
  for (int p = 0; p < count; ++p) {
    t.state.NewHand();
    RummyBlock& b = t.state.block;
    b.dealPending = 0;
    b.currentSeat = 1;
    LogicalDeck deck;
    deck.Build(DECK_STANDARD);
    deck.Shuffle(true, &t.random);
    for (int i = 0; i < handSize; ++i) AddCard(b.seat[1].hand, RUMMY_FULL_HAND_SIZE, deck.DealCard());
    AddCard(b.seat[0].hand, RUMMY_FULL_HAND_SIZE, deck.DealCard());
    std::vector<CardCode> rest;
    while (!deck.IsEmpty()) rest.push_back(deck.DealCard());
    int meld = 0;
    for (int suit = CLUBS; suit <= SPADES && meld < RUMMY_MAX_MELDS; ++suit) {
      std::vector<CardCode> run;
      for (int rank = TWO; rank <= ACEHIGH + 1; ++rank) {
        const CardCode card = rank <= ACEHIGH ? MakeCard(rank, suit) : EMPTY_CARD;
        if (card != EMPTY_CARD && std::find(rest.begin(), rest.end(), card) != rest.end()) {
          run.push_back(card);
          continue;
        }
        if (run.size() >= 3 && meld < RUMMY_MAX_MELDS) {
          int row, slot;
          t.state.ChooseMeldOwner(row, slot);
          b.meldPlace[meld] = {row, slot};
          for (CardCode c : run) {
            AddCard(b.melds[meld], RUMMY_MELD_SIZE, c);
            rest.erase(std::find(rest.begin(), rest.end(), c));
          }
          ++meld;
        }
        run.clear();
      }
    }
    for (size_t i = 0; i < rest.size(); ++i)
      AddCard(i < 8 ? b.discards : b.stock, RUMMY_DECK_SIZE, rest[i]);
    SortCardsByRank(b.seat[1].hand, RUMMY_FULL_HAND_SIZE);
    t.state.turnStart = b;
    positions.push_back(b);
  }
  return positions;
}

// The thread's processor time in milliseconds: the shared build machine's
// other work does not count.
double ThreadMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())))];
}

void BM_ComputerTurn(benchmark::State& s) {
  Table t;
  const int handSize = static_cast<int>(s.range(0));
  const std::vector<RummyBlock> positions = Positions(t, handSize, 200);
  std::vector<double> turns, walls, passes;
  size_t positions_searched = 0;
  size_t i = 0;
  for (auto _ : s) {
    const RummyBlock& position = positions[i++ % positions.size()];
    t.state.block = position;
    t.state.turnStart = position;
    auto start = std::chrono::steady_clock::now();
    const double cpu = ThreadMs();
    // The turn's steps until it is the other seat's turn or the hand ends.
    for (int step = 0; step < 3 && t.state.block.currentSeat == 1 && !t.state.IsHandOver(); ++step) {
      t.ai.TakeTurn();
      positions_searched += t.ai.GetSearchPositions();
    }
    turns.push_back(ThreadMs() - cpu);
    walls.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());

    // One FindMinMelds pass over the same hand.
    const CardCode* hand = position.seat[1].hand;
    start = std::chrono::steady_clock::now();
    int found = 0;
    for (int c = 0; c < handSize; ++c) found += t.ai.FindMinMelds(0, hand[c], hand, handSize);
    benchmark::DoNotOptimize(found);
    passes.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  s.counters["turn_p50_ms"] = Percentile(turns, 0.50);
  s.counters["turn_p99_ms"] = Percentile(turns, 0.99);
  s.counters["turn_max_ms"] = Percentile(turns, 1.0);
  s.counters["wall_p99_ms"] = Percentile(walls, 0.99);
  s.counters["minmelds_pass_us"] = Percentile(passes, 0.50);
  s.counters["positions_a_turn"] =
      static_cast<double>(positions_searched) / static_cast<double>(turns.empty() ? 1 : turns.size());
}
BENCHMARK(BM_ComputerTurn)->Arg(14)->Arg(20)->Arg(30)->Iterations(400)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
