// pellor-cribbage: seeded cribbage games headless, the computer player at
// seat 1 against a scripted person at seat 0. Prints every deal with its
// discards, plays with their points and counts, then the results and a hash
// of the final record.
//   pellor-cribbage [--seed S] [--games K] [--muggins] [--quick] [--match]
//                   [--skill N] [--quiet]
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/cribbage/cribbagesim.h"

int main(int argc, char** argv) {
  CribbageSimOptions options;
  options.verbose = true;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    bool more = i + 1 < argc;
    if (!std::strcmp(a, "--seed") && more) options.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    else if (!std::strcmp(a, "--games") && more) options.games = std::atoi(argv[++i]);
    else if (!std::strcmp(a, "--skill") && more) options.skill = std::atoi(argv[++i]);
    else if (!std::strcmp(a, "--muggins")) options.muggins = true;
    else if (!std::strcmp(a, "--quick")) options.quickCount = true;
    else if (!std::strcmp(a, "--match")) options.sevenGameMatch = true;
    else if (!std::strcmp(a, "--quiet")) options.verbose = false;
    else {
      std::fprintf(stderr,
                   "usage: pellor-cribbage [--seed S] [--games K] [--muggins] [--quick] [--match] [--skill 1-3] "
                   "[--quiet]\n");
      return 2;
    }
  }
  if (options.games < 1 || options.skill < 1 || options.skill > 3) {
    std::fprintf(stderr, "pellor-cribbage: --games must be at least 1 and --skill 1 to 3\n");
    return 2;
  }
  CribbageSim sim(options);
  bool ok = sim.Run();
  std::fputs(sim.Output().c_str(), stdout);
  std::printf("games %d, deals %d, South won %d, North won %d, state hash %016llx\n", sim.GamesPlayed(), sim.Deals(),
              sim.GamesWon(0), sim.GamesWon(1), static_cast<unsigned long long>(sim.StateHash()));
  if (!ok) {
    std::fprintf(stderr, "pellor-cribbage: %s\n", sim.Failure().c_str());
    return 1;
  }
  return 0;
}
