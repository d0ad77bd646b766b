// How much better the expert plays than the poor computer player: one
// expert seat against two poor ones over seeded games of six hands (Ramsch
// on, the table's other options drawn for each game), each seat's average
// game score compared: a couple of hundred games on every run, 2,000 in
// the skat_ai_strength row of the long label.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "host/host.h"
#include "tools/skat/skatsim.h"

namespace {

// The expert seat's lead in average game score over the better poor seat.
double ExpertLead(int games) {
  // The table counts the assertions in the log: not those of tests before.
  host::Headless().ClearRecords();
  SkatRandomTable table(2026);
  table.SetRamschVersion(SKATR_RAMSCH);
  table.SetSkill(SKILL_POOR);
  table.SetSeatSkill(0, SKILL_EXPERT);
  table.SetDrainLog(true);
  double total[SKAT_NUM_PLAYERS] = {};
  for (int g = 0; g < games; ++g) {
    table.PlayGame();
    for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) total[p] += table.State().GetScore(p);
  }
  const SkatPlayTally& t = table.Tally();
  EXPECT_EQ(t.faults, 0) << t.firstFaults;
  EXPECT_EQ(t.asserts, 0) << t.firstAsserts;
  double average[SKAT_NUM_PLAYERS];
  for (int p = 0; p < SKAT_NUM_PLAYERS; ++p) average[p] = total[p] / games;
  std::printf("average game score: expert %.1f, poor %.1f and %.1f\n", average[0], average[1], average[2]);
  return average[0] - std::max(average[1], average[2]);
}

// Measured on this seed: expert 18.6, poor -69.8 and -66.8, a lead of 85.4;
// with the expert seat playing poorly too it trailed by 12.7 on earlier
// deals.
TEST(SkatAIStrength, OneExpertAgainstTwoPoorSeats) { EXPECT_GT(ExpertLead(200), 60); }

// Measured on this seed: expert 16.1, poor -58.6 and -61.2, a lead of 74.7
// over the better poor seat; the check leaves under 5 points of room for
// small changes of play that move the games.
TEST(SkatAIStrength, DISABLED_OneExpertAgainstTwoPoorSeatsLong) { EXPECT_GT(ExpertLead(2000), 70); }

}  // namespace
