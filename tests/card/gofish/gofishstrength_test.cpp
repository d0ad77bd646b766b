// The computer player's strength: one expert seat against three beginners
// (whose memory of the asks fades within four turns and who never ask for a
// rank by their own earlier asks), over seeded games at one table, South's
// share of the books and of the games it wins alone. Go Fish is mostly the
// draw's luck, so the margin shows over a few hundred games: 300 on every
// run, 3,000 in the gofish_ai_strength row of the long label.
#include <gtest/gtest.h>

#include <cstdio>

#include "tools/gofish/gofishheadless.h"

namespace {

struct Result {
  double bookShare = 0;  // South's share of all books
  double winShare = 0;   // the share of games South wins alone
};

Result SouthShares(int southSkill, int games) {
  GoFishHeadless table(2026, 1);
  GoFishState& state = table.state;
  long books = 0, southBooks = 0;
  int wins = 0;
  for (int g = 0; g < games && !::testing::Test::HasFailure(); ++g) {
    table.game.NewGame();
    long steps = 0;
    while (state.GetGoFishGameStage() != GOFISH_GS_STANDINGS) {
      // The skill is the table's: each seat's own is put in before its turn.
      table.hooks.settings.skill = state.GetCurrentPlayer() == 0 ? southSkill : 1;
      if (!table.Step() || ++steps > 100000) {
        ADD_FAILURE() << "game " << g + 1 << " stopped";
        break;
      }
    }
    for (int p = 0; p < GOFISH_NUM_PLAYERS; ++p) books += state.GetBookCount(p);
    southBooks += state.GetBookCount(0);
    wins += !state.IsTie() && state.GetWinner(true) == 0;
  }
  Result result;
  result.bookShare = books ? static_cast<double>(southBooks) / books : 0;
  result.winShare = static_cast<double>(wins) / games;
  std::printf("South at skill %d: %.1f%% of the books, won %d of %d games alone (%.1f%%)\n", southSkill,
              100 * result.bookShare, wins, games, 100 * result.winShare);
  return result;
}

}  // namespace

// Measured: 0.343 of the books, 132 of 300 games won alone (0.440). Over
// 3,000 games South takes 0.248 of the books and wins 0.190 alone as a
// beginner, 0.303 and 0.329 at the middle level, 0.333 and 0.402 as an
// expert. The floors sit between the beginner's figures and the expert's.
TEST(GoFishAIStrength, AnExpertBeatsThreeBeginners) {
  const Result r = SouthShares(3, 300);
  EXPECT_GE(r.bookShare, 0.30);
  EXPECT_GE(r.winShare, 0.30);
}

// Measured: 0.333 of the books, 1,205 of 3,000 games won alone (0.402).
TEST(GoFishAIStrength, DISABLED_AnExpertBeatsThreeBeginnersLong) {
  const Result r = SouthShares(3, 3000);
  EXPECT_GE(r.bookShare, 0.31);
  EXPECT_GE(r.winShare, 0.33);
}

// South at each level in turn, for the figures above.
TEST(GoFishAIStrength, DISABLED_Measure) {
  for (int skill : {1, 2, 3}) SouthShares(skill, 3000);
}
