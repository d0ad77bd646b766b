// pellor-euchre: seeded Euchre headless through the real game operations at
// game speed 0, computer players at every seat. Prints every hand: the
// dealer, the turn-up and the hands, the bids, each trick with its winner,
// the points and the score.
//   pellor-euchre [--seed S] [--hands N | --games K] [--points 5|7|10]
//                 [--stick] [--left] [--skill 1-3] [--quiet]
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/euchre/echrsim.h"

int main(int argc, char** argv) {
  EuchreSimOptions options;
  options.verbose = true;
  int points = 5;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    const bool more = i + 1 < argc;
    if (!std::strcmp(a, "--seed") && more) options.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    else if (!std::strcmp(a, "--hands") && more) options.hands = std::atoi(argv[++i]);
    else if (!std::strcmp(a, "--games") && more) options.games = std::atoi(argv[++i]);
    else if (!std::strcmp(a, "--points") && more) points = std::atoi(argv[++i]);
    else if (!std::strcmp(a, "--skill") && more) options.skill = std::atoi(argv[++i]);
    else if (!std::strcmp(a, "--stick")) options.stickTheDealer = true;
    else if (!std::strcmp(a, "--left")) options.leftAlwaysLeads = true;
    else if (!std::strcmp(a, "--quiet")) options.verbose = false;
    else {
      std::fprintf(stderr,
                   "usage: pellor-euchre [--seed S] [--hands N | --games K] [--points 5|7|10] [--stick] [--left] "
                   "[--skill 1-3] [--quiet]\n");
      return 2;
    }
  }
  options.winningScore = points == 5 ? 0 : points == 7 ? 1 : points == 10 ? 2 : -1;
  if (options.winningScore < 0 || options.hands < 0 || options.games < 1 || options.skill < 1 || options.skill > 3) {
    std::fprintf(stderr, "pellor-euchre: --points must be 5, 7 or 10, --games at least 1 and --skill 1 to 3\n");
    return 2;
  }
  EuchreSim sim(options);
  const bool ok = sim.Run();
  std::fputs(sim.Output().c_str(), stdout);
  std::printf("hands %d, games %d (North-South %d, East-West %d)\n", sim.Hands(), sim.GamesPlayed(),
              sim.GamesWon(0), sim.GamesWon(1));
  if (!ok) {
    std::fprintf(stderr, "pellor-euchre: %s\n", sim.Failure().c_str());
    return 1;
  }
  return 0;
}
