// The in-game screen's frames on the headless backend over build/bin, level
// 1 dealt (run it Release):
// - a frame of the deal: the cards of a new deal in flight (ten and more)
//   and both bars moving; update, drawing and present;
// - a fade frame: the tinted table fading in over the whole screen;
// - the tinted table rebuilt from the room picture.
// Goals: the deal's frame under 6 ms, a fade frame under 10 ms, the tint
// under 10 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>

#include "bonus/engine/files.h"
#include "bonus/game/screen/ggame.h"
#include "bonus/ui/gameapplication.h"
#include "bonus/ui/profile.h"
#include "host/host.h"

namespace {

// The program's data beside the benchmarks: build/bin; the player's files
// in a folder of their own.
struct Scene {
  Scene() {
    host::SetBackend(&host::Headless());
    char path[PATH_MAX] = {};
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string folder(path, n > 0 ? static_cast<size_t>(n) : 0);
    folder = folder.substr(0, folder.find_last_of('/'));
    SetSelvoProgramFolder(folder.substr(0, folder.find_last_of('/')) + "/bin");
    user = std::filesystem::temp_directory_path() / ("selvo_frame_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(user);
    std::filesystem::current_path(user);
    app = std::make_unique<GameApplication>();
    ok = app->Create("SELVO SOLITAIRE", "SELVO SOLITAIRE", 800, 600) && app->GetGame();
    if (ok) app->GetContext()->GetProfile()->Current().help = 0;
  }
  ~Scene() {
    app.reset();
    std::error_code error;
    std::filesystem::remove_all(user, error);
  }
  GGame& Game() { return *app->GetGame(); }
  // A new deal of level 1, its cards still in flight.
  void Deal() {
    app->ShowScreen(5);
    app->Doit(20);
  }
  std::filesystem::path user;
  std::unique_ptr<GameApplication> app;
  bool ok = false;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_SelvoDealFrame(benchmark::State& state) {
  Scene& s = TheScene();
  if (!s.ok) {
    state.SkipWithError("the application cannot be made (is the data built?)");
    return;
  }
  s.Deal();
  for (auto _ : state) {
    CPlayerGame* game = s.Game().GetGame();
    if (!game || game->GetState() != GAME_FLYING) {
      state.PauseTiming();
      s.Deal();
      state.ResumeTiming();
    }
    s.app->Doit(20);
  }
}
BENCHMARK(BM_SelvoDealFrame)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_SelvoFadeFrame(benchmark::State& state) {
  Scene& s = TheScene();
  if (!s.ok) {
    state.SkipWithError("the application cannot be made (is the data built?)");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    s.Game().SetBackgroundMode(GGame::MODE_ROOM);
    s.Game().SetBackgroundMode(GGame::MODE_FADE_IN);
    state.ResumeTiming();
    s.app->Doit(20);
  }
}
BENCHMARK(BM_SelvoFadeFrame)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_SelvoTint(benchmark::State& state) {
  Scene& s = TheScene();
  if (!s.ok) {
    state.SkipWithError("the application cannot be made (is the data built?)");
    return;
  }
  for (auto _ : state) s.Game().RebuildTint();
}
BENCHMARK(BM_SelvoTint)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
