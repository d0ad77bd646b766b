// Cost of the solitaire table's pointer help on a mid-game Klondike with
// "show playable" on: a pointer move over a card (the room's rollover hit
// tests and the drop-target marks) and the playable-card marks, beside one
// plain scan of every pile's cards in the same run. The goal is under 1 ms
// each. The program starts headless on the data of the build's bin folder.
// PELLOR_SOLMOVES_VARIANT names another variant to measure (38 Colorado's
// 29 piles, 42 Two-pack Spider).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Card/solitaire/room/klondike.h"
#include "Card/solitaire/room/solcard.h"
#include "Card/solitaire/room/solhand.h"
#include "Card/solitaire/room/solroom.h"
#include "Card/solitaire/room/solroominterface.h"
#include "Card/solitaire/room/solstock.h"
#include "Card/solitaire/solarcade.h"
#include "Card/solitaire/solsettings.h"
#include "kivlib/platform/osutil.h"
#include "shell/player.h"
#include "tools/common/programdemo.h"

namespace {

using namespace sol;

bool Playing() {
  kivScript* script = GetSolRoomScript();
  return solGame && script && script->GetState() == SOL_ROOM_PLAY && !script->GetChild() &&
         script->GetWakeTick() == 0;
}

struct World {
  World() {
    char tmpl[] = "/tmp/pellor-solmoves-bench-XXXXXX";
    folder = mkdtemp(tmpl) ? tmpl : "/tmp";
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "null", 0);
    InitEngineGlobals();
    if (!SetUpProgramFolders()) std::abort();
    // The program's data is in the build's bin folder, not beside the bench.
    SetProgramPath(std::string(PELLOR_BIN_DIR) + "/pellor-card-games");
    if (!CreateProgramObjects([]() -> Shell* {
          CardShell* made = CreateCardShell();
          made->RegisterGame(SOL_GAME_NUMBER, new SolitaireRoomInterface);
          return made;
        }) ||
        !LoadResourcesAndStrings() || !LoadArchives())
      std::abort();
    Shell* shell = GetShell();
    shell->Init();
    g_bAppActive = true;
    programdemo::Frames(3);
    if (!SignInThroughDialog()) std::abort();
    shell->GetUser()->GetSettings().m_nGameSpeed = 0;
    const char* asked = std::getenv("PELLOR_SOLMOVES_VARIANT");
    const int variant = asked ? std::atoi(asked) : SOL_DEFAULT_VARIANT;
    SetSolitaireGameId(variant);
    SetSolitaireOption(variant, 5, true);
    shell->GoToGame(SOL_GAME_NUMBER, variant, false);
    for (int i = 0; i < 3000 && !Playing(); ++i) programdemo::Frames(1);
    if (Room* room = GetCurrentRoom()) room->CloseGettingStartedDialog();
    // Mid-game: a third of the stock turned over.
    for (int draw = 0; draw < 3 && solGame; ++draw) {
      SolStock* stock = solGame->stock;
      programdemo::Send(EVT_MOUSE_DOWN, stock->anchorX + 10, stock->anchorY + 10);
      programdemo::Send(EVT_MOUSE_UP, stock->anchorX + 10, stock->anchorY + 10);
      for (int i = 0; i < 50 && !Playing(); ++i) programdemo::Frames(1);
    }
    if (!solGame) std::abort();
  }
  ~World() {
    ShutDownProgram();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::string folder;
};

World& TheWorld() {
  static World world;
  return world;
}

// The baseline: every card of every pile looked at once.
int ScanPiles() {
  int faceUp = 0;
  for (int i = 0; i < Solitaire_Game::GetHandCount(); ++i) {
    SolHand* hand = solGame->GetHand(i);
    for (int c = 0; hand && c < hand->Size(); ++c) faceUp += hand->GetCard(c)->IsFaceUp() ? 1 : 0;
  }
  return faceUp;
}

void BM_ScanPiles(benchmark::State& state) {
  TheWorld();
  for (auto _ : state) benchmark::DoNotOptimize(ScanPiles());
}
BENCHMARK(BM_ScanPiles)->Unit(benchmark::kMicrosecond);

// The pointer moves between two columns' top cards.
void BM_PointerMove(benchmark::State& state) {
  TheWorld();
  SolCard* first = solGame->GetHand(3)->GetTopCard();
  SolCard* second = solGame->GetHand(5)->GetTopCard();
  bool which = false;
  for (auto _ : state) {
    SolCard* card = which ? first : second;
    which = !which;
    programdemo::Send(EVT_MOUSE_MOVE, card->GetX() + 40, card->GetY() + 20);
  }
}
BENCHMARK(BM_PointerMove)->Unit(benchmark::kMicrosecond);

void BM_UpdateHighlights(benchmark::State& state) {
  TheWorld();
  for (auto _ : state) solGame->UpdateHighlights();
}
BENCHMARK(BM_UpdateHighlights)->Unit(benchmark::kMicrosecond);

// Sum 11's playable marks on an all-free layout of 22 cards and a draw
// spot: the game's search for each card, beside a brute force over every
// choice of up to five other cards; the two must agree.
std::vector<int> ElevenLayout() {
  std::vector<int> ranks;
  for (int i = 0; i < 22; ++i) ranks.push_back(i % 10 + 1);
  return ranks;
}

bool BruteEleven(int rank, const std::vector<int>& others, int draw) {
  if (draw && rank + draw == 11) return true;
  const size_t n = others.size();
  std::vector<size_t> pick;
  bool found = false;
  auto search = [&](auto&& self, size_t from, int sum) -> void {
    if (found) return;
    if (!pick.empty() && (sum == 11 || (draw && sum + draw == 11))) {
      found = true;
      return;
    }
    if (pick.size() == 5) return;
    for (size_t i = from; i < n; ++i) {
      pick.push_back(i);
      self(self, i + 1, sum + others[i]);
      pick.pop_back();
    }
  };
  search(search, 0, rank);
  return found;
}

int ElevenMarks(bool brute) {
  const std::vector<int> layout = ElevenLayout();
  int marks = 0;
  for (size_t i = 0; i < layout.size(); ++i) {
    std::vector<int> others = layout;
    others.erase(others.begin() + static_cast<std::ptrdiff_t>(i));
    const bool playable = brute ? BruteEleven(layout[i], others, 9) : CanMakeEleven(layout[i], others, 9);
    marks += playable ? 1 : 0;
  }
  return marks;
}

void BM_ElevenMarksSearch(benchmark::State& state) {
  if (ElevenMarks(false) != ElevenMarks(true)) state.SkipWithError("the search and the brute force disagree");
  for (auto _ : state) benchmark::DoNotOptimize(ElevenMarks(false));
}
BENCHMARK(BM_ElevenMarksSearch)->Unit(benchmark::kMicrosecond);

void BM_ElevenMarksBruteForce(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ElevenMarks(true));
}
BENCHMARK(BM_ElevenMarksBruteForce)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
