// pellor-hearts: plays seeded games of Hearts with four seats that pass and
// play random legal cards, through the Hearts rules alone, and writes each
// game in the card notation: the hands, the passes, every trick with its
// winner, and the totals.
//
//   pellor-hearts [--seed N] [--games N] [--quiet]
//
// It ends with status 1 when a rule reported an assertion or a hand did not
// score its 26 points (78 after a moon).

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "host/host.h"
#include "tools/hearts/heartsrandomplay.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: pellor-hearts [--seed N] [--games N] [--quiet]\n"
               "  Plays N games (default 1) of random legal play from the seed (default 1) and\n"
               "  writes them in the card notation; --quiet writes only the summary.\n");
}

bool ReadNumber(const char* text, unsigned long max, unsigned long& out) {
  if (!text || !*text) return false;
  char* end = nullptr;
  unsigned long value = std::strtoul(text, &end, 10);
  if (*end != '\0' || text[0] == '-' || value > max) return false;
  out = value;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long seed = 1;
  unsigned long games = 1;
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc && ReadNumber(argv[i + 1], 0xFFFFFFFFul, seed)) {
      ++i;
    } else if (std::strcmp(argv[i], "--games") == 0 && i + 1 < argc && ReadNumber(argv[i + 1], 100000000ul, games)) {
      ++i;
    } else if (std::strcmp(argv[i], "--quiet") == 0) {
      quiet = true;
    } else {
      Usage();
      return 2;
    }
  }

  HeartsRandomTable table(static_cast<uint32_t>(seed));
  std::ostringstream game;
  if (!quiet) table.SetOutput(&game);
  for (unsigned long g = 0; g < games; ++g) {
    table.PlayGame();
    if (!quiet) {
      std::cout << game.str();
      game.str("");
    }
  }

  const HeartsPlayTally& tally = table.Tally();
  const std::string& log = host::Headless().DebugText();
  const bool asserted = log.find("Assert:") != std::string::npos;
  std::cout << tally.games << " games, " << tally.hands << " hands, " << tally.moons << " moons, " << tally.claims
            << " claims, " << tally.badHands << " hands misscored\n";
  if (asserted) std::cerr << "pellor-hearts: the rules reported assertions:\n" << log;
  return asserted || tally.badHands ? 1 : 0;
}
