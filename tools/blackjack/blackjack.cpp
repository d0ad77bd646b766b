// pellor-blackjack: plays seeded shoes of blackjack at a headless table of
// four computer players with play-money bankrolls, through the rules and
// computer players alone, and writes each round's bets, cards, actions and
// payouts (--log). After every round it checks that every card of the shoe
// is there once, that the bankrolls and the house still add up to what they
// started with and that the table's state is sound. It ends with the rounds
// played, each bankroll, the house and the state hash.
//
//   pellor-blackjack [--seed N] [--shoes N] [--log]
//
// It ends with status 1 when a rule reported an assertion or a check failed.
#include <cstdio>
#include <cstring>
#include <string>

#include "host/host.h"
#include "kivlib/platform/recordstream.h"
#include "tools/blackjack/blackjacktable.h"
#include "tools/common/toolargs.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: pellor-blackjack [--seed N] [--shoes N] [--log]\n"
               "  Plays N shoes (default 1) from the seed (default 1) at a table of four computer\n"
               "  players and writes the summary; --log writes every round's bets, cards, actions\n"
               "  and payouts.\n");
}

size_t CountAsserts(const std::string& log) {
  size_t count = 0;
  for (size_t at = log.find("Assert:"); at != std::string::npos; at = log.find("Assert:", at + 1)) ++count;
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long seed = 1;
  unsigned long shoes = 1;
  bool log = false;
  for (int i = 1; i < argc; ++i) {
    const bool value = i + 1 < argc;
    if (std::strcmp(argv[i], "--seed") == 0 && value && ReadToolNumber(argv[i + 1], 0xFFFFFFFFul, seed)) {
      ++i;
    } else if (std::strcmp(argv[i], "--shoes") == 0 && value && ReadToolNumber(argv[i + 1], 1000000ul, shoes)) {
      ++i;
    } else if (std::strcmp(argv[i], "--log") == 0) {
      log = true;
    } else {
      Usage();
      return 2;
    }
  }
  BlackjackTable table(static_cast<uint32_t>(seed));
  if (log) table.SetLog(stdout);
  unsigned long played = 0;
  for (; played < shoes; ++played)
    if (!table.PlayShoe()) break;
  if (played < shoes) std::printf("The table emptied: no seat can bet the minimum.\n");
  const BlackjackTally& tally = table.Tally();
  std::printf("%lu shoe(s), %lld round(s), %lld hand(s), %lld blackjack(s)\n", played, tally.rounds, tally.hands,
              tally.blackjacks);
  char text[40];
  for (int seat = 0; seat < BJ_SEATS; ++seat) {
    const Money m = table.Hooks().GetBankroll(seat);
    std::printf("%s: %s\n", table.Hooks().GetPlayerName(seat), FormatMoney(m.dollars, m.cents, text, true, true, true));
  }
  const Money house = table.Hooks().house;
  std::printf("house: %s\n", FormatMoney(house.dollars, house.cents, text, true, true, true));
  RecordStream out;
  SyncBlackjackTable(out, table);
  uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : out.Bytes()) hash = (hash ^ c) * 1099511628211ull;
  std::printf("state hash %016llx\n", static_cast<unsigned long long>(hash));
  const size_t asserts = CountAsserts(host::Headless().DebugText());
  if (tally.faults) std::printf("%lld fault(s), the first: %s\n", tally.faults, tally.firstFault.c_str());
  if (asserts) std::printf("%zu assertion(s) logged\n", asserts);
  return tally.faults || asserts ? 1 : 0;
}
