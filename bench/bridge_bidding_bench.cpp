// Speed of the computer bridge player's bidding frame and opening lead,
// timed one decision at a time on seeded random deals and auctions: GetCall
// (which evaluates the hand twice: once to choose, once to confirm), the
// game's own BridgeAI::GetCall with the model built from the table, GetCall
// in contested auctions alone (the opponents have bid or doubled), the
// hand evaluation alone on the same positions, and GetOpeningLead after
// whole random auctions. The goal is a 99th percentile under 20 ms per
// decision on one core. Beside them, the throughput of IsCallPlausible, the
// question the card play's trials ask of every hidden call, against the hand
// evaluation alone on the same mixed positions: the goal is 100,000 queries
// a second on one core, and the dispatch and rules costing no more than the
// evaluation.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "Card/bridge/bridgeai.h"
#include "Card/bridge/bridgeaistandard.h"
#include "Card/bridge/bridgestate.h"
#include "Card/card.h"
#include "host/host.h"
#include "kivlib/platform/random.h"
#include "tools/common/bridgeairandom.h"
#include "tools/common/bridgesilenthooks.h"

namespace {

struct Position {
  BridgeAIHand hand;
  BridgeAIAuction auction;
  BridgeAIScore score;
};

// Call positions: the seat to call in open auctions; lead positions: the
// opening leader after auctions that reached a contract.
const std::vector<Position>& Positions(bool leads) {
  static std::vector<Position> calls, opening;
  if (calls.empty()) {
    std::mt19937 random(2057);
    const int partScores[] = {0, 0, 20, 40, 60, 70};
    while (calls.size() < 2000 || opening.size() < 2000) {
      const BridgeAIRandomDeal deal(random);
      Position p;
      p.score.SetPartScore(BridgeAIPartnership::NorthSouth, partScores[random() % 6]);
      p.score.SetVulnerable(BridgeAIPartnership::EastWest, random() % 2 == 0);
      p.auction = BridgeAIRandomOpenAuction(random, 23);
      p.hand = deal.hands[p.auction.GetCurrentCallSeat().GetIndex()];
      if (calls.size() < 2000) calls.push_back(p);
      p.auction = BridgeAIRandomFinishedAuction(random);
      if (p.auction.GetContract().GetType() == BridgeAIContract::NoContract) continue;
      p.hand = deal.hands[p.auction.GetDeclarer().GetLeftHandOpponent().GetIndex()];
      if (opening.size() < 2000) opening.push_back(p);
    }
  }
  return leads ? opening : calls;
}

// Call positions in which the opponents of the seat to call have bid or
// doubled: their line holds more than passes.
const std::vector<Position>& ContestedPositions() {
  static std::vector<Position> contested;
  std::mt19937 random(2066);
  while (contested.size() < 2000) {
    const BridgeAIRandomDeal deal(random);
    Position p;
    p.score.SetPartScore(BridgeAIPartnership::NorthSouth, static_cast<int>(random() % 4) * 20);
    p.score.SetVulnerable(BridgeAIPartnership::EastWest, random() % 2 == 0);
    p.auction = BridgeAIRandomOpenAuction(random, 12);
    p.hand = deal.hands[p.auction.GetCurrentCallSeat().GetIndex()];
    BridgeAIAuctionSituation situation;
    situation.m_pbhHand = &p.hand;
    situation.m_pbaAuction = &p.auction;
    BridgeAIPlayerSAYC::EvaluateHand(situation);
    bool theyActed = false;
    for (uint32_t rest = static_cast<uint32_t>(situation.m_nOpposingLineCode); rest != 0; rest >>= 4)
      theyActed = theyActed || (rest & 15) != BridgeAILineBuilder::PASS_DIGIT;
    if (theyActed) contested.push_back(p);
  }
  return contested;
}

// The decisions' times, in microseconds, as the run's counters.
void ReportTimes(benchmark::State& state, std::vector<double>& us) {
  std::sort(us.begin(), us.end());
  state.counters["decisions"] = static_cast<double>(us.size());
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[us.size() * 99 / 100];
  state.counters["slowest_us"] = us.back();
  state.counters["p99_share_of_20ms"] = us[us.size() * 99 / 100] / 20000.0;
}

template <typename Decide>
void TimeEach(benchmark::State& state, const std::vector<Position>& positions, Decide decide) {
  std::vector<double> us;
  for (auto _ : state) {
    us.clear();
    for (const Position& position : positions) {
      const auto start = std::chrono::steady_clock::now();
      decide(position);
      const auto end = std::chrono::steady_clock::now();
      us.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    if (host::Headless().DebugText().size() > (1u << 20)) host::Headless().ClearRecords();
  }
  ReportTimes(state, us);
}

const BridgeAIPlayerSAYC& Player() {
  static const BridgeAIPlayerSAYC player(BridgeAIPlayer::ADVANCED);
  return player;
}

void BM_BridgeGetCall(benchmark::State& state) {
  TimeEach(state, Positions(false), [](const Position& p) {
    benchmark::DoNotOptimize(Player().GetCall(p.hand, p.auction, p.score, Player()));
  });
}

void BM_BridgeGetCallContested(benchmark::State& state) {
  TimeEach(state, ContestedPositions(), [](const Position& p) {
    benchmark::DoNotOptimize(Player().GetCall(p.hand, p.auction, p.score, Player()));
  });
}

void BM_BridgeEvaluateHand(benchmark::State& state) {
  TimeEach(state, Positions(false), [](const Position& p) {
    BridgeAIAuctionSituation situation;
    situation.m_pbhHand = &p.hand;
    situation.m_pbaAuction = &p.auction;
    BridgeAIPlayerSAYC::EvaluateHand(situation);
    benchmark::DoNotOptimize(situation.m_nDistributionPoints);
  });
}

void BM_BridgeGetOpeningLead(benchmark::State& state) {
  TimeEach(state, Positions(true), [](const Position& p) {
    benchmark::DoNotOptimize(Player().GetOpeningLead(p.hand, p.auction, p.score, Player()));
  });
}

// One call a position to ask about, a random legal one, fixed by the seed.
const std::vector<BridgeAICall>& Questions() {
  static std::vector<BridgeAICall> questions;
  if (questions.empty()) {
    std::mt19937 random(2071);
    for (const Position& p : Positions(false)) questions.push_back(BridgeAIRandomCall(p.auction, random));
  }
  return questions;
}

// The processor time this thread has used, in seconds: on a shared machine
// the throughput of one core is what the thread itself spends.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Processor seconds for one pass over the mixed positions.
template <typename Ask>
double PassSeconds(Ask ask) {
  const std::vector<Position>& positions = Positions(false);
  const double start = ThreadSeconds();
  for (size_t i = 0; i < positions.size(); ++i) ask(positions[i], Questions()[i]);
  const double end = ThreadSeconds();
  if (host::Headless().DebugText().size() > (1u << 20)) host::Headless().ClearRecords();
  return end - start;
}

// IsCallPlausible and the evaluation it begins with, passes taken in turn on
// the same positions; the cost of the dispatch and rules is what the query
// takes beyond the evaluation.
void BM_BridgeIsCallPlausible(benchmark::State& state) {
  double plausible = 0, evaluation = 0;
  for (auto _ : state) {
    plausible += PassSeconds([](const Position& p, const BridgeAICall& call) {
      benchmark::DoNotOptimize(Player().IsCallPlausible(call, p.hand, p.auction, p.score, Player()));
    });
    evaluation += PassSeconds([](const Position& p, const BridgeAICall&) {
      BridgeAIAuctionSituation situation;
      situation.m_pbhHand = &p.hand;
      situation.m_pbaAuction = &p.auction;
      BridgeAIPlayerSAYC::EvaluateHand(situation);
      benchmark::DoNotOptimize(situation.m_nDistributionPoints);
    });
  }
  const double queries = static_cast<double>(state.iterations() * Positions(false).size());
  state.counters["queries_per_s"] = queries / plausible;
  state.counters["evaluations_per_s"] = queries / evaluation;
  state.counters["rules_over_evaluation"] = (plausible - evaluation) / evaluation;
}

// The table's own question: BridgeAI::GetCall on the game's state, the
// model's hand, auction and score built from it every call, over whole
// auctions of seeded deals at the advanced level.
void BM_BridgeAdapterGetCall(benchmark::State& state) {
  std::vector<double> us;
  for (auto _ : state) {
    us.clear();
    BridgeSilentHooks hooks(3);
    BridgeState table(hooks);
    BridgeAI ai(table);
    Random seeding(2081);  // seeds the one generator the rules deal with
    table.Init();
    table.NewRubber();
    for (int deal = 0; deal < 200; ++deal) {
      BridgeHandState& h = table.GetHandState();
      LogicalDeck deck;
      deck.Build(0);
      deck.Shuffle(true);
      for (int n = 0; n < 52; ++n) AddCard(h.seats[n % 4].hand, BRIDGE_HAND_SIZE, deck.DealCard());
      h.trickNumber = 1;
      for (int bidder = table.GetCurrentBidder(); bidder != -1; bidder = table.GetCurrentBidder()) {
        const auto start = std::chrono::steady_clock::now();
        const int call = ai.GetCall(bidder, table.GetStrengthOfCurrentSeat(), table.GetOpponentStrength());
        const auto end = std::chrono::steady_clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        table.MakeCall(bidder, call);
      }
      table.NewHand(false);
    }
    if (host::Headless().DebugText().size() > (1u << 20)) host::Headless().ClearRecords();
  }
  ReportTimes(state, us);
}

BENCHMARK(BM_BridgeAdapterGetCall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BridgeGetCall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BridgeGetCallContested)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BridgeEvaluateHand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BridgeGetOpeningLead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BridgeIsCallPlausible)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
