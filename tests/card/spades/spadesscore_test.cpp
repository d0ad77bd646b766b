// The scoring of a hand for one side: contracts made, exceeded and set, nil
// and double nil, bags and their one penalty a hand, and the six lines.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "Card/spades/spadesstate.h"
#include "tools/spades/spadesrandomplay.h"

namespace {

// Feeds finished hands to ScoreHand and checks what it leaves behind: the values and their texts,
// the bags, the score and the returned flag. Each row sets bids, blind flags, score and bags for
// one side, and the tricks taken are written as trick records, which must be in place before the
// scoring call. A separate test calls ScoreContract directly to check its wording and its running
// totals.
constexpr int32_t NO = SPADES_NO_VALUE;

struct ScoreCase {
  const char* name;
  int bidA, bidB;  // seat 0 and its partner, seat 2
  bool blindA, blindB;
  int tricksA, tricksB;
  int bagsBefore, scoreBefore;
  // Slot 0 is the score before, slot 1 the contract and slot 5 the new score. The slots between
  // fill from the front, so a nil stands in slot 2 when no overtricks are listed. For 9 bags and 3
  // more: 0 + 30 + 3 - 100 = -67.
  int32_t values[6];  // the side's six line values afterwards
  // Ten bags come off for each penalty: 9 + 11 = 20 leaves 0, while the total still grows by 11. A
  // set nil's trick is a bag without a point, so 50 - 100 stays -50.
  int bagsAfter, totalBagsAdded;
  // In these rows wentDown is true exactly when the score fell. A made contract with a penalty
  // counts (0 to -67); a set 10 balanced by a nil does not (80 to 80).
  bool penalty, wentDown;
};

const ScoreCase kCases[] = {
    {"contract 7, 9 taken", 4, 3, false, false, 5, 4, 0, 0, {0, 70, 2, NO, NO, 72}, 2, 2, false, false},
    {"contract 7, 6 taken", 4, 3, false, false, 3, 3, 0, 100, {100, -70, NO, NO, NO, 30}, 0, 0, false, true},
    {"contract made exactly", 3, 3, false, false, 2, 4, 0, 0, {0, 60, NO, NO, NO, 60}, 0, 0, false, false},
    {"nil set beside a made 5", 0, 5, false, false, 1, 5, 0, 0, {0, 50, -100, NO, NO, -50}, 1, 1, false, true},
    {"both nil made", 0, 0, false, false, 0, 0, 0, 0, {0, 100, 100, NO, NO, 200}, 0, 0, false, false},
    {"double nil made", 0, 4, true, false, 0, 4, 0, 0, {0, 40, 200, NO, NO, 240}, 0, 0, false, false},
    {"double nil set with 2", 0, 3, true, false, 2, 3, 0, 0, {0, 30, -200, NO, NO, -170}, 2, 2, false, true},
    {"9 bags and 3 more", 2, 1, false, false, 4, 2, 9, 0, {0, 30, 3, -100, NO, -67}, 2, 3, true, true},
    {"9 bags and 11 more", 1, 1, false, false, 7, 6, 9, 0, {0, 20, 11, -200, NO, -169}, 0, 11, true, true},
    {"a bid above 13", 7, 7, false, false, 7, 6, 0, 0, {0, -140, NO, NO, NO, -140}, 0, 0, false, true},
    {"nil made beside a set 10", 0, 10, false, false, 0, 9, 0, 80, {80, -100, 100, NO, NO, 80}, 0, 0, false, false},
};

void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.name; }

class SpadesScoring : public testing::TestWithParam<ScoreCase> {};

// Records in which the seats take the given tricks (the leader takes each).
void GiveTricks(SpadesStateData& r, const int (&taken)[SPADES_NUM_PLAYERS]) {
  // Runs on across the seats, so {5, 0, 4, 4} gives records 0-4 to seat 0, 5-8 to seat 2 and 9-12
  // to seat 3.
  int t = 0;
  for (int seat = 0; seat < SPADES_NUM_PLAYERS; ++seat)
    for (int i = 0; i < taken[seat]; ++i, ++t) {
      r.tricks[t].leader = seat;
      for (int s = 0; s < SPADES_NUM_PLAYERS; ++s) r.tricks[t].cards[s] = MakeCard(s == seat ? ACEHIGH : TWO, CLUBS);
    }
}

TEST_P(SpadesScoring, ScoresTheSide) {
  const ScoreCase& c = GetParam();
  TableSpadesHooks hooks;
  Random random(1);
  SpadesState state(hooks, random);
  state.NewGame();
  SpadesStateData& r = state.live;
  r.trickNumber = SPADES_HAND_OVER;
  r.seats[0].bid = static_cast<int8_t>(c.bidA);
  r.seats[2].bid = static_cast<int8_t>(c.bidB);
  r.seats[0].blind = c.blindA;
  r.seats[2].blind = c.blindB;
  GiveTricks(r, {c.tricksA, 0, c.tricksB, SPADES_NUM_TRICKS - c.tricksA - c.tricksB});
  state.SetScore(0, c.scoreBefore, c.bagsBefore);
  // Starting from 40 shows that the total is added to and that a penalty takes nothing off it.
  state.SetTotalBags(0, 40);

  const bool wentDown = state.ScoreHand(0, 2, r.scoreLines[0], r.scoreValues[0]);
  for (int i = 0; i < SPADES_SCORE_LINES; ++i) {
    EXPECT_EQ(r.scoreValues[0][i], c.values[i]) << "line " << i;
    EXPECT_EQ(r.scoreLines[0][i][0] != '\0', c.values[i] != NO) << "line " << i;
  }
  int bags = -1;
  // Asked through seat 2 although the score was set through seat 0, because partners share one
  // score.
  EXPECT_EQ(state.GetScore(2, &bags), c.values[5]);
  EXPECT_EQ(bags, c.bagsAfter);
  EXPECT_EQ(state.GetTotalBags(0), 40 + c.totalBagsAdded);
  // A flag, not a count: it is 1 even when two penalties cost 200.
  EXPECT_EQ(r.bagPenalty[0], c.penalty ? 1 : 0);
  EXPECT_EQ(wentDown, c.wentDown);
  EXPECT_EQ(state.GetScore(1), 0) << "the other side is untouched";
}

INSTANTIATE_TEST_SUITE_P(Hands, SpadesScoring, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ScoreCase>& info) {
                           std::string name;
                           // GoogleTest allows no spaces or commas in these names, and they must
                           // stay unique once stripped: "contract 7, 9 taken" becomes
                           // contract79taken.
                           for (const char* p = info.param.name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

TEST(SpadesScoreLines, FillTheFormatsWithTheNumbers) {
  TableSpadesHooks hooks;
  Random random(1);
  SpadesState state(hooks, random);
  char line1[SPADES_SCORE_LINE_SIZE], line2[SPADES_SCORE_LINE_SIZE];
  int32_t value1 = 0, value2 = 0;
  int score = 0, bags = 0;
  EXPECT_EQ(state.ScoreContract(4, 5, line1, line2, &value1, &value2, score, bags), 2);
  EXPECT_STREQ(line1, "bid 4 made");
  EXPECT_STREQ(line2, "1 trick over");
  EXPECT_EQ(state.ScoreContract(4, 7, line1, line2, nullptr, nullptr, score, bags), 2);
  EXPECT_STREQ(line2, "3 tricks over");
  // A set contract yields one line, and null may be passed for texts and values alike.
  EXPECT_EQ(state.ScoreContract(4, 2, nullptr, nullptr, nullptr, nullptr, score, bags), 1);
  // Score and bags accumulate over the three calls: 1 + 3 + 0 bags.
  EXPECT_EQ(score, 41 + 43 - 40);
  EXPECT_EQ(bags, 4);
}

}  // namespace
