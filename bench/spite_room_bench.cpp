// Cost of opening the Spite and Malice table: a room's Init (its 26 pile
// displays, king indicators, expand buttons and standings, the options read,
// a match started and dealt at speed 0) plus one full refresh of a mid-game
// table, beside an empty card room's Init in the same run. The goal is
// under 30 ms and within ten times the empty room. The program starts
// headless on the data of the build's bin folder and stays at its main
// screen; the rooms are made and dropped there.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Card/cardroom.h"
#include "Card/spite/room/spitedisplay.h"
#include "Card/spite/room/spiteroom.h"
#include "Card/spite/room/spiteroominterface.h"
#include "Card/spite/spitegame.h"
#include "Card/spite/spitesettings.h"
#include "Card/spite/spitestate.h"
#include "kivlib/platform/osutil.h"
#include "shell/player.h"
#include "tools/common/programdemo.h"

namespace {

struct World {
  World() {
    char tmpl[] = "/tmp/pellor-spite-room-bench-XXXXXX";
    const bool loaded = programdemo::LoadOnBuildData(PELLOR_BIN_DIR, tmpl, []() -> Shell* {
      CardShell* made = CreateCardShell();
      made->RegisterGame(SPITE_GAME_NUMBER, new SpiteRoomInterface);
      return made;
    }, folder);
    if (!loaded) std::abort();
    Shell* shell = GetShell();
    shell->Init();
    g_bAppActive = true;
    programdemo::Frames(3);
    if (!SignInThroughDialog()) std::abort();
    shell->GetUser()->GetSettings().m_nGameSpeed = 0;
    // A mid-game table, laid from a fresh deal.
    auto* room = new SpiteRoom;
    room->Init();
    room->CloseGettingStartedDialog();
    SpiteState& state = *room->GetState();
    midGame = state.block;
    delete room;
    // Cards moved from the stock onto the centre and the holding piles keep
    // the 104.
    CardCode* stock = midGame.stock;
    int top = 0;
    while (top < SPITE_DECK_SIZE && stock[top] != EMPTY_CARD) ++top;
    for (int pile = 0; pile < 4 && top > 0; ++pile)
      for (int i = 0; i < 6 && top > 0; ++i) {
        midGame.seats[pile % 2].hold[pile][i] = stock[--top];
        stock[top] = EMPTY_CARD;
      }
  }
  ~World() {
    ShutDownProgram();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::string folder;
  SpiteStateBlock midGame;
};

World& TheWorld() {
  static World world;
  return world;
}

void BM_EmptyCardRoomInit(benchmark::State& state) {
  TheWorld();
  for (auto _ : state) {
    auto* room = new CardRoom;
    room->Init();
    delete room;
  }
}
BENCHMARK(BM_EmptyCardRoomInit)->Unit(benchmark::kMillisecond);

void BM_SpiteRoomInitAndRefresh(benchmark::State& state) {
  World& world = TheWorld();
  for (auto _ : state) {
    auto* room = new SpiteRoom;
    room->Init();
    room->GetState()->block = world.midGame;
    room->GetDisplay()->Refresh();
    state.PauseTiming();
    delete room;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SpiteRoomInitAndRefresh)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
