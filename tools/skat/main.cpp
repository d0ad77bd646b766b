// pellor-skat: plays seeded games of Skat through the game flow's DoTurn at
// game speed 0, every seat bidding, taking up the skat and declaring as the
// computer player decides and playing every card through its DecideCard
// (--log adds the flow's own lines: bids, contracts, cards), and writes each
// hand: the deal, the auction, the skat laid away, the contract, every
// trick, the result and the scores. It checks after
// every step what must always hold (see SkatRandomTable) and ends with the
// number of games and hands and a hash of the games' final states.
//
//   pellor-skat [--seed S] [--games K] [--ramsch 0|1|2] [--skill 1|2|3] [--announce] [--log] [--quiet]
//               [--skat-last-trick 0|1] [--durchmarsch 0|1] [--kontra] [--finish-early] [--schenken]
//               [--points 500|1000]
//
// --ramsch: what a hand all pass is (0 dealt again, 1 Ramsch, 2
// Schieberamsch); --skill: the computer player's level (default 3);
// --announce: always-announcements in every game; --log: each decision
// with the rule that made it; --quiet writes only the summary. The table's
// options not given are drawn for every game: --skat-last-trick and
// --durchmarsch set theirs either way, --kontra, --finish-early and
// --schenken turn theirs on, --points plays to 500 or 1000 points instead
// of six hands. It ends with status 1
// when a rule reported an assertion or an invariant broke.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>

#include "tools/common/recordhash.h"
#include "tools/common/toolargs.h"
#include "tools/skat/skatsim.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: pellor-skat [--seed S] [--games K] [--ramsch 0|1|2] [--skill 1|2|3] [--announce] [--log]\n"
               "                   [--quiet] [--skat-last-trick 0|1] [--durchmarsch 0|1] [--kontra]\n"
               "                   [--finish-early] [--schenken] [--points 500|1000]\n"
               "  Plays K games (default 1) from the seed S (default 1), the computer player bidding and\n"
               "  declaring and playing at skill 1, 2 or 3 (default 3), and writes them;\n"
               "  --ramsch says what a hand all pass becomes (0 dealt again, the default, 1 Ramsch,\n"
               "  2 Schieberamsch); --announce turns always-announcements on; --log writes each\n"
               "  decision with its rule; --quiet writes only the summary. Options not given are drawn\n"
               "  for each game: --skat-last-trick and --durchmarsch set theirs, --kontra, --finish-early\n"
               "  and --schenken turn theirs on, --points plays to that score instead of six hands.\n");
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long seed = 1, games = 1, ramsch = SKATR_NONE, skill = SKILL_EXPERT;
  bool quiet = false, announce = false, log = false;
  SkatTableOptions options;
  unsigned long flag = 0;
  for (int i = 1; i < argc; ++i) {
    const bool value = i + 1 < argc;
    if (std::strcmp(argv[i], "--seed") == 0 && value && ReadToolNumber(argv[i + 1], 0xFFFFFFFFul, seed)) {
      ++i;
    } else if (std::strcmp(argv[i], "--games") == 0 && value && ReadToolNumber(argv[i + 1], 100000000ul, games) &&
               games >= 1) {
      ++i;
    } else if (std::strcmp(argv[i], "--ramsch") == 0 && value &&
               ReadToolNumber(argv[i + 1], SKATR_SCHIEBERAMSCH, ramsch)) {
      ++i;
    } else if (std::strcmp(argv[i], "--skill") == 0 && value && ReadToolNumber(argv[i + 1], SKILL_EXPERT, skill) &&
               skill >= SKILL_POOR) {
      ++i;
    } else if (std::strcmp(argv[i], "--skat-last-trick") == 0 && value && ReadToolNumber(argv[i + 1], 1, flag)) {
      options.skatToLastTrick = static_cast<int>(flag);
      ++i;
    } else if (std::strcmp(argv[i], "--durchmarsch") == 0 && value && ReadToolNumber(argv[i + 1], 1, flag)) {
      options.durchmarsch = static_cast<int>(flag);
      ++i;
    } else if (std::strcmp(argv[i], "--points") == 0 && value && ReadToolNumber(argv[i + 1], 1000, flag) &&
               (flag == 500 || flag == 1000)) {
      options.points = static_cast<int>(flag);
      ++i;
    } else if (std::strcmp(argv[i], "--kontra") == 0) {
      options.kontra = 1;
    } else if (std::strcmp(argv[i], "--finish-early") == 0) {
      options.finishEarly = 1;
    } else if (std::strcmp(argv[i], "--schenken") == 0) {
      options.schenken = 1;
    } else if (std::strcmp(argv[i], "--announce") == 0) {
      announce = true;
    } else if (std::strcmp(argv[i], "--log") == 0) {
      log = true;
    } else if (std::strcmp(argv[i], "--quiet") == 0) {
      quiet = true;
    } else {
      Usage();
      return 2;
    }
  }

  SkatRandomTable table(static_cast<uint32_t>(seed));
  table.SetFlow(true);
  table.SetDrainLog(true);
  table.SetRamschVersion(static_cast<int>(ramsch));
  table.SetSkill(static_cast<int>(skill));
  table.SetAlwaysAnnouncements(announce);
  table.SetOptions(options);
  table.SetLog(log);
  uint64_t hash = kRecordHashStart;
  std::ostringstream game;
  if (!quiet) table.SetOutput(&game);
  for (unsigned long g = 0; g < games; ++g) {
    table.PlayGame();
    hash = RecordHashMix(hash, table.StateHash());
    if (!quiet) {
      std::cout << game.str();
      game.str("");
    }
  }
  const SkatPlayTally& t = table.Tally();
  std::printf("%d games, %d hands (%d passed out, %d Ramsch with %d losers, %d Ramsch Grand, %d Durchmarsch), "
              "%d resigned, %d claims, %d Kontra or Re, declarer won %d; %d faults; state %016llx\n",
              t.games, t.hands, t.passedOut, t.ramsch, t.ramschLosers, t.ramschGrand, t.durchmarsch, t.resigned,
              t.claims, t.kontras,
              t.declarerWon, t.faults, static_cast<unsigned long long>(hash));
  std::printf("contracts: %d Null, %d Clubs, %d Spades, %d Hearts, %d Diamonds, %d Grand; %d hand games, "
              "%d announcements, %d conceded\n",
              t.contracts[SKATCT_NULL], t.contracts[SKATCT_CLUBS], t.contracts[SKATCT_SPADES], t.contracts[SKATCT_HEARTS],
              t.contracts[SKATCT_DIAMONDS], t.contracts[SKATCT_GRAND], t.handGames, t.announcements, t.resigned);
  static const char* const kKinds[] = {"", "Null", "Clubs", "Spades", "Hearts", "Diamonds", "Grand", "Ramsch"};
  for (int c = SKATCT_NULL; c <= SKATCT_RAMSCH; ++c)
    for (int k = SKILL_POOR; k <= SKILL_EXPERT; ++k)
      if (t.playedHands[c][k] || t.fallThroughs[c][k])
        std::printf("%s, skill %d: %d hands played, declarer won %d, %d rule lists fell through\n", kKinds[c], k,
                    t.playedHands[c][k], t.playedWins[c][k], t.fallThroughs[c][k]);
  if (t.faults) std::cerr << "pellor-skat: broken invariants:\n" << t.firstFaults;
  if (t.asserts) std::cerr << "pellor-skat: " << t.asserts << " assertions were reported:\n" << t.firstAsserts;
  return t.faults || t.asserts ? 1 : 0;
}
