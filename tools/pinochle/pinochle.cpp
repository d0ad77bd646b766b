// pellor-pinochle: runs the Pinochle meld finder on a hand and prints each
// meld group it makes with its points and cards, and the total; or plays
// whole games between four computer seats and prints each hand's deck order,
// bids, trump, melds, plays, tricks, draws and scores.
//
//   pellor-pinochle --meld "AH 10H KH QH JH QS JD" --trump H [--type 1..5]
//   pellor-pinochle --type 1..5 [--skill 1..3] [--seed N] [--games N] [--quiet] [--log]
//
// The type is the game's (1 partnership auction, 2 double pack, 3
// partnership, 4 four-handed, 5 two-hand; 1 by default): it decides the
// pack the cards come from and which multiple melds count. The skill is the
// computer seats' (1 beginner, 2 intermediate, the default, 3 expert); --log
// adds the computer player's "ai:" lines: its bid estimates and the rules it
// tries for each card.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/host.h"
#include "tools/pinochle/pinochlesim.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: pellor-pinochle --meld \"CARDS\" --trump C|D|H|S [--type 1..5]\n"
               "  Melds the cards (for example \"AH 10H KH QH JH QS JD\") with the trump suit in\n"
               "  the game type (1 partnership auction, the default; 2 double pack; 3 partnership;\n"
               "  4 four-handed; 5 two-hand) and prints each meld with its points and the total.\n"
               "usage: pellor-pinochle --type 1..5 [--skill 1..3] [--seed N] [--games N] [--quiet] [--log]\n"
               "  Plays N whole games (1 by default) between computer seats of the skill (1\n"
               "  beginner, 2 intermediate, the default, 3 expert) and prints every hand;\n"
               "  --quiet prints only the SUMMARY lines (deck order, hand scores, game over);\n"
               "  --log adds the computer player's \"ai:\" lines.\n");
}

// A whole number from 1 up, or 0 when the text is none.
long Count(const char* text) {
  char* end = nullptr;
  const long n = std::strtol(text, &end, 10);
  return end && *end == 0 && n > 0 && n < 1000000000L ? n : 0;
}

int PlayGames(int type, int skill, long seed, long games, bool quiet, bool aiLines) {
  std::string log;
  PinochleFlowSim sim(type, static_cast<uint32_t>(seed), &log, skill, aiLines);
  auto flush = [&] {
    size_t start = 0;
    for (size_t end; (end = log.find('\n', start)) != std::string::npos; start = end + 1)
      if (!quiet || log.compare(start, 8, "SUMMARY:") == 0) std::fwrite(log.data() + start, 1, end - start + 1, stdout);
    log.clear();
  };
  while (sim.GamesFinished() < games) {
    const bool played = sim.PlayHand();
    flush();
    if (!played) {
      std::fprintf(stderr, "pellor-pinochle: the hand stopped in state %d\n", sim.Hooks().nextState);
      return 1;
    }
  }
  // Checks never stop a game; a run that met one fails.
  const std::string& debug = host::Headless().DebugText();
  if (const size_t at = debug.find("Assert:"); at != std::string::npos) {
    std::fprintf(stderr, "pellor-pinochle: an assertion was logged: %s\n",
                 debug.substr(at, debug.find('\n', at) - at).c_str());
    return 1;
  }
  return 0;
}

int SuitOf(const char* text) {
  if (!text || std::strlen(text) != 1) return 0;
  const char* suits = "CDHS";
  const char* at = std::strchr(suits, text[0] & ~0x20);
  return at ? static_cast<int>(at - suits) + 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const char* cards = nullptr;
  int trump = 0, type = PGT_TEAMAUCTION, skill = 2;
  long seed = 1, games = 1;
  bool typeGiven = false, quiet = false, aiLines = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--quiet" || arg == "--log") {
      (arg == "--quiet" ? quiet : aiLines) = true;
      continue;
    }
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (!value) {
      Usage();
      return 2;
    }
    if (arg == "--meld") cards = value;
    else if (arg == "--trump") trump = SuitOf(value);
    else if (arg == "--type" && std::strlen(value) == 1 && value[0] >= '1' && value[0] <= '5') {
      type = value[0] - '0';
      typeGiven = true;
    } else if (arg == "--skill" && std::strlen(value) == 1 && value[0] >= '1' && value[0] <= '3') {
      skill = value[0] - '0';
    } else if (arg == "--seed" && Count(value)) seed = Count(value);
    else if (arg == "--games" && Count(value)) games = Count(value);
    else {
      Usage();
      return 2;
    }
    ++i;
  }
  if (!cards && typeGiven) return PlayGames(type, skill, seed, games, quiet, aiLines);
  if (!cards || trump == 0) {
    Usage();
    return 2;
  }
  const PinochleMeldReport report = FindPinochleMelds(cards, trump, type);
  const std::string text = FormatPinochleMelds(report);
  std::fputs(text.c_str(), report.error.empty() ? stdout : stderr);
  return report.error.empty() ? 0 : 2;
}
