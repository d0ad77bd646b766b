// pellor-pinochle: runs the Pinochle meld finder on a hand and prints each
// meld group it makes with its points and cards, and the total.
//
//   pellor-pinochle --meld "AH 10H KH QH JH QS JD" --trump H [--type 1..5]
//
// The type is the game's (1 partnership auction, 2 double pack, 3
// partnership, 4 four-handed, 5 two-hand; 1 by default): it decides the
// pack the cards come from and which multiple melds count.

#include <cstdio>
#include <cstring>
#include <string>

#include "tools/pinochle/pinochlesim.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: pellor-pinochle --meld \"CARDS\" --trump C|D|H|S [--type 1..5]\n"
               "  Melds the cards (for example \"AH 10H KH QH JH QS JD\") with the trump suit in\n"
               "  the game type (1 partnership auction, the default; 2 double pack; 3 partnership;\n"
               "  4 four-handed; 5 two-hand) and prints each meld with its points and the total.\n");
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
  int trump = 0, type = PGT_TEAMAUCTION;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (!value) {
      Usage();
      return 2;
    }
    if (arg == "--meld") cards = value;
    else if (arg == "--trump") trump = SuitOf(value);
    else if (arg == "--type" && std::strlen(value) == 1 && value[0] >= '1' && value[0] <= '5') type = value[0] - '0';
    else {
      Usage();
      return 2;
    }
    ++i;
  }
  if (!cards || trump == 0) {
    Usage();
    return 2;
  }
  const PinochleMeldReport report = FindPinochleMelds(cards, trump, type);
  const std::string text = FormatPinochleMelds(report);
  std::fputs(text.c_str(), report.error.empty() ? stdout : stderr);
  return report.error.empty() ? 0 : 2;
}
