// The hint advisor's check after every move: one FindMove in check mode on a
// deal of five cascades and a foundation (30 candidates) whose history holds
// 500 steps of card moves, each compared with every candidate's position.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "bonus/engine/spritegroup.h"
#include "bonus/game/codereader.h"
#include "bonus/game/gamelist.h"
#include "bonus/game/gamesettings.h"
#include "bonus/game/pattern.h"
#include "bonus/game/playergame.h"
#include "bonus/game/subtractiverandom.h"

namespace {

// Piles 1 to 5 start with 8 cards each and pile 6 has no initial count, so the deal places 40 of
// the 52 cards. The onadd and onbegindrag handlers do nothing but set result = 1.
const char* const kPattern =
    "pat { piles = 6 }\n"
    "pile1 { x = 100 y = 100 initcardscount = 8 disposition = \"CVD\" cascademoving = 1 priority = 2 "
    "onadd { result = 1; } onbegindrag { result = 1; } }\n"
    "pile2 { x = 200 y = 100 initcardscount = 8 disposition = \"CVD\" cascademoving = 1 priority = 2 "
    "onadd { result = 1; } onbegindrag { result = 1; } }\n"
    "pile3 { x = 300 y = 100 initcardscount = 8 disposition = \"CVD\" cascademoving = 1 priority = 2 "
    "onadd { result = 1; } onbegindrag { result = 1; } }\n"
    "pile4 { x = 400 y = 100 initcardscount = 8 disposition = \"CVD\" cascademoving = 1 priority = 2 "
    "onadd { result = 1; } onbegindrag { result = 1; } }\n"
    "pile5 { x = 500 y = 100 initcardscount = 8 disposition = \"CVD\" cascademoving = 1 priority = 2 "
    "onadd { result = 1; } onbegindrag { result = 1; } }\n"
    "pile6 { x = 600 y = 300 priority = 4 onadd { result = 1; } }\n";

constexpr int32_t kCascades = 5;
constexpr int32_t kHistorySteps = 500;

}  // namespace

// Builds the whole position once, outside the timed loop, so an iteration measures FindMove(1)
// alone on the same game and history.
static void BM_FindMoveCheck(benchmark::State& state) {
  // The game is given the addresses of these four objects. Declared before it, they are destroyed
  // after it.
  CSubtractiveRandom random(1);
  CGameSettings settings;
  CGameList list;
  CSpriteGroup group;
  CPlayerGame game(&group, &random, &settings, &list);
  game.Reset(1);
  CodeReader reader;
  CPileList piles;
  PatternRecord record;
  // ReadPattern runs only when LoadText returned 0. It fills piles and record, which the setup
  // below depends on.
  if (reader.LoadText(kPattern, static_cast<int32_t>(std::strlen(kPattern)), ".") != 0 ||
      !ReadPattern(reader, game.GetAnalyser(), piles, record, nullptr)) {
    state.SkipWithError("the bench pattern does not read");
    return;
  }
  game.GetPack().SetCardInGame(52, -1);  // one deck
  game.LoadPack(nullptr, record.packInit.GetText(), 0, 0);
  for (int32_t i = 0; i < piles.GetCount(); ++i) game.AddPile(nullptr, piles[i], nullptr);
  game.FinishSetup();
  for (int32_t i = 0; i < kCascades; ++i) {
    for (int32_t n = 0; n < game.GetPile(i)->GetCardsAtDeal(); ++n) {
      game.TakeFromPack(i, CPack::KIND_PLAIN);
      if (const CCard* top = game.GetPile(i)->GetTopCard()) game.RotateCard(top->GetId());
    }
  }
  game.RestartOpenStep();
  // Only the top card moves, so one candidate per source and target.
  for (int32_t i = 0; i < kCascades; ++i) game.GetPile(i)->SetCascadeMoving(0);
  // In five values of s the moves are 0 to 1, 1 to 4, 3 to 0 and 4 to 3, while s = 2 gives 2 to 2
  // and is skipped. A round thus takes one card from each of four piles and gives one back, so
  // none runs dry. The bound of 2,000 tries ends the loop even if the history stops growing.
  for (int32_t s = 0; game.GetHistory().GetCount() < kHistorySteps && s < 4 * kHistorySteps; ++s) {
    const int32_t from = s % kCascades;
    const int32_t to = (s * 3 + 1) % kCascades;
    CTablePile* source = game.GetPile(from);
    if (from == to || source->GetCount() == 0) continue;
    game.MoveCard(from, to, source->GetTopCard()->GetId(), 0, 0);
    game.CommitStep();
  }
  CHintAdvisor& advisor = game.GetAdvisor();
  for (auto _ : state) benchmark::DoNotOptimize(advisor.FindMove(1));
  // Reported because the loop above can end on its bound with fewer than 500 steps, which would
  // make the time incomparable.
  state.counters["candidates"] = advisor.GetCandidates().GetCount();
  state.counters["steps"] = game.GetHistory().GetCount();
}
BENCHMARK(BM_FindMoveCheck)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
