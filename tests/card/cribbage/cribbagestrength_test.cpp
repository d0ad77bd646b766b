// The computer player's strength: the computer against a seat that lays away
// two cards at random and plays a random legal card (the simulator's
// scripted person), over seeded games to 121, the computer's share of the
// games and its average lead at their end. A few hundred games on every run,
// 3,000 in the cribbage_ai_strength row of the long label.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "tools/cribbage/cribbagesim.h"

namespace {

struct Result {
  double share = 0;  // of the games the computer won
  double lead = 0;   // the computer's final score less the other seat's, on average
};

Result Play(int skill, int games, bool twoPeople = false) {
  // The final scores are read from the told games' last lines.
  CribbageSim sim({.seed = 2026, .games = games, .skill = skill, .verbose = true, .twoPeople = twoPeople});
  EXPECT_TRUE(sim.Run()) << sim.Failure();
  std::istringstream lines(sim.Output());
  std::string line;
  long lead = 0;
  int told = 0;
  while (std::getline(lines, line)) {
    int number = 0, winner = 0, loser = 0;
    char seat[8] = {};
    if (std::sscanf(line.c_str(), "Game %d: %7s wins %d to %d", &number, seat, &winner, &loser) != 4) continue;
    lead += std::string(seat) == "North" ? winner - loser : loser - winner;
    ++told;
  }
  EXPECT_EQ(told, games);
  Result result;
  result.share = static_cast<double>(sim.GamesWon(1)) / games;
  result.lead = static_cast<double>(lead) / games;
  std::printf("North %s won %d of %d games (%.1f%%), average lead %.1f\n",
              twoPeople ? "playing at random" : ("at skill " + std::to_string(skill)).c_str(), sim.GamesWon(1),
              games, 100 * result.share, result.lead);
  return result;
}

// The expert's games against random play: nearly all won, and by much.
void ExpectExpertWins(int games, double share, double lead) {
  const Result r = Play(3, games);
  EXPECT_GE(r.share, share);
  EXPECT_GE(r.lead, lead);
}

}  // namespace

// Measured: 296 of 300 games (0.987), an average lead of 42.9. Over 3,000
// games two random seats share the games evenly (0.496, a lead of 0.0) and
// the computer wins 0.974 at the beginner's level (lead 36.9), 0.985 at the
// middle one (41.6). Its discards alone win most games: an expert that
// played a random legal card still won 288 of 300 on earlier deals (lead
// 32.7), which the floors refuse.
TEST(CribbageAIStrength, AnExpertBeatsRandomPlay) { ExpectExpertWins(300, 0.97, 37); }

// Measured: 2,957 of 3,000 (0.986), an average lead of 42.0; with a random
// legal card in play 0.957 and 33.4 on earlier deals.
TEST(CribbageAIStrength, DISABLED_AnExpertBeatsRandomPlayLong) { ExpectExpertWins(3000, 0.98, 38); }

// Two random seats, then the computer at each level, for the figures above.
TEST(CribbageAIStrength, DISABLED_Measure) {
  Play(1, 3000, true);
  for (int skill : {1, 2, 3}) Play(skill, 3000);
}
