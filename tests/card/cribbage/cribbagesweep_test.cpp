// Every four-card hand with every starter, counted by the rules and by a
// small counter of our own that works another way; both must agree, and the
// frequency of each score must be the published one. The whole sweep (13
// million counts) runs under the long label; the ordinary run takes a sample.
#include <array>
#include <cstdlib>

#include "tests/card/cribbage/cribbagetesting.h"

using namespace cribtest;

namespace {

// Another way to count: fifteens over subsets; pairs as 2 for every pair of
// equal ranks; runs as each stretch of three or more ranks in a row times the
// ways to pick one card of each rank; flush and nobs from the suits.
int IndependentCount(const CardCode* hand, CardCode starter) {
  CardCode c[5] = {hand[0], hand[1], hand[2], hand[3], starter};
  int points = 0;
  for (int mask = 1; mask < 32; ++mask) {
    int sum = 0;
    int n = 0;
    for (int i = 0; i < 5; ++i)
      if (mask >> i & 1) {
        sum += GetRank(c[i]) > 10 ? 10 : GetRank(c[i]);
        ++n;
      }
    if (n >= 2 && sum == 15) points += 2;
  }
  int ofRank[15] = {};
  for (CardCode card : c) ++ofRank[GetRank(card)];
  for (int r = 1; r <= 13; ++r) points += ofRank[r] * (ofRank[r] - 1);  // 2 per pair
  for (int r = 1; r <= 13;) {
    int len = 0;
    int ways = 1;
    while (r + len <= 13 && ofRank[r + len]) ways *= ofRank[r + len++];
    if (len >= 3) points += len * ways;
    r += len ? len : 1;
  }
  int suit = GetSuit(hand[0]);
  if (GetSuit(hand[1]) == suit && GetSuit(hand[2]) == suit && GetSuit(hand[3]) == suit)
    points += GetSuit(starter) == suit ? 5 : 4;
  for (int i = 0; i < 4; ++i)
    if (GetRank(hand[i]) == JACK && GetSuit(hand[i]) == GetSuit(starter)) points += 1;
  return points;
}

// Counts every hand whose index is a multiple of the stride; the frequency of
// each score.
std::array<long, 30> Sweep(CribbageState& state, long stride) {
  std::array<long, 30> freq{};
  CardCode deck[52];
  for (int i = 0; i < 52; ++i) deck[i] = MakeCard(i % 13 + 1, i / 13 + 1);
  long index = 0;
  for (int a = 0; a < 52; ++a)
    for (int b = a + 1; b < 52; ++b)
      for (int c = b + 1; c < 52; ++c)
        for (int d = c + 1; d < 52; ++d, ++index) {
          if (index % stride != 0) continue;
          CardCode cards[5] = {deck[a], deck[b], deck[c], deck[d], 0};
          for (int s = 0; s < 52; ++s) {
            if (s == a || s == b || s == c || s == d) continue;
            cards[4] = deck[s];
            int rules = state.CountHand(-1, cards, false);
            int ours = IndependentCount(cards, deck[s]);
            if (rules != ours) {
              ADD_FAILURE() << "hand " << index << " starter " << s << ": " << rules << " against " << ours;
              return freq;
            }
            ++freq[rules];
          }
        }
  return freq;
}

TEST_F(CribbageStateTest, ASampleOfHandsCountsAsAnotherCounterDoes) {
  std::array<long, 30> freq = Sweep(state, 97);
  long total = 0;
  for (long f : freq) total += f;
  EXPECT_EQ(total, (270725 / 97 + 1) * 48);
  EXPECT_EQ(freq[19], 0);
}

TEST_F(CribbageStateTest, EveryHandCountsAsThePublishedTableSays) {
  if (!std::getenv("CRIBBAGE_FULL_SWEEP")) GTEST_SKIP() << "the whole sweep runs under the long label";
  std::array<long, 30> freq = Sweep(state, 1);
  // The frequency of each score over all 12,994,800 hands and starters.
  const std::array<long, 30> published = {
      1009008, 99792, 2813796, 505008, 2855676, 697508, 1800268, 751324, 1137236, 361224,
      388740,  51680, 317340,  19656,  90100,   9168,   58248,   11196,  2708,    0,
      8068,    2496,  444,     356,    3680,    0,      0,       0,      76,      4};
  EXPECT_EQ(freq, published);
}

}  // namespace
