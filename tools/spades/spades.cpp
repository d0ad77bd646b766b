// pellor-spades: plays seeded games of Spades through the Spades rules alone,
// every seat bidding and playing at random within the rules (or as the
// computer player, with its characters' remarks), and writes each
// game: the deal, the bids, every trick with its leader and winner, the
// claims, and each side's score lines for every hand. It checks after every
// step what must always hold (see SpadesRandomTable) and ends with the
// number of games and hands and the state hash of the last game. With
// --steps the games run through the game's turn controller as the table
// runs them (see SpadesStepPlay).
//
//   pellor-spades [--seed N] [--games N] [--ai SEATS] [--skill 1|2|3] [--steps] [--bids] [--log] [--quiet]
//
// SEATS lists the seats that bid and play as the computer player ("0123":
// all four, "-": none, the default); --bids writes each computer bid's
// winner groups, --log each computer card's goal and reason.
// It ends with status 1 when a rule reported an assertion or an invariant
// broke.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>

#include "tools/common/toolargs.h"
#include "tools/spades/spadesrandomplay.h"
#include "tools/spades/spadesstepplay.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: pellor-spades [--seed N] [--games N] [--ai SEATS] [--skill 1|2|3] [--steps] [--bids] [--log]\n"
               "                     [--quiet]\n"
               "  Plays N games (default 1) from the seed (default 1) with random legal bids and cards\n"
               "  and writes them. SEATS are the seats (0 South, 1 West, 2 North, 3 East) that bid and\n"
               "  play as the computer player at the skill level (default 2), for example 0123; --bids\n"
               "  writes each computer bid with its winner groups, --log each computer card with its\n"
               "  goal and reason; --steps plays through the game's turn controller, as the table does;\n"
               "  --quiet writes only the summary.\n");
}

// The games through the turn controller; status 1 when an invariant broke
// or a rule reported an assertion.
int PlayThroughTheController(const ComputerPlayOptions& options) {
  SpadesStepPlay play(static_cast<uint32_t>(options.seed), options.seats, static_cast<int>(options.skill));
  PlayAndWriteGames(play, options.games, options.quiet);
  const SpadesPlayTally& tally = play.Tally();
  char hash[32];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(play.StateHash()));
  std::cout << tally.games << " games, " << tally.hands << " hands through the turn controller, " << tally.faults
            << " faults; state " << hash << "\n"
            << "North-South won " << tally.wins[0] << ", East-West " << tally.wins[1] << "\n";
  if (tally.faults) std::cerr << "pellor-spades: broken invariants:\n" << tally.firstFaults;
  if (tally.asserts) std::cerr << "pellor-spades: " << tally.asserts << " assertions were reported:\n" << tally.firstAsserts;
  return tally.faults || tally.asserts ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  ComputerPlayOptions options;
  bool bids = false;
  bool log = false;
  bool steps = false;
  if (!ReadComputerPlayOptions(argc, argv, options, {{"--bids", &bids}, {"--log", &log}, {"--steps", &steps}})) {
    Usage();
    return 2;
  }
  const unsigned long seed = options.seed, games = options.games, skill = options.skill;
  const unsigned seats = options.seats;
  const bool quiet = options.quiet;
  if (steps) return PlayThroughTheController(options);

  SpadesRandomTable table(static_cast<uint32_t>(seed));
  table.SetDrainLog(true);
  table.SetComputerSeats(seats);
  table.SetSkill(static_cast<int>(skill));
  table.SetShowBids(bids);
  table.SetLog(log);
  PlayAndWriteGames(table, games, quiet);
  const SpadesPlayTally& tally = table.Tally();
  char hash[32];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(table.StateHash()));
  std::cout << tally.games << " games, " << tally.hands << " hands, " << tally.claims << " claims, " << tally.nils
            << " nil and " << tally.doubleNils << " double nil bids, " << tally.faults << " faults; state " << hash
            << "\n";
  if (seats)
    std::cout << tally.computerBids << " computer bids, " << tally.remarks << " remarks, " << tally.fallbacks
              << " fallbacks to the first legal card\n"
              << "North-South won " << tally.wins[0] << ", East-West " << tally.wins[1] << "; computer nils made "
              << tally.computerNilsMade << " of " << tally.computerNils << "\n";
  if (tally.faults) std::cerr << "pellor-spades: broken invariants:\n" << tally.firstFaults;
  if (tally.asserts) std::cerr << "pellor-spades: " << tally.asserts << " assertions were reported:\n" << tally.firstAsserts;
  return tally.faults || tally.asserts ? 1 : 0;
}
