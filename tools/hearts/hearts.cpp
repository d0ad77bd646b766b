// pellor-hearts: plays seeded games of Hearts through the Hearts rules alone,
// each seat either the computer player or a player of random legal cards, and
// writes each game in the card notation: the hands, the passes, every trick
// with its winner, what the characters say, and the totals; it ends with the
// average points each seat took per hand.
//
//   pellor-hearts [--seed N] [--games N] [--skill 1|2|3] [--ai SEATS] [--log] [--quiet]
//
// SEATS lists the seats that play as the computer player ("0123": all four,
// "-": none, the default). --log writes the computer player's reasons.
// It ends with status 1 when a rule reported an assertion, a hand did not
// score its 26 points (78 after a moon), the computer player chose a card the
// rules refuse or a pass it does not hold, or a line was asked of no seat.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "host/host.h"
#include "tools/common/toolargs.h"
#include "tools/hearts/heartsrandomplay.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: pellor-hearts [--seed N] [--games N] [--skill 1|2|3] [--ai SEATS] [--log] [--quiet]\n"
               "  Plays N games (default 1) from the seed (default 1) and writes them in the card\n"
               "  notation. SEATS are the seats (0 South, 1 West, 2 North, 3 East) that play as the\n"
               "  computer player at the skill level (default 2), for example 0123; the others play\n"
               "  random legal cards. --log adds the computer player's reasons; --quiet writes only\n"
               "  the summary.\n");
}

}  // namespace

int main(int argc, char** argv) {
  ComputerPlayOptions options;
  bool log = false;
  if (!ReadComputerPlayOptions(argc, argv, options, {{"--log", &log}})) {
    Usage();
    return 2;
  }
  const unsigned long seed = options.seed, games = options.games, skill = options.skill;
  const unsigned seats = options.seats;
  const bool quiet = options.quiet;

  HeartsRandomTable table(static_cast<uint32_t>(seed));
  table.SetSkill(static_cast<int>(skill));
  table.SetComputerSeats(seats);
  table.SetDrainLog(true, log && !quiet);
  PlayAndWriteGames(table, games, quiet);

  const HeartsPlayTally& tally = table.Tally();
  std::cout << tally.games << " games, " << tally.hands << " hands, " << tally.moons << " moons, " << tally.claims
            << " claims, " << tally.badHands << " hands misscored\n";
  std::cout << "Average points per hand:";
  for (int p = 0; p < HEARTS_NUM_PLAYERS; ++p) {
    char average[32];
    std::snprintf(average, sizeof average, "%.3f", tally.hands ? double(tally.points[p]) / tally.hands : 0.0);
    std::cout << (p ? ", " : " ") << HeartsSeatName(p) << ((seats >> p) & 1 ? " (computer) " : " (random) ")
              << average;
  }
  std::cout << "\n";
  if (seats)
    std::cout << tally.illegalPlays << " refused plays, " << tally.passMistakes << " bad passes, "
              << tally.speechRequests << " lines asked, " << tally.speechWithoutSeat << " without a seat\n";
  if (tally.asserts)
    std::cerr << "pellor-hearts: " << tally.asserts << " assertions were reported:\n" << tally.firstAsserts;
  const bool failed = tally.asserts || tally.badHands || tally.illegalPlays || tally.passMistakes ||
                      tally.speechWithoutSeat;
  return failed ? 1 : 0;
}
