#include <gtest/gtest.h>

#include <vector>

#include "host/host.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/random.h"

namespace {

TEST(Timer, TicksAreSixtiethsOfASecondInUnsigned32Bits) {
  struct Case {
    uint32_t ms, ticks;
  } cases[] = {
      {0, 0}, {1000, 60}, {1001, 60}, {1017, 61}, {50, 3},
      // ms × 3 wraps at 2^32: the tick count falls back to a small value.
      {1431655765u, 85899345u}, {1431655766u, 0u}, {0xFFFFFFFFu, 85899345u},
  };
  for (const Case& c : cases) EXPECT_EQ(Timer::TicksFromMilliseconds(c.ms), c.ticks) << c.ms;
}

TEST(Timer, ReadsTheHostClock) {
  host::Headless().SetMilliseconds(2000);
  Timer timer;
  EXPECT_EQ(timer.GetMilliseconds(), 2000u);
  EXPECT_EQ(timer.GetTicks(), 120u);
}

TEST(Random, FirstValuesForFixedSeeds) {
  struct Case {
    uint32_t seed;
    std::vector<uint32_t> first;
  } cases[] = {
      {0, {1990395451u, 1950343301u, 404384196u, 1972190027u}},
      {1, {2078917053u, 143302914u, 1027100827u, 1953210302u, 755253631u}},
      {12345, {1720401481u, 2096901210u, 1997223871u, 1743202534u, 376205223u}},
  };
  for (const Case& c : cases) {
    Random r(c.seed);
    for (uint32_t expected : c.first) EXPECT_EQ(Random::Draw(), expected) << c.seed;
  }
}

// Pinned values: the mask must be the smallest 2^k - 1 not below the limit,
// and the raw draw after the eight shows how many draws the range took.
TEST(Random, RangeSequencesFromAFixedSeed) {
  struct Case {
    uint32_t limit;
    std::vector<uint32_t> values;
    uint32_t nextDraw;
  } cases[] = {
      {1, {0, 0, 0, 0, 0, 0, 0, 0}, 947722154u},
      {3, {0, 1, 2, 0, 2, 0, 1, 0}, 1915501215u},
      {7, {4, 1, 2, 4, 3, 6, 3, 3}, 889314688u},
      {52, {4, 7, 41, 10, 36, 35, 14, 3}, 148492475u},
  };
  for (const Case& c : cases) {
    Random r(2026);
    for (uint32_t expected : c.values) EXPECT_EQ(r.Range(c.limit), expected) << c.limit;
    EXPECT_EQ(Random::Draw(), c.nextDraw) << c.limit;
  }
}

TEST(Random, RangeStaysBelowTheLimitAndIsReproducible) {
  Random r(99);
  std::vector<uint32_t> a;
  for (int i = 0; i < 200; ++i) a.push_back(r.Range(6));
  r.Seed(99);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(r.Range(6), a[i]);
  for (uint32_t v : a) EXPECT_LT(v, 6u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(r.Range(1), 0u);
}

TEST(Random, RangeOfFourRejectsMaskedValuesAboveThree) {
  // Same seed: Range(4) keeps a draw's low three bits only when below 4.
  Random r(7);
  std::vector<uint32_t> raw;
  for (int i = 0; i < 64; ++i) raw.push_back(Random::Draw());
  r.Seed(7);
  size_t pos = 0;
  for (int i = 0; i < 10; ++i) {
    uint32_t expected;
    do {
      expected = raw[pos++] & 7;
    } while (expected >= 4);
    EXPECT_EQ(r.Range(4), expected);
  }
}

TEST(Random, RangeOfZeroAssertsAndGivesZeroWithoutDrawing) {
  Random r(5);
  EXPECT_EQ(r.Range(0), 0u);
  uint32_t next = Random::Draw();
  r.Seed(5);
  EXPECT_EQ(Random::Draw(), next);
}

}  // namespace
