// Speed of the Pinochle meld finder and computer player: the computer's whole meld (MeldHand) of
// 20-card double-pack hands and 12-card hands from seeded deals, beside
// sorting the same hand into a Pinochle hand in the same run. A computer
// bid weighs the meld of four trump suits, so the goal is a p99 under 5 ms
// a meld (20 ms a bid).
//
// The computer player's decisions, each beside one MeldHand of the same hand
// in the same run: a double-pack bid (four MeldHand calls on 20 cards) and an
// expert card in each game type, from seeded deals; the goal is a p99 under
// 20 ms a decision.
//
// Beside it, whole hands of each game type between computer seats at speed
// 0 through the room script's steps, deal to standings, with building and
// shuffling the pack in the same run; the goal is under 5 ms a hand.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "kivlib/platform/random.h"
#include "tools/pinochle/pinochlesim.h"

namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::micro>(b - a).count();
}

double Percentile(std::vector<double>& times, int percent) {
  std::sort(times.begin(), times.end());
  return times[times.size() * static_cast<size_t>(percent) / 100];
}

// The times' p99 and median as the run's counters, and the p99's share of
// the 5 ms goal.
void Report(benchmark::State& state, const std::string& name, std::vector<double>& times) {
  state.counters[name + "_p99_us"] = Percentile(times, 99);
  state.counters[name + "_median_us"] = Percentile(times, 50);
  state.counters["p99_share_of_5ms"] = Percentile(times, 99) / 5000.0;
}

// A new shuffle of the table's pack, West's hand emptied: the hand's cards.
std::vector<PinochleCard*> NewDeal(PinochleSimTable& table, Random& generator) {
  PinochleGame& game = table.Game();
  table.West()->ResetForHand();
  for (int i = 0; i < game.GetDeckSize(); ++i) game.deck->At(i)->owner = nullptr;
  game.deck->Shuffle(generator);
  std::vector<PinochleCard*> cards;
  for (int i = 0; i < game.GetHandSize(); ++i) cards.push_back(game.deck->At(i));
  return cards;
}

// Deals: each a hand for West from a new shuffle, melded with each trump.
void MeldDeals(benchmark::State& state, int type) {
  PinochleSimTable table(type);
  PinochleGame& game = table.Game();
  PinochlePlayer* p = table.West();
  Random generator(7);
  std::vector<double> meld, sort;
  for (auto _ : state) {
    for (int deal = 0; deal < 500; ++deal) {
      const std::vector<PinochleCard*> cards = NewDeal(table, generator);
      const auto s0 = Clock::now();
      for (PinochleCard* c : cards) {
        c->owner = p;
        p->hand->AddSorted(c);
      }
      const auto s1 = Clock::now();
      sort.push_back(Micros(s0, s1));
      for (int trump = CLUBS; trump <= SPADES; ++trump) {
        game.trumpSuit = static_cast<int16_t>(trump);
        const auto m0 = Clock::now();
        benchmark::DoNotOptimize(game.ai->MeldHand(p));
        meld.push_back(Micros(m0, Clock::now()));
      }
    }
  }
  Report(state, "meld", meld);
  state.counters["sort_median_us"] = Percentile(sort, 50);
}

void BM_MeldHandDoublePack20(benchmark::State& state) { MeldDeals(state, PGT_DOUBLEPACK); }
BENCHMARK(BM_MeldHandDoublePack20)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MeldHand12(benchmark::State& state) { MeldDeals(state, PGT_TEAMAUCTION); }
BENCHMARK(BM_MeldHand12)->Unit(benchmark::kMillisecond)->Iterations(1);

// The p99 of the decisions as a share of the 20 ms goal, beside the meld's.
void ReportDecisions(benchmark::State& state, const std::string& name, std::vector<double>& times,
                     std::vector<double>& meld) {
  state.counters[name + "_p99_us"] = Percentile(times, 99);
  state.counters[name + "_median_us"] = Percentile(times, 50);
  state.counters["p99_share_of_20ms"] = Percentile(times, 99) / 20000.0;
  state.counters["meld_p99_us"] = Percentile(meld, 99);
}

// Gives West the cards of the hand (their rank and suit) from its own pack.
void CopyHand(PinochleSimTable& table, const PinochleHand& hand) {
  PinochleGame& game = table.Game();
  PinochlePlayer* p = table.West();
  p->ResetForHand();
  for (int i = 0; i < game.GetDeckSize(); ++i) game.deck->At(i)->owner = nullptr;
  for (const PinochleCard* c : hand.Cards()) {
    PinochleCard* card = game.deck->FindUnownedCard(c->rank, c->suit);
    card->owner = p;
    p->hand->AddSorted(card);
  }
}

void BM_AIBidDoublePack(benchmark::State& state) {
  PinochleSimTable table(PGT_DOUBLEPACK);
  PinochleGame& game = table.Game();
  game.ai->SetLog(nullptr);
  PinochlePlayer* p = table.West();
  Random generator(9);
  std::vector<double> bids, meld;
  for (auto _ : state) {
    for (int deal = 0; deal < 500; ++deal) {
      for (PinochleCard* c : NewDeal(table, generator)) {
        c->owner = p;
        p->hand->AddSorted(c);
      }
      game.highBid = 490;
      const auto b0 = Clock::now();
      benchmark::DoNotOptimize(game.ai->GetBid(p));
      bids.push_back(Micros(b0, Clock::now()));
      const auto m0 = Clock::now();
      benchmark::DoNotOptimize(game.ai->MeldHand(p));
      meld.push_back(Micros(m0, Clock::now()));
    }
  }
  ReportDecisions(state, "bid", bids, meld);
}
BENCHMARK(BM_AIBidDoublePack)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every card decision of seeded expert games of the type.
void ExpertCards(benchmark::State& state, int type) {
  std::vector<double> cards, meld;
  for (auto _ : state) {
    PinochleFlowSim sim(type, 17, nullptr, 3);
    PinochleSimTable beside(type);
    for (int steps = 0; steps < 200000 && cards.size() < 2000 && sim.Step(); ++steps) {
      PinochlePlayer* me = sim.SeatToPlay();
      if (!me || me->hand->Count() < 2) continue;
      const auto c0 = Clock::now();
      benchmark::DoNotOptimize(sim.Game().ai->ChooseCard(me));
      cards.push_back(Micros(c0, Clock::now()));
      CopyHand(beside, *me->hand);
      beside.Game().trumpSuit = sim.Game().trumpSuit;
      const auto m0 = Clock::now();
      benchmark::DoNotOptimize(beside.Game().ai->MeldHand(beside.West()));
      meld.push_back(Micros(m0, Clock::now()));
    }
  }
  if (cards.empty()) state.SkipWithError("no card decision met");
  else ReportDecisions(state, "card", cards, meld);
}

BENCHMARK_CAPTURE(ExpertCards, TeamAuction, PGT_TEAMAUCTION)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(ExpertCards, DoublePack, PGT_DOUBLEPACK)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(ExpertCards, TeamPinochle, PGT_TEAMPINOCHLE)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(ExpertCards, FourHanded, PGT_FOURHANDPINOCHLE)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(ExpertCards, TwoHand, PGT_TWOHANDPINOCHLE)->Unit(benchmark::kMillisecond)->Iterations(1);

// Hands of the type from one seeded table, each timed from the deal to its
// standings; and a pack built and shuffled, timed alike.
void WholeHands(benchmark::State& state, int type) {
  std::vector<double> hands, packs;
  Random generator(5);
  for (auto _ : state) {
    PinochleFlowSim sim(type, 11);
    for (int hand = 0; hand < 200; ++hand) {
      const auto h0 = Clock::now();
      if (!sim.PlayHand()) state.SkipWithError("the hand stopped");
      hands.push_back(Micros(h0, Clock::now()));
      const auto p0 = Clock::now();
      PinochleDeck pack(&sim.Game(), type);
      pack.Shuffle(generator);
      benchmark::DoNotOptimize(pack.At(0));
      packs.push_back(Micros(p0, Clock::now()));
    }
  }
  Report(state, "hand", hands);
  state.counters["pack_median_us"] = Percentile(packs, 50);
}

void BM_HandTeamAuction(benchmark::State& state) { WholeHands(state, PGT_TEAMAUCTION); }
BENCHMARK(BM_HandTeamAuction)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_HandDoublePack(benchmark::State& state) { WholeHands(state, PGT_DOUBLEPACK); }
BENCHMARK(BM_HandDoublePack)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_HandTeamPinochle(benchmark::State& state) { WholeHands(state, PGT_TEAMPINOCHLE); }
BENCHMARK(BM_HandTeamPinochle)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_HandFourHanded(benchmark::State& state) { WholeHands(state, PGT_FOURHANDPINOCHLE); }
BENCHMARK(BM_HandFourHanded)->Unit(benchmark::kMillisecond)->Iterations(1);
void BM_HandTwoHand(benchmark::State& state) { WholeHands(state, PGT_TWOHANDPINOCHLE); }
BENCHMARK(BM_HandTwoHand)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
