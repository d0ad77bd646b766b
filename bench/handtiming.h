// A game's whole hand timed against a baseline that deals and sorts the same
// 52 cards in the same run, so the figure means the same on a fast or a busy
// machine. The goal of the card games' rules is under 100 µs a hand.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

// Microseconds of one Run() of the baseline, averaged over many.
template <class Baseline>
double BaselineMicroseconds() {
  Baseline baseline;
  const int passes = 20000;
  auto start = std::chrono::steady_clock::now();
  for (int pass = 0; pass < passes; ++pass) baseline.Run();
  auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::micro>(end - start).count() / passes;
}

// Plays a hand each iteration and reports its time beside the baseline's.
template <class PlayHand>
void TimeHands(benchmark::State& state, double baseline, PlayHand playHand) {
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) playHand();
  auto end = std::chrono::steady_clock::now();
  const double hand = std::chrono::duration<double, std::micro>(end - start).count() /
                      static_cast<double>(state.iterations() ? state.iterations() : 1);
  state.counters["hand_us"] = hand;
  state.counters["deal_sort_us"] = baseline;
  state.counters["ratio_to_deal_sort"] = baseline > 0 ? hand / baseline : 0.0;
  state.counters["share_of_100us"] = hand / 100.0;
}
