// Cost of recording a reward: Rewards::RecordTrigger (the checklist replaced
// whole through a synced temporary file, then one ledger line appended)
// beside a plain in-place write of the same bytes, in the same run and
// folder, so the price of crash safety shows. The goal is under 20 ms a
// reward. Runs in a fresh folder under /tmp.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Card/cardshell.h"
#include "shell/player.h"
#include "shell/rewards.h"

namespace {

constexpr int32_t POSTER = 10043;  // a decor item: a sale credits its value

// A shell (for the rewards' values) and a player with an account, in a
// folder of their own.
struct World {
  World() {
    char tmpl[] = "/tmp/pellor-rewards-bench-XXXXXX";
    folder = mkdtemp(tmpl) ? tmpl : "/tmp";
    if (chdir(folder.c_str()) != 0) std::abort();
    shell = new CardShell(800, 600);
    player.SetProfilePath("user0.log");
    rewards = new Rewards(&player);
    rewards->CreateFiles();
    rewards->Load(&player);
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

void BM_RecordTrigger(benchmark::State& state) {
  Rewards* rewards = TheWorld().rewards;
  for (auto _ : state) benchmark::DoNotOptimize(rewards->RecordTrigger(POSTER, false));
}
BENCHMARK(BM_RecordTrigger)->Unit(benchmark::kMillisecond);

// The same bytes written over the files in place, as an unsafe account
// would: no temporary file, no sync.
void BM_PlainInPlaceWrite(benchmark::State& state) {
  TheWorld();
  const std::string checklist(Rewards::CHECKLIST_FILE_SIZE, 'c'), line(RewardsLedgerEntry::FILE_SIZE, 'l');
  for (auto _ : state) {
    FILE* ledger = std::fopen("user0/plain-rled0.log", "ab");
    std::fwrite(line.data(), 1, line.size(), ledger);
    std::fclose(ledger);
    FILE* file = std::fopen("user0/plain-rchk0.log", "wb");
    std::fwrite(checklist.data(), 1, checklist.size(), file);
    std::fclose(file);
  }
}
BENCHMARK(BM_PlainInPlaceWrite)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
