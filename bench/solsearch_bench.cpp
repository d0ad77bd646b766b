// The winnable-deal searches, one row per game and rule option set: attempts
// per second, the win rate per attempt, the expected wait for a winnable
// deal (1 / (rate x attempts per second)) and its 99th percentile, and the
// slowest attempt, beside a bare shuffle and deal of the same model in the
// same run, all in processor time (the slowest attempt also on the wall
// clock). Goals: an expected wait of at most 1 s, and no attempt longer than
// the dialog's 10 ms slice (so no frame stalls); the summary names every set
// that misses one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Card/solitaire/sollookahead.h"
#include "Card/solitaire/solremovalsearch.h"
#include "Card/solitaire/solsearch.h"
#include "Card/solitaire/solstocksearch.h"
#include "host/host.h"
#include "kivlib/platform/random.h"

namespace {

using namespace sol;
using Clock = std::chrono::steady_clock;

// The miss messages in PrintSummary spell out these two limits as text (1 s and 10 ms), so a
// changed value needs its message changed too.
constexpr double kGoalSeconds = 1.0;
constexpr double kSliceMs = 10.0;

// The option the running set answers yes to (-1: none).
int currentOption = -1;
// Reads the global at the moment of the call, so currentOption has to be set before a Klondike
// model is made or its options are read.
bool Option(int option) { return option == currentOption; }
// The lookahead games' sets answer options 0 and 1 by two bits.
int currentBits = 0;
// The range test comes first so that the shift never gets a negative or too large count. With
// currentBits = 2, option 0 answers no and option 1 answers yes.
bool Bits(int option) { return option >= 0 && option < 2 && (currentBits >> option & 1) != 0; }

// One table row. Both benchmarks copy option into currentOption before calling make; sets that
// answer by bits hold -1 there and set their own global inside the functions.
struct SearchSet {
  const char* name;
  int option;
  // Returns a new model that the caller owns; both benchmarks put it in a unique_ptr. For the sets
  // that answer by bits, the call also switches the global bits to this set.
  std::function<SolitaireSearchState*()> make;
  // The model's shuffle and deal alone.
  std::function<void(SolitaireSearchState*)> dealOnly;
};

// Baroness and Clock read no options.
struct BaronOptionless : BaronSearchState {
  // Takes the reader and drops it, so that RemovalSet can build every model with the same
  // constructor call.
  explicit BaronOptionless(SolSearchOptionReader) {}
};
struct ClockOptionless : ClockSearchState {
  explicit ClockOptionless(SolSearchOptionReader) {}
};

// The removal and single-foundation games' sets answer their options by
// bit (Golf 0-1, Pyramid 1-3, Nestor 0).
int removalBits = 0;
bool RemovalBits(int option) { return option >= 0 && option < 8 && (removalBits >> option & 1) != 0; }

// Model must derive from SolitaireSearchState, take an option reader in its constructor and have
// RecordDeal. The caller's dealOnly gets the state already cast to Model and only deals; recording
// is added here.
template <class Model, class DealOnly>
SearchSet RemovalSet(const char* name, int bits, DealOnly dealOnly) {
  return {name, -1,
          [bits] {
            // Set before the constructor runs, in case it reads options, and left set afterwards,
            // so later questions get the same answers until another removal set changes the bits.
            removalBits = bits;
            return static_cast<SolitaireSearchState*>(new Model(RemovalBits));
          },
          [bits, dealOnly](SolitaireSearchState* state) {
            removalBits = bits;
            dealOnly(static_cast<Model*>(state));
            static_cast<Model*>(state)->RecordDeal();
          }};
}

void AddRemovalSets(std::vector<SearchSet>& list) {
  const char* golf[] = {"Golf", "Golf/SixColumns", "Golf/NoKings", "Golf/SixColumnsNoKings"};
  // The index serves as option bits, name index and Deal arguments at once, so the names must stay
  // in bit order: 2 is Golf/NoKings and deals with (false, true).
  for (int bits = 0; bits < 4; ++bits)
    list.push_back(RemovalSet<GolfSearchState>(golf[bits], bits, [bits](GolfSearchState* s) {
      s->Deal((bits & 1) != 0, (bits & 2) != 0);
    }));
  const char* pyramid[] = {"Pyramid",          "Pyramid/AllToWin",        "Pyramid/NoReserve",
                           "Pyramid/AllNoRes", "Pyramid/NoWaste",         "Pyramid/AllNoWaste",
                           "Pyramid/NoResNoWaste", "Pyramid/AllNoResNoWaste"};
  // Pyramid's options start at 1, hence the shift. For k = 5 the bits are 10, so options 1 and 3
  // answer yes, the deal gets (true, false, true) and the name is Pyramid/AllNoWaste.
  for (int k = 0; k < 8; ++k)
    list.push_back(RemovalSet<PyramidSearchState>(pyramid[k], k << 1, [k](PyramidSearchState* s) {
      s->Deal((k & 1) != 0, (k & 2) != 0, (k & 4) != 0);
    }));
  // The bits steer what the option reader answers, the Deal argument steers the bare deal; the two
  // must agree, or the two benchmarks would measure different games.
  list.push_back(RemovalSet<NestorSearchState>("Nestor", 0, [](NestorSearchState* s) { s->Deal(false); }));
  list.push_back(RemovalSet<NestorSearchState>("Nestor/FourReserves", 1, [](NestorSearchState* s) { s->Deal(true); }));
  list.push_back(RemovalSet<BaronOptionless>("Baroness", 0, [](BaronOptionless* s) { s->Deal(); }));
  list.push_back(RemovalSet<ClockOptionless>("Clock", 0, [](ClockOptionless* s) { s->Deal(); }));
}

KlondikeSearchState* AsKlondike(SolitaireSearchState* state) { return static_cast<KlondikeSearchState*>(state); }

const std::vector<SearchSet>& Sets() {
  // Built once on the first call and not changed afterwards, so the addresses of the elements stay
  // valid. main hands these addresses to the registered benchmarks.
  static const std::vector<SearchSet> sets = [] {
    std::vector<SearchSet> list;
    const char* names[] = {"Klondike/FlipThree", "Klondike/FlipOne", "Klondike/FlipOneOnce", "Klondike/Money"};
    // The loop index is the option number, so exactly one of options 0 to 3 answers yes in each
    // set. The bare deal asks the model for its flip and redeal counts, which keeps them in line
    // with that option.
    for (int type = 0; type < 4; ++type)
      list.push_back({names[type], type, [] { return new KlondikeSearchState(Option); },
                      [](SolitaireSearchState* state) {
                        int flip = 1;
                        int redeals = 0;
                        AsKlondike(state)->ReadOptions(flip, redeals);
                        AsKlondike(state)->Deal(flip, redeals);
                        AsKlondike(state)->RecordDeal();
                      }});
    // The stock-and-tableau games: options 0 and 1 by two bits.
    auto stock = [&list](const char* name, int bits, std::function<SolitaireSearchState*()> make,
                         std::function<void(SolitaireSearchState*, int)> deal) {
      list.push_back({name, -1,
                      [bits, make] {
                        currentBits = bits;
                        return make();
                      },
                      [bits, deal](SolitaireSearchState* state) { deal(state, bits); }});
    };
    const char* canfield[] = {"Canfield/Ten", "Canfield/Thirteen", "Canfield/Ten/FullBuilds",
                              "Canfield/Thirteen/FullBuilds"};
    const char* bristol[] = {"Bristol", "Bristol/KingsFill", "Bristol/InSuit", "Bristol/KingsFill/InSuit"};
    for (int bits = 0; bits < 4; ++bits) {
      stock(canfield[bits], bits, [] { return new CanfieldSearchState(Bits); },
            [](SolitaireSearchState* state, int b) {
              // Bit 0 chooses 13 instead of 10 and bit 1 is passed on as the flag: b = 3 deals
              // with (13, true), matching Canfield/Thirteen/FullBuilds.
              static_cast<CanfieldSearchState*>(state)->Deal(b & 1 ? 13 : 10, (b & 2) != 0);
              static_cast<CanfieldSearchState*>(state)->RecordDeal();
            });
      stock(bristol[bits], bits, [] { return new BristolSearchState(Bits); },
            [](SolitaireSearchState* state, int b) {
              // The arguments come in the reverse order of the bits. Bristol/KingsFill has b = 1
              // and deals with (false, true).
              static_cast<BristolSearchState*>(state)->Deal((b & 2) != 0, (b & 1) != 0);
              static_cast<BristolSearchState*>(state)->RecordDeal();
            });
    }
    for (int bits = 0; bits < 2; ++bits)
      stock(bits ? "EagleWing/Seventeen" : "EagleWing/Fourteen", bits, [] { return new EagleSearchState(Bits); },
            [](SolitaireSearchState* state, int b) {
              static_cast<EagleSearchState*>(state)->Deal(b != 0);
              static_cast<EagleSearchState*>(state)->RecordDeal();
            });
    stock("FourSeasons", 0, [] { return new FourSeasonsSearchState; }, [](SolitaireSearchState* state, int) {
      static_cast<FourSeasonsSearchState*>(state)->Deal();
      static_cast<FourSeasonsSearchState*>(state)->RecordDeal();
    });
    // These models share the Deal and RecordDeal reached through LookaheadSearchState, so one bare
    // deal serves them all and only make differs.
    auto lookahead = [&list](const char* name, int bits, std::function<SolitaireSearchState*()> make) {
      list.push_back({name, -1,
                      [bits, make] {
                        currentBits = bits;
                        return make();
                      },
                      [bits](SolitaireSearchState* state) {
                        auto* model = static_cast<LookaheadSearchState*>(state);
                        model->Deal((bits & 1) != 0, (bits & 2) != 0);
                        model->RecordDeal();
                      }});
    };
    lookahead("FreeCell", 0, [] { return new FourFreeSearchState; });
    lookahead("SeaHavenTowers", 0, [] { return new SeahavenSearchState; });
    const char* eight[] = {"EightOff", "EightOff/OnlyKings", "EightOff/FourToReserves", "EightOff/Both"};
    const char* penguin[] = {"Penguin", "Penguin/Restricted", "Penguin/FourthFirst", "Penguin/Both"};
    for (int bits = 0; bits < 4; ++bits) {
      lookahead(eight[bits], bits, [] { return new EightSearchState(Bits); });
      lookahead(penguin[bits], bits, [] { return new PenguinSearchState(Bits); });
    }
    AddRemovalSets(list);
    return list;
  }();
  return sets;
}

// Filled from two sides: Attempts stores the win rate and the slowest times, the reporter the two
// rates. An attemptsPerSecond of 0 means that no attempts were timed.
struct Result {
  std::string name;
  double attemptsPerSecond = 0;
  double winRate = 0;
  double slowestMs = 0;
  double slowestCpuMs = 0;
  double bareDealsPerSecond = 0;
};
std::vector<Result> results;

// Finds the row by name or appends a new one, so rows keep the order in which they were first
// asked for. Appending can move the vector's storage, so don't hold the reference across another
// call.
Result& ResultFor(const std::string& name) {
  for (Result& r : results)
    if (r.name == name) return r;
  results.push_back({name});
  return results.back();
}

// The library may call this several times with growing iteration counts. Each call builds a fresh
// model and counts from zero.
void Attempts(benchmark::State& bench, const SearchSet* set) {
  Random seed(1);
  SolCoinFlip::Restart();
  currentOption = set->option;
  std::unique_ptr<SolitaireSearchState> state(set->make());
  int64_t attempts = 0;
  int64_t wins = 0;
  double slowest = 0;
  double slowestCpu = 0;
  for (auto _ : bench) {
    const Clock::time_point start = Clock::now();
    const std::clock_t cpuStart = std::clock();
    wins += state->TryDeal();
    // Clock ticks become milliseconds: 25,000 ticks at 1,000,000 a second are 25 ms. This reading
    // is nested inside the wall clock's span.
    slowestCpu = std::max(slowestCpu, 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC);
    slowest = std::max(slowest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    // The headless host keeps the attempts' log lines; they are not kept here.
    if (++attempts % 4096 == 0) host::Headless().ClearRecords();
  }
  host::Headless().ClearRecords();
  const double rate = attempts ? static_cast<double>(wins) / static_cast<double>(attempts) : 0;
  // The plain count is passed in; the kIsRate flag makes the library divide it by the measured
  // time.
  bench.counters["attempts/s"] = benchmark::Counter(static_cast<double>(attempts), benchmark::Counter::kIsRate);
  bench.counters["win_rate"] = rate;
  bench.counters["slowest_ms"] = slowest;
  bench.counters["slowest_cpu_ms"] = slowestCpu;
  Result& r = ResultFor(set->name);
  // The win rate of the latest call replaces the earlier one, while the slowest times keep their
  // maximum over all calls.
  r.winRate = rate;
  r.slowestMs = std::max(r.slowestMs, slowest);
  r.slowestCpuMs = std::max(r.slowestCpuMs, slowestCpu);
}

// The model is made once outside the timed loop and dealt again in each round, so its construction
// is not part of the baseline.
void BareDeals(benchmark::State& bench, const SearchSet* set) {
  Random seed(1);
  currentOption = set->option;
  std::unique_ptr<SolitaireSearchState> state(set->make());
  for (auto _ : bench) {
    set->dealOnly(state.get());
    benchmark::DoNotOptimize(state->GetDeal());
  }
}

// The rates come from the reporter, which knows the measured times.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string name = run.benchmark_name();
      // Processor time: on a machine shared with other work the wall clock
      // also counts the time the bench waited for a processor.
      const double seconds = run.GetAdjustedCPUTime() / 1e9 * (run.time_unit == benchmark::kMillisecond   ? 1e6
                                                                : run.time_unit == benchmark::kMicrosecond ? 1e3
                                                                                                           : 1);
      // Skips runs without a measured time, which would otherwise divide by zero below.
      if (seconds <= 0) continue;
      for (const SearchSet& set : Sets()) {
        // The prefixes must match those registered in main exactly; a run whose name matches no
        // set leaves the results untouched.
        if (name == std::string("attempts/") + set.name) ResultFor(set.name).attemptsPerSecond = 1.0 / seconds;
        if (name == std::string("bare_deal/") + set.name) ResultFor(set.name).bareDealsPerSecond = 1.0 / seconds;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

void PrintSummary() {
  std::printf("\n%-22s %12s %9s %12s %12s %11s %11s %12s\n", "search", "attempts/s", "win rate", "expected s",
              "p99 s", "slowest ms", "(wall ms)", "x bare deal");
  std::vector<std::string> misses;
  for (const Result& r : results) {
    // Leaves out sets with only a bare deal timed, for example when a filter on the command line
    // dropped their attempts.
    if (r.attemptsPerSecond <= 0) continue;
    // With a win rate of 0.02 and 1,000 attempts a second this is 0.05 s, and the 99th percentile
    // below about 0.23 s. No wins give an infinite wait; a rate of 1 reuses this value, since the
    // logarithm of 0 is not finite.
    const double expected = r.winRate > 0 ? 1.0 / (r.winRate * r.attemptsPerSecond) : INFINITY;
    // Attempts until a win are geometric: 99% of searches end within
    // ln(0.01) / ln(1 - p) attempts.
    const double p99 =
        r.winRate > 0 && r.winRate < 1 ? std::log(0.01) / std::log(1.0 - r.winRate) / r.attemptsPerSecond : expected;
    // How many bare deals one attempt costs: 50,000 deals against 1,000 attempts a second give 50.
    // It is 0 if the bare deal was not timed.
    const double ratio = r.bareDealsPerSecond > 0 ? r.bareDealsPerSecond / r.attemptsPerSecond : 0;
    std::printf("%-22s %12.0f %9.4f %12.4f %12.4f %11.3f %11.3f %12.1f\n", r.name.c_str(), r.attemptsPerSecond,
                r.winRate, expected, p99, r.slowestCpuMs, r.slowestMs, ratio);
    // An infinite wait counts as a miss, and the negated form would catch a value that is not a
    // number too.
    if (!(expected <= kGoalSeconds)) misses.push_back(r.name + ": expected wait above 1 s");
    if (r.slowestCpuMs > kSliceMs) misses.push_back(r.name + ": an attempt longer than one 10 ms slice");
  }
  if (misses.empty()) std::printf("Every set meets its goals.\n");
  for (const std::string& miss : misses) std::printf("MISSES %s\n", miss.c_str());
}

}  // namespace

// All sets must be registered before the run, and the summary must come after it, because the
// reporter fills in the rates while the benchmarks run.
int main(int argc, char** argv) {
  for (const SearchSet& set : Sets()) {
    benchmark::RegisterBenchmark((std::string("bare_deal/") + set.name).c_str(), BareDeals, &set);
    benchmark::RegisterBenchmark((std::string("attempts/") + set.name).c_str(), Attempts, &set);
  }
  benchmark::Initialize(&argc, argv);
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintSummary();
  benchmark::Shutdown();
  return 0;
}
