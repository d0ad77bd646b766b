// pellor-gin: plays seeded Gin Rummy matches between two computer seats
// through the rules, the computer player and the real turn flow at game
// speed 0, and writes each deal (hands, groupings, stock), every move, and
// each hand's groupings and scores.
//
//   pellor-gin [--seed N] [--games N] [--quiet]
//
// --games counts matches. It ends with status 1 when a rule reported an
// assertion, the 52 cards were not all there after a step, or a score did
// not add up.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "host/host.h"
#include "tools/common/toolargs.h"
#include "tools/gin/ginplay.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: pellor-gin [--seed N] [--games N] [--quiet]\n"
               "  Plays N matches (default 1) between two computer seats from the seed\n"
               "  (default 1) and writes deals, moves and scores; --quiet writes only the\n"
               "  summary.\n");
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long seed = 1;
  unsigned long games = 1;
  bool quiet = false;
  if (!ReadSeededGamesOptions(argc, argv, 1000000ul, seed, games, quiet)) {
    Usage();
    return 2;
  }

  GinTable table(static_cast<uint32_t>(seed));
  std::ostringstream scores;
  if (!quiet) table.SetOutput(&scores);
  bool asserted = false;
  for (unsigned long g = 0; g < games; ++g) {
    const bool finished = table.PlayMatch();
    // The debug output holds the deals and the moves; it is checked and
    // emptied after every match so a long run stays small.
    const std::string& log = host::Headless().DebugText();
    if (log.find("Assert:") != std::string::npos) {
      std::cerr << "pellor-gin: the rules reported assertions in match " << g + 1 << ":\n" << log;
      asserted = true;
    }
    if (!quiet) std::cout << log << scores.str();
    scores.str("");
    host::Headless().ClearRecords();
    if (!finished || asserted) break;
  }

  const GinPlayTally& tally = table.Tally();
  std::cout << tally.matches << " matches, " << tally.games << " games, " << tally.hands << " hands scored, "
            << tally.voidHands << " void, " << tally.gins << " gins, " << tally.undercuts << " undercuts, "
            << tally.badSteps << " bad steps, " << tally.badScores << " scores that do not add up, " << tally.stuck
            << " stuck\n";
  return asserted || tally.badSteps || tally.badScores || tally.stuck ? 1 : 0;
}
