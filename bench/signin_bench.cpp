// Cost of choosing another player in the sign-in: with 100 profiles and
// 1,000 made faces, a selection change reloads every listed player and the
// faces that player owns. Beside it, in the same run, the loading of one
// profile. The goal is a selection change under 50 ms. The program starts
// headless on the data of the build's bin folder, with its player data in a
// fresh folder under /tmp.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "kivlib/platform/osutil.h"
#include "shell/logindialog.h"
#include "shell/player.h"
#include "tools/common/programdemo.h"

namespace {

namespace fs = std::filesystem;

constexpr int PROFILES = 100;
constexpr int FACES = 1000;

struct World {
  World() {
    char tmpl[] = "/tmp/pellor-signin-bench-XXXXXX";
    folder = mkdtemp(tmpl) ? tmpl : "/tmp";
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "null", 0);
    InitEngineGlobals();
    if (!SetUpProgramFolders()) std::abort();
    // The program's data is in the build's bin folder, not beside the bench.
    SetProgramPath(std::string(PELLOR_BIN_DIR) + "/pellor-card-games");
    if (!CreateProgramObjects([]() -> Shell* { return CreateCardShell(); }) || !LoadResourcesAndStrings() ||
        !LoadArchives())
      std::abort();
    // The faces: copies of a seeded face; the profiles: players named apart.
    const fs::path faces = fs::path(folder) / "Pellor Card Games" / "Faces";
    fs::create_directories(faces);
    for (int n = 0; n < FACES; ++n) {
      char name[16];
      std::snprintf(name, sizeof name, "%07d.fac", n);
      fs::copy_file(fs::path(PELLOR_BIN_DIR) / "FaceCreator" / "Ava.fac", faces / name,
                    fs::copy_options::overwrite_existing);
    }
    for (int n = 0; n < PROFILES; ++n) {
      Player player;
      player.Init(0, PLAYER_PORTRAIT);
      std::snprintf(player.GetSettings().m_szName, GameSettings::NAME_SIZE, "Player %03d", n);
      const std::string file = "user" + std::to_string(n) + ".log";
      player.SetProfilePath(file.c_str());
      if (!player.Save()) std::abort();
    }
    Shell* shell = GetShell();
    shell->Init();
    g_bAppActive = true;
    programdemo::Frames(3);
    if (!g_poLoginDialog || g_poLoginDialog->GetPlayerList()->GetNumItems() != PROFILES) std::abort();
  }
  ~World() {
    ShutDownProgram();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  std::string folder;
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_SelectionChange(benchmark::State& state) {
  TheWorld();
  LoginListBox* list = g_poLoginDialog->GetPlayerList();
  int row = 0;
  for (auto _ : state) {
    row = (row + 1) % PROFILES;
    list->Select(row, true);
  }
}
BENCHMARK(BM_SelectionChange)->Unit(benchmark::kMillisecond);

void BM_LoadOneProfile(benchmark::State& state) {
  TheWorld();
  Player player;
  for (auto _ : state) benchmark::DoNotOptimize(player.Load("user42.log"));
}
BENCHMARK(BM_LoadOneProfile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
