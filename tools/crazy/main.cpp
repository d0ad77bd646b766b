// pellor-crazy: seeded Crazy Eights games headless, computer players at every
// seat, through the real turn controller at game speed 0. Prints every hand
// with its moves, penalties, skips, reversals and scores, then the results
// and a hash of the final state.
//   pellor-crazy [--seed S] [--games K] [--players 2-4] [--type 0|1]
//                [--reshuffle] [--target 0-400] [--skill 1-3] [--quiet]
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/crazy/crazysim.h"

int main(int argc, char** argv) {
  CrazySimOptions options;
  options.verbose = true;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    bool more = i + 1 < argc;
    if (!std::strcmp(a, "--seed") && more) options.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    else if (!std::strcmp(a, "--games") && more) options.games = std::atoi(argv[++i]);
    else if (!std::strcmp(a, "--players") && more) options.players = std::atoi(argv[++i]);
    else if (!std::strcmp(a, "--type") && more) options.gameType = std::atoi(argv[++i]);
    else if (!std::strcmp(a, "--target") && more) options.targetScore = std::atoi(argv[++i]);
    else if (!std::strcmp(a, "--skill") && more) options.skill = std::atoi(argv[++i]);
    else if (!std::strcmp(a, "--reshuffle")) options.reshuffle = true;
    else if (!std::strcmp(a, "--quiet")) options.verbose = false;
    else {
      std::fprintf(stderr,
                   "usage: pellor-crazy [--seed S] [--games K] [--players 2-4] [--type 0|1] [--reshuffle] "
                   "[--target 0-400] [--skill 1-3] [--quiet]\n");
      return 2;
    }
  }
  if (options.games < 1 || options.players < 2 || options.players > 4 || options.gameType < 0 ||
      options.gameType > 1 || options.targetScore < 0 || options.targetScore > 400 || options.skill < 1 ||
      options.skill > 3) {
    std::fprintf(stderr,
                 "pellor-crazy: --games must be at least 1, --players 2 to 4, --type 0 or 1, --target 0 to 400 "
                 "and --skill 1 to 3\n");
    return 2;
  }
  CrazySim sim(options);
  bool ok = sim.Run();
  std::fputs(sim.Output().c_str(), stdout);
  std::printf("games %d, hands %d (%d blocked), wins", sim.GamesPlayed(), sim.Hands(), sim.BlockedHands());
  for (int s = 0; s < options.players; ++s) std::printf(" %d", sim.GamesWon(s));
  std::printf(", state hash %016llx\n", static_cast<unsigned long long>(sim.StateHash()));
  if (!ok) {
    std::fprintf(stderr, "pellor-crazy: %s\n", sim.Failure().c_str());
    return 1;
  }
  return 0;
}
