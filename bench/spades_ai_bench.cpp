// Speed of the Spades computer player: each bid at each tier over 1,000
// seeded deals, and the choice of a remark after a bid, a trick and a scored
// hand, timed one decision at a time against dealing and sorting the same
// hands in the same run; each card at each tier on positions of seeded hands
// (with and without a live nil) against one legality scan of the hand's 13
// slots. The goal is a p99 under 20 ms a decision.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "Card/card.h"
#include "host/host.h"
#include "kivlib/platform/random.h"
#include "tools/spades/spadesrandomplay.h"

namespace {

constexpr int DEALS = 1000;

using Clock = std::chrono::steady_clock;

double Microseconds(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Every seat bids as the computer player at the tier; done(seat, µs) after
// each bid is recorded.
template <class Done>
void BidAround(SpadesState& spades, SpadesAI& ai, int skill, Done done) {
  for (int seat = spades.GetNextBidder(); seat != -1; seat = spades.GetNextBidder()) {
    const auto start = Clock::now();
    const int bid = ai.GetBid(seat, skill);
    const double us = Microseconds(start);
    spades.live.seats[seat].bid = static_cast<int8_t>(bid == SPADES_BID_DOUBLE_NIL ? 0 : bid);
    spades.live.seats[seat].blind = bid == SPADES_BID_DOUBLE_NIL;
    done(seat, us);
  }
}

// The seeded deals, each before its first bid.
std::vector<SpadesStateData> Deals() {
  SpadesRandomTable table(7);
  SpadesState& spades = table.State();
  spades.NewGame();
  std::vector<SpadesStateData> deals;
  for (int i = 0; i < DEALS; ++i) {
    table.Deal();
    deals.push_back(spades.live);
    table.NextHand();
  }
  return deals;
}

// Dealing and sorting the 52 cards of one deal, microseconds.
double DealAndSortMicroseconds() {
  Random random(7);
  CardCode hands[SPADES_NUM_PLAYERS][SPADES_HAND_SIZE];
  const auto start = Clock::now();
  for (int i = 0; i < DEALS; ++i) {
    LogicalDeck deck;
    deck.Build(DECK_STANDARD);
    deck.Shuffle(true, &random);
    for (int c = 0; c < 52; ++c) hands[c % SPADES_NUM_PLAYERS][c / SPADES_NUM_PLAYERS] = deck.DealCard();
    for (auto& hand : hands) SortCardsBySuit(hand, SPADES_HAND_SIZE);
    benchmark::DoNotOptimize(hands);
  }
  return Microseconds(start) / DEALS;
}

void Report(benchmark::State& state, std::vector<double>& us, double baseline) {
  if (us.empty()) return;
  std::sort(us.begin(), us.end());
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[us.size() * 99 / 100];
  state.counters["slowest_us"] = us.back();
  state.counters["deal_sort_us"] = baseline;
  state.counters["p99_share_of_20ms"] = us[us.size() * 99 / 100] / 20000.0;
}

// Every seat's bid of every deal at the tier (argument 1..3).
void BM_SpadesAIBid(benchmark::State& state) {
  const int skill = static_cast<int>(state.range(0));
  const std::vector<SpadesStateData> deals = Deals();
  SpadesRandomTable table(11);
  SpadesState& spades = table.State();
  SpadesAI& ai = table.AI();
  std::vector<double> us;
  double baseline = 0;
  for (auto _ : state) {
    us.clear();
    baseline = DealAndSortMicroseconds();
    for (const SpadesStateData& deal : deals) {
      spades.live = deal;
      BidAround(spades, ai, skill, [&](int, double bidUs) { us.push_back(bidUs); });
    }
    host::Headless().ClearRecords();
  }
  Report(state, us, baseline);
}
BENCHMARK(BM_SpadesAIBid)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1);

// The remarks of whole hands: after each bid, each trick's four cards and
// the scoring (events 1, 3 and 4), the cards played at random.
void BM_SpadesAIComment(benchmark::State& state) {
  const std::vector<SpadesStateData> deals = Deals();
  SpadesRandomTable table(13);
  SpadesState& spades = table.State();
  SpadesStateData& r = spades.live;
  SpadesAI& ai = table.AI();
  Random& random = table.Generator();
  std::vector<double> us;
  double baseline = 0;
  auto time = [&](int event, int seat, bool fell0, bool fell1) {
    SpadesChat chat;
    const auto start = Clock::now();
    benchmark::DoNotOptimize(ai.ChooseComment(event, chat, seat, fell0, fell1));
    us.push_back(Microseconds(start));
  };
  for (auto _ : state) {
    us.clear();
    baseline = DealAndSortMicroseconds();
    for (const SpadesStateData& deal : deals) {
      r = deal;
      BidAround(spades, ai, 2, [&](int seat, double) { time(SPADES_EVENT_BID, seat, false, false); });
      while (r.trickNumber <= SPADES_NUM_TRICKS) {
        for (int seat = spades.GetNextPlayerInTrick(); seat != -1; seat = spades.GetNextPlayerInTrick()) {
          std::vector<CardCode> legal;
          for (CardCode card : r.seats[seat].hand)
            if (card != EMPTY_CARD && spades.IsLegalPlay(seat, card, nullptr, true)) legal.push_back(card);
          spades.PlayCard(seat, legal[random.Range(static_cast<uint32_t>(legal.size()))]);
        }
        time(SPADES_EVENT_TRICK, -1, false, false);
        spades.CompleteTrick();
        spades.ClearTrick();
        ++r.trickNumber;
      }
      const bool fell0 = spades.ScoreHand(0, 2, r.scoreLines[0], r.scoreValues[0]);
      const bool fell1 = spades.ScoreHand(3, 1, r.scoreLines[1], r.scoreValues[1]);
      time(SPADES_EVENT_HAND_SCORED, -1, fell0, fell1);
    }
    host::Headless().ClearRecords();
  }
  Report(state, us, baseline);
}
BENCHMARK(BM_SpadesAIComment)->Unit(benchmark::kMillisecond)->Iterations(1);

// Positions before every card of seeded hands the computer bid and played.
struct PlayPosition {
  SpadesStateData record;
  int seat;
  bool liveNil;
};

std::vector<PlayPosition> PlayPositions() {
  SpadesRandomTable table(17);
  SpadesState& spades = table.State();
  SpadesStateData& r = spades.live;
  SpadesAI& ai = table.AI();
  std::vector<PlayPosition> positions;
  spades.NewGame();
  for (int hand = 0; hand < 200; ++hand) {
    table.Deal();
    BidAround(spades, ai, 3, [](int, double) {});
    while (r.trickNumber <= SPADES_NUM_TRICKS) {
      for (int seat = spades.GetNextPlayerInTrick(); seat != -1; seat = spades.GetNextPlayerInTrick()) {
        bool liveNil = false;
        for (int s = 0; s < SPADES_NUM_PLAYERS; ++s)
          liveNil = liveNil || (spades.GetBid(s) == 0 && spades.GetTricksTaken(s) == 0);
        positions.push_back({r, seat, liveNil});
        spades.PlayCard(seat, ai.GetPlay(seat, 3));
      }
      spades.CompleteTrick();
      spades.ClearTrick();
      ++r.trickNumber;
    }
    table.NextHand();
  }
  host::Headless().ClearRecords();
  return positions;
}

// Every card of the positions at the tier (argument 1..3).
void BM_SpadesAIPlay(benchmark::State& state) {
  const int skill = static_cast<int>(state.range(0));
  const std::vector<PlayPosition> positions = PlayPositions();
  SpadesRandomTable table(19);
  SpadesState& spades = table.State();
  SpadesAI& ai = table.AI();
  std::vector<double> withNil, withoutNil, all;
  double scan = 0;
  for (auto _ : state) {
    withNil.clear();
    withoutNil.clear();
    scan = 0;
    for (const PlayPosition& position : positions) {
      spades.live = position.record;
      auto start = Clock::now();
      int legal = 0;
      for (CardCode card : spades.live.seats[position.seat].hand)
        if (card != EMPTY_CARD && spades.IsLegalPlay(position.seat, card, nullptr, true)) ++legal;
      benchmark::DoNotOptimize(legal);
      scan += Microseconds(start);
      start = Clock::now();
      benchmark::DoNotOptimize(ai.GetPlay(position.seat, skill));
      (position.liveNil ? withNil : withoutNil).push_back(Microseconds(start));
    }
    host::Headless().ClearRecords();
  }
  all = withNil;
  all.insert(all.end(), withoutNil.begin(), withoutNil.end());
  Report(state, all, 0);
  state.counters.erase("deal_sort_us");
  state.counters["scan_us"] = positions.empty() ? 0 : scan / positions.size();
  std::sort(withNil.begin(), withNil.end());
  std::sort(withoutNil.begin(), withoutNil.end());
  if (!withNil.empty()) state.counters["live_nil_p99_us"] = withNil[withNil.size() * 99 / 100];
  if (!withoutNil.empty()) state.counters["no_nil_p99_us"] = withoutNil[withoutNil.size() * 99 / 100];
}
BENCHMARK(BM_SpadesAIPlay)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
