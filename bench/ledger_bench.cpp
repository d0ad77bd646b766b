// Cost of the rewards dialog's ledger page: opening it after a change (the
// newest 2,000 lines read, their texts built and sorted) and a header
// click's re-sort, beside a plain read of the same bytes in the same run.
// The goal is under 30 ms each. Runs in a fresh folder under /tmp.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Card/cardshell.h"
#include "kivlib/platform/recordstream.h"
#include "shell/player.h"
#include "shell/rewards.h"

namespace {

constexpr int LINES = 2500;
constexpr int MAX_BLOCKS = 100;  // the ledger page's 2,000 lines

// A shell (for the rewards' names) and a player whose ledger holds 2,500
// lines of the first game triggers, in a folder of their own.
struct World {
  World() {
    char tmpl[] = "/tmp/pellor-ledger-bench-XXXXXX";
    folder = mkdtemp(tmpl) ? tmpl : "/tmp";
    if (chdir(folder.c_str()) != 0) std::abort();
    shell = new CardShell(800, 600);
    player.SetProfilePath("user0.log");
    rewards = new Rewards(&player);
    rewards->CreateFiles();
    rewards->Load(&player);
    RecordStream out;
    uint8_t tag[5] = {'R', 'E', 'W', 'L', 0};
    out.SyncBytes(tag, sizeof tag);
    for (int i = 0; i < LINES; ++i) {
      RewardsLedgerEntry entry;
      entry.id = 1 + (i * 7) % 40;
      entry.time = 1700000000 + 3600LL * ((i * 37) % LINES);
      entry.amount = 5 * (1 + (i * 13) % 60);
      entry.Sync(out);
    }
    FILE* file = rewards->OpenLedgerFile("wb");
    if (!file) std::abort();
    std::fwrite(out.Bytes().data(), 1, out.Bytes().size(), file);
    std::fclose(file);
  }
  ~World() {
    delete rewards;
    delete shell;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::string folder;
  CardShell* shell = nullptr;
  Player player;
  Rewards* rewards = nullptr;
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_OpenLedgerPage(benchmark::State& state) {
  Rewards* rewards = TheWorld().rewards;
  for (auto _ : state) {
    RewardsLedgerEntry* entries = nullptr;
    RewardsLedgerRow* rows = nullptr;
    const int count = rewards->ReadLedger(&entries, MAX_BLOCKS);
    Rewards::BuildLedgerRows(entries, &rows, count);
    Rewards::SortLedgerRows(rows, count);
    benchmark::DoNotOptimize(rows);
    delete[] rows;
    delete[] entries;
  }
}
BENCHMARK(BM_OpenLedgerPage)->Unit(benchmark::kMillisecond);

// A header click sorts the loaded rows again, here from a reversed order.
void BM_ResortLedgerRows(benchmark::State& state) {
  Rewards* rewards = TheWorld().rewards;
  RewardsLedgerEntry* entries = nullptr;
  RewardsLedgerRow* rows = nullptr;
  const int count = rewards->ReadLedger(&entries, MAX_BLOCKS);
  Rewards::BuildLedgerRows(entries, &rows, count);
  for (auto _ : state) {
    state.PauseTiming();
    std::reverse(rows, rows + count);
    state.ResumeTiming();
    Rewards::SortLedgerRows(rows, count);
    benchmark::DoNotOptimize(rows);
  }
  delete[] rows;
  delete[] entries;
}
BENCHMARK(BM_ResortLedgerRows)->Unit(benchmark::kMillisecond);

// The same file read plainly, without texts or order.
void BM_PlainLedgerRead(benchmark::State& state) {
  TheWorld();
  std::vector<char> bytes(5 + RewardsLedgerEntry::FILE_SIZE * LINES);
  for (auto _ : state) {
    FILE* file = std::fopen("user0/rled0.log", "rb");
    if (!file) std::abort();
    benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
  }
}
BENCHMARK(BM_PlainLedgerRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
