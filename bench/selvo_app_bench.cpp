// Selvo Solitaire's window, on the display when there is one (run it under
// xvfb-run, Release), else on the headless backend:
// - the first frame: the program's application made (both image packs
//   loaded from build/bin, the demo's cards laid out) and its whole back
//   buffer shown in the window;
// - a card-sized present: a 72 x 100 rectangle of the back buffer copied to
//   the window and put on the screen;
// - the main loop on a still screen: two seconds of frames in which nothing
//   changes, and the share of one core the process used meanwhile.
// Goals: first frame under 500 ms, present under 0.5 ms, still screen under
// 5 % of a core.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <memory>
#include <string>

#include "bonus/engine/application.h"
#include "bonus/engine/files.h"
#include "bonus/engine/screen.h"
#include "bonus/ui/gameapplication.h"
#include "host/host.h"

namespace {

// The real backend when a display answers, else the headless one.
host::Backend& Backend() {
  static std::unique_ptr<host::Backend> real = [] {
    std::string error;
    std::unique_ptr<host::Backend> backend = host::CreateRealBackend(error);
    return error.empty() ? std::move(backend) : nullptr;
  }();
  host::SetBackend(real ? real.get() : &host::Headless());
  return host::Current();
}

// The program's data beside the benchmarks: build/bin.
void UseProgramFolder() {
  char path[PATH_MAX] = {};
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  std::string folder(path, n > 0 ? static_cast<size_t>(n) : 0);
  folder = folder.substr(0, folder.find_last_of('/'));
  SetSelvoProgramFolder(folder.substr(0, folder.find_last_of('/')) + "/bin");
}

// A pump of the window's messages, which puts what was presented on the screen.
void Pump(host::Backend& backend) {
  host::Message message;
  while (backend.TakeMessage(message)) {
  }
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BM_SelvoFirstFrame(benchmark::State& state) {
  host::Backend& backend = Backend();
  UseProgramFolder();
  for (auto _ : state) {
    auto app = std::make_unique<GameApplication>();
    if (!app->Create("SELVO SOLITAIRE", "SELVO SOLITAIRE", 800, 600)) {
      state.SkipWithError("the application cannot be made (is the data built?)");
      return;
    }
    app->Show();
    Pump(backend);
    state.PauseTiming();
    backend.DestroyNativeWindow();
    app.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SelvoFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// An application with nothing to do but its frames.
class StillApplication : public CApplication {
 public:
  bool Init() override { return true; }
  void Doit(int32_t elapsed) override {
    (void)elapsed;
    CRect changed;
    if (m_screen.DrawFrame(0, changed)) BlitToWindow(changed);
    if (std::chrono::steady_clock::now() >= end) Close();
  }
  void Attach() { m_screen.Attach(this, nullptr, &m_objects, &m_dirty); }

  std::chrono::steady_clock::time_point end;

 private:
  CObjectList m_objects{16};
  CRectList m_dirty{16};
  CScreen m_screen;
};

void BM_SelvoCardPresent(benchmark::State& state) {
  host::Backend& backend = Backend();
  StillApplication app;
  if (!app.Create("SELVO SOLITAIRE", "SELVO SOLITAIRE", 800, 600)) {
    state.SkipWithError("no window");
    return;
  }
  app.Show();
  Pump(backend);
  const CRect card(300, 200, 371, 299);
  for (auto _ : state) {
    app.BlitToWindow(card);
    Pump(backend);
  }
  backend.DestroyNativeWindow();
}
BENCHMARK(BM_SelvoCardPresent)->Unit(benchmark::kMicrosecond);

void BM_SelvoStillScreen(benchmark::State& state) {
  Backend();
  for (auto _ : state) {
    StillApplication app;
    if (!app.Create("SELVO SOLITAIRE", "SELVO SOLITAIRE", 800, 600)) {
      state.SkipWithError("no window");
      return;
    }
    app.Attach();
    app.SetFramePeriod(20);
    app.Show();
    const double cpu = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    app.end = start + std::chrono::seconds(2);
    app.Run();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["core_percent"] = (CpuSeconds() - cpu) / wall * 100;
  }
}
BENCHMARK(BM_SelvoStillScreen)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
