// Speed of the computer players of Crook and War, each decision timed where
// the game asks for it, beside a first-legal choice of the same positions in
// the same run. The goal is a 99th percentile under 20 ms a decision.
//   Crook: every step of CrookAI::Play in seeded games of two, three and four
//   seats, and on a table of forty twos with odd-valued cards in hand (the
//   subset-sum search's worst case); the first-legal choice is the first
//   hand card that captures, else the first card.
//   War: ChooseChatLine after every battle of seeded games; the first-legal
//   choice is the card the seat to play turns up.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "Card/crook/crookai.h"
#include "Card/war/warstate.h"
#include "bench/decisiontiming.h"
#include "host/host.h"
#include "kivlib/platform/random.h"

namespace {

using Clock = std::chrono::steady_clock;

void Report(benchmark::State& s, std::vector<double>& us, const char* name) {
  ReportDecisions(s, us, name, 20000.0, "20ms");
}

struct CrookBenchTable {
  CrookGameHooks hooks;
  Random random{11};
  CrookState state{hooks, random};
  CrookGame game{hooks, state};
  CrookAI ai{state, game};

  explicit CrookBenchTable(int players) {
    for (int seat = 0; seat < CROOK_NUM_PLAYERS; ++seat)
      hooks.seatKinds[seat] = seat < players ? CrookHooks::SEAT_COMPUTER : CrookHooks::SEAT_EMPTY;
    state.Init();
    state.NewGame();
    state.NextTurn();
    state.Deal();
  }
};

int FirstLegal(const CrookState& state) {
  const CardCode* hand = state.live.seats[state.GetCurrentSeat()].hand;
  for (int i = 0; i < CROOK_HAND_SIZE && hand[i] != EMPTY_CARD; ++i)
    if (state.SubsetSumExists(CrookState::GetCardValue(hand[i]))) return i;
  return 0;
}

// One AI step and the first-legal choice of the same position, timed.
void TimeStep(CrookBenchTable& t, std::vector<double>& play, std::vector<double>& first) {
  auto start = Clock::now();
  benchmark::DoNotOptimize(FirstLegal(t.state));
  first.push_back(Micros(Clock::now() - start));
  start = Clock::now();
  t.ai.Play();
  play.push_back(Micros(Clock::now() - start));
}

void BM_CrookPlay(benchmark::State& s) {
  std::vector<double> play, first;
  for (auto _ : s) {
    for (int game = 0; game < 60; ++game) {
      CrookBenchTable t(2 + game % 3);
      while (!t.state.IsGameOver() || t.state.GetGameState() == CROOK_GS_DEAL) {
        if (t.state.AreHandsEmpty()) {
          if (t.state.CountStockCards() == 0) break;
          t.state.RefillHands();
        }
        // The table keeps the hands sorted; the computer relies on it.
        t.state.SortHands();
        TimeStep(t, play, first);
      }
    }
  }
  Report(s, play, "play");
  Report(s, first, "first_legal");
}
BENCHMARK(BM_CrookPlay)->Iterations(1)->Unit(benchmark::kMillisecond);

// Forty twos on the table: no odd value can be taken, and a search that
// tried every set would never end.
void BM_CrookPlayFortyTwos(benchmark::State& s) {
  std::vector<double> play, first;
  for (auto _ : s) {
    for (int round = 0; round < 200; ++round) {
      CrookBenchTable t(2);
      for (int i = 0; i < CROOK_DECK_SIZE; ++i) {
        t.state.live.table[i] = MakeCard(TWO, 1 + i % 4);
        t.state.live.slotCount[i] = 1;
      }
      const int seat = t.state.GetCurrentSeat();
      const CardCode hand[] = {MakeCard(3, CLUBS), MakeCard(5, DIAMONDS), MakeCard(7, HEARTS), MakeCard(9, SPADES)};
      std::copy(std::begin(hand), std::end(hand), t.state.live.seats[seat].hand);
      // The card to build with, then the table card to build on.
      TimeStep(t, play, first);
      TimeStep(t, play, first);
    }
  }
  Report(s, play, "play");
  Report(s, first, "first_legal");
}
BENCHMARK(BM_CrookPlayFortyTwos)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WarChat(benchmark::State& s) {
  std::vector<double> chat, first;
  for (auto _ : s) {
    WarHooks hooks;
    Random random(3);
    WarState state(hooks, random);
    WarAI ai(state, random);
    for (int game = 0; game < 200; ++game) {
      state.Init();
      for (int battle = 0; battle < 2000 && !state.IsGameOver(); ++battle) {
        int winner = -1;
        bool closeCall = false;
        CardCode card, warCards[2][WAR_CARDS_PER_WAR];
        const bool warOnTable = state.CountCards(WAR_SOUTH, WAR_PILE_WAR) + state.CountCards(WAR_NORTH, WAR_PILE_WAR) > 0;
        do {
          auto start = Clock::now();
          benchmark::DoNotOptimize(state.GetPlayerCard(state.GetPlayerToPlay(), WAR_PILE_HAND, 0));
          first.push_back(Micros(Clock::now() - start));
          state.PlayCard(winner, closeCall, card, warCards);
        } while (state.GetPlayerToPlay() == WAR_SOUTH && !state.IsGameOver());
        CardRemark remark;
        const int kind = state.IsGameOver() ? WarAI::CHAT_GAME_OVER : winner < 0 ? WarAI::CHAT_TIE : WarAI::CHAT_BATTLE_WON;
        const auto start = Clock::now();
        benchmark::DoNotOptimize(ai.ChooseChatLine(kind, remark, warOnTable, winner, warOnTable, closeCall));
        chat.push_back(Micros(Clock::now() - start));
      }
    }
  }
  Report(s, chat, "chat");
  Report(s, first, "first_legal");
}
BENCHMARK(BM_WarChat)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
