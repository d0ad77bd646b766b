// pellor-spades: plays seeded games of Spades through the Spades rules alone,
// every seat bidding and playing at random within the rules, and writes each
// game: the deal, the bids, every trick with its leader and winner, the
// claims, and each side's score lines for every hand. It checks after every
// step what must always hold (see SpadesRandomTable) and ends with the
// number of games and hands and the state hash of the last game.
//
//   pellor-spades [--seed N] [--games N] [--quiet]
//
// It ends with status 1 when a rule reported an assertion or an invariant
// broke.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>

#include "tools/common/toolargs.h"
#include "tools/spades/spadesrandomplay.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: pellor-spades [--seed N] [--games N] [--quiet]\n"
               "  Plays N games (default 1) from the seed (default 1) with random legal bids and cards\n"
               "  and writes them; --quiet writes only the summary.\n");
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long seed = 1;
  unsigned long games = 1;
  bool quiet = false;
  if (!ReadSeededGamesOptions(argc, argv, 100000000ul, seed, games, quiet)) {
    Usage();
    return 2;
  }

  SpadesRandomTable table(static_cast<uint32_t>(seed));
  table.SetDrainLog(true);
  PlayAndWriteGames(table, games, quiet);
  const SpadesPlayTally& tally = table.Tally();
  char hash[32];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(table.StateHash()));
  std::cout << tally.games << " games, " << tally.hands << " hands, " << tally.claims << " claims, " << tally.nils
            << " nil and " << tally.doubleNils << " double nil bids, " << tally.faults << " faults; state " << hash
            << "\n";
  if (tally.faults) std::cerr << "pellor-spades: broken invariants:\n" << tally.firstFaults;
  if (tally.asserts) std::cerr << "pellor-spades: " << tally.asserts << " assertions were reported:\n" << tally.firstAsserts;
  return tally.faults || tally.asserts ? 1 : 0;
}
