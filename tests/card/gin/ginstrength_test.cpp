// The computer player's strength: an expert against the beginner, over
// seeded hands of whole matches (the table's usual settings). The two win
// about as many hands, but the expert's lower knocks and safer discards win
// bigger ones: its share of the points scored is the measure. A thousand hands on every run, 20,000 in the
// gin_ai_strength row of the long label.
#include <gtest/gtest.h>

#include <cstdio>

#include "tools/gin/ginplay.h"

namespace {

struct Result {
  int hands = 0;
  int won[2] = {};
  long points[2] = {};
};

// `hands` scored hands with seat 0 at `skill0` and seat 1 at `skill1`.
Result PlayHands(int skill0, int skill1, int hands) {
  GinTable table(2026);
  GinState& state = table.State();
  GinStateRecord& r = state.m_oRecord;
  table.Game().StartMatch();
  Result result;
  long steps = 0;
  while (result.hands < hands) {
    // A hand takes a few hundred steps at most.
    if (!table.Room().TakeCue() || ++steps > 1000L * (hands + 1)) {
      ADD_FAILURE() << "the flow stopped after " << result.hands << " hands";
      return result;
    }
    // The skill is the table's: each seat's own is put in before its turn.
    state.SetGinSkillLevel(r.currentSeat == 0 ? skill0 : skill1);
    const bool wasScored = r.handScored;
    const bool handOver = !state.NeedsDeal() && state.IsHandOver();
    table.Game().NextStep();
    if (!handOver || wasScored || !r.handScored) continue;
    const int w = state.GetHandWinner();
    if (w < 0) continue;
    ++result.hands;
    ++result.won[w];
    result.points[w] += r.seats[w].handScore;
  }
  std::printf("skill %d against skill %d: %d and %d of %d hands won, %ld and %ld points\n", skill0, skill1,
              result.won[0], result.won[1], hands, result.points[0], result.points[1]);
  return result;
}

// The expert's share of the points over `hands` hands, the expert in the
// first seat (the seats alone make no difference: both at one skill, each
// scores half the points).
double ExpertShare(int hands) {
  const Result r = PlayHands(3, 1, hands);
  const double share = static_cast<double>(r.points[0]) / static_cast<double>(r.points[0] + r.points[1]);
  std::printf("the expert scored %.1f%% of the points\n", 100 * share);
  return share;
}

}  // namespace

// Measured: 16,166 of 26,870 points (0.602). Over 20,000 hands two
// beginners split the points 0.508 to 0.492 and two experts 0.495 to 0.505;
// the middle level scores 0.585 against the beginner. The floor sits well
// above the even share and below the expert's.
TEST(GinAIStrength, AnExpertOutscoresTheBeginner) { EXPECT_GE(ExpertShare(1000), 0.55); }

// Measured: 306,778 of 528,868 points (0.580).
TEST(GinAIStrength, DISABLED_AnExpertOutscoresTheBeginnerLong) { EXPECT_GE(ExpertShare(20000), 0.56); }

// Like against like, the middle level and the expert, for the figures above.
TEST(GinAIStrength, DISABLED_Measure) {
  PlayHands(1, 1, 20000);
  PlayHands(3, 3, 20000);
  PlayHands(2, 1, 20000);
  ExpertShare(20000);
}
