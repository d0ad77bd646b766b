// How much better the computer plays than chance: seeded single games of
// Spite and Malice, the computer at North against a South that makes a
// random legal move each time (through the person's own drop on the table),
// and against a second computer player for the measure beside it.
#include <gtest/gtest.h>

#include <cstdio>
#include <utility>
#include <vector>

#include "kivlib/platform/random.h"
#include "spitegametesting.h"

namespace {

using spitetest::FlowHooks;

struct Tally {
  int games = 0, northWins = 0, southWins = 0, stalled = 0;
};

// One single-game match; South plays at random when randomSouth.
void PlayMatch(Random& random, bool randomSouth, Tally& tally) {
  FlowHooks hooks;
  hooks.human[0] = randomSouth;
  hooks.rewardsOn = false;
  SpiteGame game(hooks);
  SpiteState state(game, random);
  SpiteAI ai(state);
  SpiteTable table(game);
  game.Attach(&state, &ai, &table);
  game.SetDumpsPiles(false);
  state.Init();
  game.StartMatch();
  std::vector<std::pair<int, int>> legal;
  for (int step = 0; step < 100000 && !state.block.matchEndDone; ++step) {
    if (hooks.cued) {
      hooks.cued = false;
      game.DoTurnStep();
      continue;
    }
    // The flow waits only for South's move.
    if (!randomSouth || state.block.currentSeat != 0) break;
    legal.clear();
    for (int from = 1; from < SPITE_PILE_CENTER; ++from)
      for (int to = 1; to < SPITE_PILE_WASTE; ++to)
        if (state.IsLegalMove(0, from, to)) legal.emplace_back(from, to);
    if (legal.empty()) break;
    const auto& move = legal[random.Range(static_cast<uint32_t>(legal.size()))];
    if (!table.DropCard(move.first, move.second)) break;
  }
  ++tally.games;
  if (!state.block.matchEndDone) {
    ++tally.stalled;
    return;
  }
  const int winner = state.GetMatchWinner();
  tally.northWins += winner == 1;
  tally.southWins += winner == 0;
}

Tally PlayMatches(int matches, bool randomSouth) {
  Random random(2026);
  Tally tally;
  for (int m = 0; m < matches; ++m) PlayMatch(random, randomSouth, tally);
  std::printf("%s South: North won %d, South %d of %d games (%d unfinished)\n",
              randomSouth ? "random" : "computer", tally.northWins, tally.southWins, tally.games, tally.stalled);
  return tally;
}

}  // namespace

// Measured on this seed: North won all 40 games against random play; against
// a second computer player it won 21 and South 19.
TEST(SpiteAIStrength, TheComputerBeatsARandomLegalPlayer) {
  const Tally computers = PlayMatches(40, false);
  const Tally tally = PlayMatches(40, true);
  EXPECT_EQ(computers.stalled, 0);
  EXPECT_EQ(tally.stalled, 0);
  EXPECT_GE(tally.northWins, 36);
}
