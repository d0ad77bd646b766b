// Computer players' decisions timed one by one: each figure is reported as
// its median, 99th percentile and slowest, with how many took longer than
// the goal.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

inline double Micros(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

// The counters <name>_median_us, _p99_us, _max_us and _over_<goal> (the
// goal in microseconds, goalName its text).
inline void ReportDecisions(benchmark::State& s, std::vector<double>& us, const std::string& name, double goalUs,
                            const char* goalName) {
  if (us.empty()) return;
  std::sort(us.begin(), us.end());
  s.counters[name + "_median_us"] = us[us.size() / 2];
  s.counters[name + "_p99_us"] = us[us.size() * 99 / 100];
  s.counters[name + "_max_us"] = us.back();
  s.counters[name + "_over_" + goalName] = static_cast<double>(us.end() - std::upper_bound(us.begin(), us.end(), goalUs));
}
