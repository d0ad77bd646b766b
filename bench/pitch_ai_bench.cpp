// The Pitch computer player's decisions on seeded positions: every bid
// (ChooseBid with its estimates) and every card (ChooseCard) of whole hands
// dealt from fixed seeds, each timed alone, beside the first valid bid or
// card of the same positions in the same run. The goal: the 99th percentile
// under 20 ms a decision.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "Card/card.h"
#include "Card/pitch/pitchai.h"
#include "Card/pitch/pitchgame.h"
#include "Card/pitch/pitchstate.h"
#include "kivlib/platform/random.h"

namespace {

class Computers : public PitchHooks {
 public:
  Computers() {
    for (bool& seat : human) seat = false;
  }
  bool WantsDebugLog() override { return false; }
};

// A decision frozen for replay: a copy of the state's live record, whether a bid (true) or a card
// (false) is due, and the seat that must decide.
struct Position {
  PitchRecord record;
  bool bid;
  int seat;
};

// The decisions of a few hands per seed, played by the computers themselves.
std::vector<Position> SeededPositions() {
  Computers hooks;
  Random random(11);
  PitchState state(hooks, random);
  PitchAI ai(state, hooks, random);
  std::vector<Position> positions;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    // The shuffle and the computer player draw on this one generator, so reseeding it here ties
    // the deal and the play after it to the seed.
    random.Seed(seed);
    state.NewGame();
    LogicalDeck deck;
    deck.Build(DECK_STANDARD);
    deck.Shuffle(true, &random);
    // 24 cards dealt round four seats give each seat six.
    for (int i = 0; i < 24; ++i) AddCard(state.GetHandSlots(i % 4), PITCH_HAND_SIZE, deck.DealCard());
    state.SetTrickNumber(1);
    while (!state.IsHandOver()) {
      // A full trick is cleared away before a seat is asked to act; the continue then tests
      // IsHandOver again, so the hand's last trick ends the loop without recording a position.
      if (state.IsTrickComplete()) {
        state.TakeTrick(PitchGame::EndTrick(state));
        state.ClearTrick();
        state.SetTrickNumber(state.GetTrickNumber() + 1);
        continue;
      }
      // -1 means that no seat has a bid left to make, so a card is due instead.
      const int bidder = state.GetNextBidder();
      const int seat = bidder != -1 ? bidder : state.GetNextPlayer();
      // Saved before the move is applied, so the record is what the seat sees when it decides. The
      // skill runs from 1 to 3 with the seed: seed 1 plays at 2, seed 2 at 3, seed 3 at 1.
      positions.push_back({state.live, bidder != -1, seat});
      if (bidder != -1) state.PlaceBid(seat, ai.ChooseBid(seat, 1 + seed % 3), false);
      else state.PlayCard(seat, ai.ChooseCard(seat, 1 + seed % 3), false);
    }
  }
  return positions;
}

enum Kind { BIDS, CARDS, BOTH };

// Times each decision of the kind alone; reports the percentiles in
// microseconds.
template <class Decide>
void TimeDecisions(benchmark::State& s, Kind kind, Decide decide) {
  std::vector<Position> positions = SeededPositions();
  if (kind != BOTH)
    positions.erase(std::remove_if(positions.begin(), positions.end(),
                                   [&](const Position& p) { return p.bid != (kind == BIDS); }),
                    positions.end());
  Computers hooks;
  Random random(3);
  PitchState state(hooks, random);
  PitchAI ai(state, hooks, random);
  std::vector<double> times;
  for (auto _ : s) {
    for (size_t i = 0; i < positions.size(); ++i) {
      const Position& p = positions[i];
      // Each decision starts from its own saved record, put back before the clock starts so that
      // the copy isn't timed.
      state.live = p.record;
      const auto start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(decide(state, ai, p, static_cast<int>(1 + i % 3)));
      times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
  }
  std::sort(times.begin(), times.end());
  // The index is rounded down: of 200 times, q 0.5 gives 99.5 and so times[99], and q 1.0 the
  // last. The empty test comes first because size() - 1 would wrap round.
  auto at = [&](double q) { return times.empty() ? 0.0 : times[static_cast<size_t>(q * (times.size() - 1))]; };
  s.counters["decisions"] = static_cast<double>(positions.size());
  s.counters["p50_us"] = at(0.5);
  s.counters["p99_us"] = at(0.99);
  s.counters["max_us"] = at(1.0);
}

int FirstValidBid(PitchState& state) {
  for (int bid : {0, 2, 3, 4, PITCH_SMUDGE})
    if (state.IsValidBid(bid)) return bid;
  return 0;
}

CardCode FirstValidCard(PitchState& state, int seat) {
  const CardCode* hand = state.GetHand(seat);
  // The search ends at the first empty slot, so cards must stand at the front of the hand.
  for (int i = 0; i < PITCH_HAND_SIZE && hand[i] != EMPTY_CARD; ++i)
    if (state.IsValidPlay(seat, hand[i])) return hand[i];
  return EMPTY_CARD;
}

void BM_ChooseBid(benchmark::State& s) {
  TimeDecisions(s, BIDS, [](PitchState&, PitchAI& ai, const Position& p, int skill) {
    return ai.ChooseBid(p.seat, skill);
  });
}
void BM_ChooseCard(benchmark::State& s) {
  TimeDecisions(s, CARDS, [](PitchState&, PitchAI& ai, const Position& p, int skill) {
    return static_cast<int>(ai.ChooseCard(p.seat, skill));
  });
}
void BM_FirstValid(benchmark::State& s) {
  TimeDecisions(s, BOTH, [](PitchState& state, PitchAI&, const Position& p, int) {
    return p.bid ? FirstValidBid(state) : static_cast<int>(FirstValidCard(state, p.seat));
  });
}

// The unit applies to a whole pass over the positions, which is one iteration; the counters hold
// microseconds for single decisions.
BENCHMARK(BM_ChooseBid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChooseCard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstValid)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
