// What a bankroll change costs at the blackjack table now that a change only
// marks the person's profile. BM_FrameWithChip: one chip put on the bet
// area (the stack drawn anew, the bankroll lowered) and the frame that shows
// it; the goal is a p99 under 20 ms. BM_SettledRoundSave: the profile written
// when a round settles (through the safe write: temporary file, sync,
// rename), beside BM_PlainWrite, the same bytes written with a plain
// fopen/fwrite/fclose in the same run. Each iteration is timed by itself
// (manual time) and the counters give the median and the 99th percentile in
// milliseconds. The program starts headless on the data of the build's bin
// folder, its player data in a fresh folder under /tmp, the test clock
// advancing 17 ms a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "casino/blackjack/room/betareadisplay.h"
#include "casino/casinogames.h"
#include "casino/casinoplayer.h"
#include "casino/casinoshell.h"
#include "tools/blackjack/blackjacktable.h"
#include "tools/common/programdemo.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The table's stack for the person's first hand.
class BenchArea : public BetAreaDisplay {
 public:
  int GetChipX(int, int) override { return 300; }
  int GetChipY(int, int) override { return 330; }
};

// A bet the person may always change.
class OpenBet : public CasinoBet {
 public:
  using CasinoBet::CasinoBet;
  bool CanChangeBet() override { return true; }
};

struct World {
  World() {
    char tmpl[] = "/tmp/pellor-casino-profile-bench-XXXXXX";
    const auto makeShell = []() -> Shell* {
      CasinoShell* shell = CreateCasinoShell();
      RegisterCasinoGames(*shell);
      return shell;
    };
    if (!programdemo::LoadOnBuildData(PELLOR_BIN_DIR, tmpl, makeShell, folder)) std::abort();
    casino = epoCasinoShell;
    casino->Init();
    g_bAppActive = true;
    programdemo::Frames(3);
    programdemo::CloseSignIn();
    // A signed-in person with a profile on disk, at the $5 table.
    user = casino->GetCasinoPlayer(0);
    user->Init(0, PLAYER_PORTRAIT);
    std::snprintf(user->GetSettings().m_szName, GameSettings::NAME_SIZE, "Bench");
    user->SetProfilePath("user0.log");
    if (!user->Save()) std::abort();
    casino->GetState().tableMinimum = 5;
    if (!casino->GoToGame(0, -1, false)) std::abort();
    programdemo::Frames(5);
    if (!casino->IsCurrentRoom(0)) std::abort();
    area = new BenchArea;
    area->SetViewAndInit(BetAreaDisplay::CHIP_VIEW, 0, 0, 5, -1);
    area->SetBet(&bet);
    area->Show();
    hooks.seats[0].type = CASINO_PLAYER_HUMAN;
  }
  ~World() {
    ShutDownProgram();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  // The profile as the program wrote it, wherever its user folder is.
  std::string ProfileFile() {
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      if (entry.path().filename() == "user0.log") return entry.path().string();
    std::abort();
  }

  std::string folder;
  CasinoShell* casino = nullptr;
  CasinoPlayer* user = nullptr;
  BenchArea* area = nullptr;
  BlackjackTableHooks hooks;
  OpenBet bet{hooks, 0};
};

World& TheWorld() {
  static World world;
  return world;
}

// Median and 99th percentile of the iterations, in milliseconds.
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

void BM_FrameWithChip(benchmark::State& state) {
  World& world = TheWorld();
  int chips = 0;
  Timed(state, [&] {
    // Thirty $5 chips, then the stack starts again.
    chips = chips % 30 + 1;
    world.bet.SetAmount(MakeMoney(5 * chips, 0), 0, 0);
    world.area->ShowChips(0, 0);
    world.user->AddToBankroll(MakeMoney(-5, 0));
    programdemo::Frames(1);
  });
  // The stack was drawn, and no chip wrote the profile.
  if (!world.area->GetChip(0, 0, 0) || !world.user->IsSavePending()) std::abort();
  if (world.user->IsSavePending()) world.user->SaveIfPending();
}
BENCHMARK(BM_FrameWithChip)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_SettledRoundSave(benchmark::State& state) {
  World& world = TheWorld();
  const int syncs = host::Headless().FileSyncs();
  Timed(state, [&] {
    world.user->AddToBankroll(MakeMoney(10, 0));
    world.user->AddHandResult(MakeMoney(10, 0));
    world.user->SaveIfPending();
  });
  // Every round was written.
  if (host::Headless().FileSyncs() - syncs < static_cast<int>(state.iterations())) std::abort();
}
BENCHMARK(BM_SettledRoundSave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_PlainWrite(benchmark::State& state) {
  World& world = TheWorld();
  std::ifstream in(world.ProfileFile(), std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.empty()) std::abort();
  const std::string plain = world.ProfileFile() + ".plain";
  Timed(state, [&] {
    FILE* out = std::fopen(plain.c_str(), "wb");
    if (!out) std::abort();
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
  });
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_PlainWrite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
