// Speed of the computer bridge player's bidding frame and opening lead,
// timed one decision at a time on seeded random deals and auctions: GetCall
// (which evaluates the hand twice: once to choose, once to confirm), GetCall
// in contested auctions alone (the opponents have bid or doubled), the
// hand evaluation alone on the same positions, and GetOpeningLead after
// whole random auctions. The goal is a 99th percentile under 20 ms per
// decision on one core.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "Card/bridge/bridgeaistandard.h"
#include "host/host.h"
#include "tools/common/bridgeairandom.h"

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
  std::sort(us.begin(), us.end());
  state.counters["decisions"] = static_cast<double>(us.size());
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[us.size() * 99 / 100];
  state.counters["slowest_us"] = us.back();
  state.counters["p99_share_of_20ms"] = us[us.size() * 99 / 100] / 20000.0;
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

BENCHMARK(BM_BridgeGetCall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BridgeGetCallContested)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BridgeEvaluateHand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BridgeGetOpeningLead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
