// The computer poker players' decisions over seeded tables of 2 to 8 seats:
// the betting decision, the draw (draw advice included) and the bet size,
// each beside an evaluation of the same hands. Each benchmark reports the
// 99th percentile of one decision (p99_us). Goal: p99 under 20 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "Card/poker/pkrdrwai.h"
#include "Card/poker/pkrgame.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/services.h"

namespace {

// A table with seated players, fresh cards for everyone and a betting round
// in which the first player has bet.
class BenchTable {
 public:
  explicit BenchTable(int players) : m_nPlayers(players) {
    gApp = &m_oApp;
    m_oApp.m_poRandom = new Random(static_cast<uint32_t>(7000 + players));
    for (int i = 0; i < 52; ++i)
      m_oDeck.emplace_back(PokerRank{static_cast<uint8_t>(i % 13)}, PokerSuit{static_cast<uint8_t>((i / 13 + 1) * 0x10)});
    m_oGame.SetUpTable();
    m_oGame.SeatPlayers(players);
  }
  ~BenchTable() {
    m_oApp.Shutdown();
    gApp = nullptr;
  }

  // Deals a new hand; the seat to decide faces the first seat's bet.
  void Deal() {
    std::vector<int> order(52);
    for (int i = 0; i < 52; ++i) order[static_cast<size_t>(i)] = i;
    for (int i = 51; i > 0; --i) std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(RandomNumber(i + 1))]);
    for (int seat = 0; seat < m_nPlayers; ++seat) {
      PokerPlayer* player = m_oGame.GetPlayer(seat);
      player->SetPotPosition(seat);
      player->SetPlayerStatus(PokerPlayer::ACTIVE);
      player->nCardsDrawn = RandomNumber(4);
      StartDrawSeatHand(seat);
      std::vector<PokerCard*>& cards = player->GetCards();
      cards.clear();
      for (int c = 0; c < 5; ++c) cards.push_back(&m_oDeck[static_cast<size_t>(order[static_cast<size_t>(seat * 5 + c)])]);
    }
    m_oGame.thePot.Init(static_cast<int16_t>(m_nPlayers));
    m_oGame.thePot.StartBettingRound(0, 3);
    m_oGame.thePot.Bet(50);
    m_oGame.SetCurrentPlayer(1);
  }
  PokerPlayer& Decider() { return *m_oGame.GetPlayer(1); }
  int Players() const { return m_nPlayers; }

 private:
  Application m_oApp;
  PokerGame m_oGame;
  std::vector<PokerCard> m_oDeck;
  int m_nPlayers;
};

template <class Decide>
void PerDecision(benchmark::State& state, Decide decide) {
  BenchTable table(static_cast<int>(state.range(0)));
  std::vector<double> micros;
  for (auto _ : state) {
    state.PauseTiming();
    table.Deal();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    decide(table);
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(micros.begin(), micros.end());
  if (!micros.empty()) state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

void DrawBet(benchmark::State& state) {
  PerDecision(state, [](BenchTable& t) {
    benchmark::DoNotOptimize(DecideDrawBet(true, static_cast<int16_t>(t.Players()), static_cast<int16_t>(t.Players())));
  });
}

void DrawDiscards(benchmark::State& state) {
  PerDecision(state, [](BenchTable& t) {
    bool discard[5];
    DecideDrawDiscards(discard, static_cast<int16_t>(t.Players()));
    benchmark::DoNotOptimize(discard);
  });
}

void BetSize(benchmark::State& state) {
  PerDecision(state, [](BenchTable& t) {
    t.Decider().SetLimitBetOrRaiseAggressiveness(static_cast<int16_t>(RandomNumber(3) + 1));
    benchmark::DoNotOptimize(t.Decider().ChooseLimitBetOrRaiseChips(50, 500));
  });
}

// The floor: evaluating the deciding player's hand.
void EvaluateHand(benchmark::State& state) {
  PerDecision(state, [](BenchTable& t) {
    PokerHandValue value;
    t.Decider().GetHand().Evaluate(value);
    benchmark::DoNotOptimize(value);
  });
}

BENCHMARK(DrawBet)->DenseRange(2, 8)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawDiscards)->DenseRange(2, 8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BetSize)->DenseRange(2, 8)->Unit(benchmark::kMicrosecond);
BENCHMARK(EvaluateHand)->DenseRange(2, 8)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
