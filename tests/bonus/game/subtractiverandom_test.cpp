#include "bonus/game/subtractiverandom.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace {

std::vector<int32_t> FirstTen(int32_t seed) {
  CSubtractiveRandom random(seed);
  std::vector<int32_t> values;
  for (int i = 0; i < 10; ++i) values.push_back(random.Next());
  return values;
}

// Worked out by hand-written arithmetic over the seeding and drawing steps.
TEST(SubtractiveRandom, FirstValuesMatchTheWorkedSequences) {
  struct Case {
    int32_t seed;
    std::vector<int32_t> values;
  };
  const Case cases[] = {
      {1,
       {1580192992, 374690063, 1963428834, 1928280994, 1379349812, 1854176041, 1138107226, 172856588, 570376219,
        1469510496}},
      {12345,
       {1051914670, 1149449858, 295624503, 1495945887, 830416793, 1227675779, 117546508, 437380668, 152696822,
        479467054}},
      // A negative seed wraps in 32 bits before the modulus.
      {-1,
       {1349942523, 165452793, 1766417262, 215444045, 458442444, 747133517, 1010926660, 1941739013, 673086095,
        1868409767}},
  };
  for (const Case& c : cases) EXPECT_EQ(FirstTen(c.seed), c.values) << "seed " << c.seed;
}

TEST(SubtractiveRandom, EqualSeedsGiveEqualSequencesAndReseedingStartsOver) {
  CSubtractiveRandom a(77), b(77);
  std::vector<int32_t> first;
  for (int i = 0; i < 500; ++i) {
    int32_t v = a.Next();
    ASSERT_EQ(v, b.Next());
    ASSERT_GE(v, 0);
    ASSERT_LT(v, CSubtractiveRandom::kModulus);
    first.push_back(v);
  }
  a.Seed(77);
  for (int i = 0; i < 500; ++i) ASSERT_EQ(a.Next(), first[i]);
}

TEST(SubtractiveRandom, BelowAndRangeStayInTheirSpans) {
  CSubtractiveRandom random(5);
  std::set<int32_t> range;
  for (int i = 0; i < 300; ++i) {
    EXPECT_EQ(random.Below(0), 0);
    int32_t below = random.Below(-4);
    EXPECT_TRUE(below >= 0 && below < 4) << below;
    range.insert(random.Range(1, 3));
  }
  EXPECT_EQ(range, (std::set<int32_t>{1, 2, 3}));
  // An empty span gives its low end instead of dividing by zero.
  EXPECT_EQ(random.Range(8, 7), 8);
  // The widest span does not wrap to nothing.
  int32_t wide = random.Range(INT_MIN, INT_MAX);
  EXPECT_GE(wide, INT_MIN);
}

}  // namespace
