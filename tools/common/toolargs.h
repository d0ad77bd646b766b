// The command line of the tools that play seeded games ("--seed 7 --games
// 2 --quiet"), and their loop that writes each game as it ends.
#pragma once

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iostream>
#include <sstream>

// A whole number: digits only, no sign, at most max.
inline bool ReadToolNumber(const char* text, unsigned long max, unsigned long& out) {
  if (!text || !*text || text[0] == '-') return false;
  char* end = nullptr;
  const unsigned long value = std::strtoul(text, &end, 10);
  if (*end != '\0' || value > max) return false;
  out = value;
  return true;
}

// The seats that play as the computer player, as a bit a seat: "0123" all
// four (0 South, 1 West, 2 North, 3 East), "-" none.
inline bool ReadToolSeats(const char* text, unsigned& mask) {
  mask = 0;
  if (!text || !*text) return false;
  if (std::strcmp(text, "-") == 0) return true;
  for (const char* p = text; *p; ++p) {
    if (*p < '0' || *p > '3') return false;
    mask |= 1u << (*p - '0');
  }
  return true;
}

// The options of a tool whose seats may play as the computer player.
struct ComputerPlayOptions {
  unsigned long seed = 1;
  unsigned long games = 1;
  unsigned long skill = 2;  // --skill 1|2|3
  unsigned seats = 0;       // --ai SEATS
  bool quiet = false;
};

// A flag of the tool's own: "--name" sets the bool.
struct ToolFlag {
  const char* name;
  bool* on;
};

// --seed N, --games N (at most 100,000,000), --skill 1|2|3, --ai SEATS,
// --quiet and the tool's own flags, and nothing else.
inline bool ReadComputerPlayOptions(int argc, char** argv, ComputerPlayOptions& o, std::initializer_list<ToolFlag> flags) {
  for (int i = 1; i < argc; ++i) {
    const bool value = i + 1 < argc;
    if (std::strcmp(argv[i], "--seed") == 0 && value && ReadToolNumber(argv[i + 1], 0xFFFFFFFFul, o.seed)) {
      ++i;
    } else if (std::strcmp(argv[i], "--games") == 0 && value && ReadToolNumber(argv[i + 1], 100000000ul, o.games)) {
      ++i;
    } else if (std::strcmp(argv[i], "--skill") == 0 && value && ReadToolNumber(argv[i + 1], 3, o.skill) &&
               o.skill >= 1) {
      ++i;
    } else if (std::strcmp(argv[i], "--ai") == 0 && value && ReadToolSeats(argv[i + 1], o.seats)) {
      ++i;
    } else if (std::strcmp(argv[i], "--quiet") == 0) {
      o.quiet = true;
    } else {
      bool known = false;
      for (const ToolFlag& flag : flags)
        if (std::strcmp(argv[i], flag.name) == 0) known = *flag.on = true;
      if (!known) return false;
    }
  }
  return true;
}

// --seed N, --games N (at most maxGames) and --quiet, and nothing else.
inline bool ReadSeededGamesOptions(int argc, char** argv, unsigned long maxGames, unsigned long& seed,
                                   unsigned long& games, bool& quiet) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc && ReadToolNumber(argv[i + 1], 0xFFFFFFFFul, seed)) {
      ++i;
    } else if (std::strcmp(argv[i], "--games") == 0 && i + 1 < argc && ReadToolNumber(argv[i + 1], maxGames, games)) {
      ++i;
    } else if (std::strcmp(argv[i], "--quiet") == 0) {
      quiet = true;
    } else {
      return false;
    }
  }
  return true;
}

// Plays the games on the table (PlayGame, SetOutput) and writes each one to
// standard output as it ends, unless quiet.
template <class Table>
void PlayAndWriteGames(Table& table, unsigned long games, bool quiet) {
  std::ostringstream game;
  if (!quiet) table.SetOutput(&game);
  for (unsigned long g = 0; g < games; ++g) {
    table.PlayGame();
    if (!quiet) {
      std::cout << game.str();
      game.str("");
    }
  }
}
