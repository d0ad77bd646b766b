// What the hall of fame's save costs: a new top bankroll breaks the Biggest
// Kahuna again and again, and every break writes the 1852-byte file through
// the safe write (temporary file, sync, rename). Its p99 came out above a
// frame's 20 ms, so the program writes it with the profiles at the round's
// end rather than at the break. BM_RecordSave times a break with its save;
// BM_PlainWrite the same bytes written with a plain fopen/fwrite/fclose, in
// the same run and folder. Each iteration is timed by itself (manual time);
// the counters give the median and the 99th percentile in milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "casino/casinogames.h"
#include "casino/casinoshell.h"
#include "casino/halloffame.h"
#include "kivlib/platform/recordstream.h"
#include "shell/gamesettings.h"
#include "shell/player.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct World {
  World() {
    char tmpl[] = "/tmp/pellor-halloffame-bench-XXXXXX";
    if (!mkdtemp(tmpl)) std::abort();
    folder = tmpl;
    shell = CreateCasinoShell();
    RegisterCasinoGames(*shell);
    hall.SetPath(folder + "/hof9.dat");
    hall.ResetAll();
    holder = shell->CreatePlayer();
    holder->Init(0, PLAYER_COMPUTER);
    holder->SetCharacter(23);
  }
  ~World() {
    delete holder;
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  std::string folder;
  CasinoShell* shell = nullptr;
  HallOfFame hall;
  Player* holder = nullptr;
};

World& TheWorld() {
  static World world;
  return world;
}

void Report(benchmark::State& state, std::vector<double>& ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  state.counters["p50_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

template <typename Work>
void Timed(benchmark::State& state, Work work) {
  std::vector<double> ms;
  for (auto _ : state) {
    const auto start = Clock::now();
    work();
    const std::chrono::duration<double> took = Clock::now() - start;
    state.SetIterationTime(took.count());
    ms.push_back(took.count() * 1000.0);
  }
  Report(state, ms);
}

void BM_RecordSave(benchmark::State& state) {
  World& world = TheWorld();
  Money bankroll = MakeMoney(world.hall.GetRecord(HOF_RECORD_BIGGEST_KAHUNA).dollars, 0);
  Timed(state, [&] {
    bankroll = bankroll.Plus(5, 0);
    world.hall.OfferMoney(*world.holder, HOF_RECORD_BIGGEST_KAHUNA, bankroll);
    world.hall.SaveIfPending();
  });
  // Every offer broke the record and reached the file.
  if (world.hall.GetRecord(HOF_RECORD_BIGGEST_KAHUNA).dollars != bankroll.dollars) std::abort();
  std::string bytes;
  if (!ReadWholeFileBytes(world.hall.GetPath().c_str(), bytes) || bytes.size() != HallOfFame::FILE_SIZE)
    std::abort();
}
BENCHMARK(BM_RecordSave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_PlainWrite(benchmark::State& state) {
  World& world = TheWorld();
  RecordStream out;
  world.hall.Sync(out);
  const std::string bytes = out.Bytes();
  const std::string plain = world.folder + "/hof9.plain";
  Timed(state, [&] {
    FILE* file = std::fopen(plain.c_str(), "wb");
    if (!file) std::abort();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  });
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_PlainWrite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
