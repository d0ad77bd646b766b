#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "host/host.h"
#include "kivlib/platform/application.h"
#include "kivlib/platform/random.h"
#include "kivlib/platform/services.h"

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
// the value the draw's top k bits, and the raw draw after the eight shows how
// many draws the range took.
TEST(Random, RangeSequencesFromAFixedSeed) {
  struct Case {
    uint32_t limit;
    std::vector<uint32_t> values;
    uint32_t nextDraw;
  } cases[] = {
      {1, {0, 0, 0, 0, 0, 0, 0, 0}, 2017007709u},
      {3, {1, 0, 2, 0, 1, 2, 0, 1}, 148492475u},
      {7, {3, 0, 5, 0, 3, 4, 1, 6}, 632228291u},
      {52, {28, 5, 43, 0, 27, 33, 14, 18}, 148492475u},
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

// Range(4) keeps a draw's top three bits (mask 7) only when below 4, so it
// draws twice on average; Range(1) keeps the top bit and draws until it is 0.
TEST(Random, RangeRejectsTopBitsAtOrAboveTheLimit) {
  struct Case {
    uint32_t limit, shift, seed;
  } cases[] = {{4, 28, 7}, {1, 30, 11}};
  for (const Case& c : cases) {
    Random r(c.seed);
    std::vector<uint32_t> raw;
    for (int i = 0; i < 64; ++i) raw.push_back(Random::Draw());
    r.Seed(c.seed);
    size_t pos = 0;
    for (int i = 0; i < 10; ++i) {
      uint32_t expected;
      do {
        expected = raw[pos++] >> c.shift;
      } while (expected >= c.limit);
      EXPECT_EQ(r.Range(c.limit), expected) << c.limit;
    }
    EXPECT_EQ(Random::Draw(), raw[pos]) << c.limit;
  }
}

// A value kept from a draw's low bits depended only on the seed's low bits:
// every seed alike in its low 7 bits gave the same values below 64, and so
// the same shuffle. Seeds that differ only in their high bits (so the
// generator's states differ only in their high bits) must give values that
// differ, place by place, in every bit a value below the limit has.
TEST(Random, EveryBitOfARangeDependsOnTheHighBitsOfTheState) {
  constexpr uint32_t kLow = 0x5A;
  constexpr int kValues = 16;
  Random r(kLow);
  for (uint32_t limit = 2; limit <= 64; ++limit) {
    uint32_t all = 1;
    while (all < limit - 1) all = all * 2 + 1;
    r.Seed(kLow);
    uint32_t base[kValues];
    for (uint32_t& value : base) value = r.Range(limit);
    uint32_t differ = 0;
    for (uint32_t high = 1; high <= 64; ++high) {
      r.Seed(kLow | high << 7);
      for (uint32_t value : base) differ |= r.Range(limit) ^ value;
    }
    EXPECT_EQ(differ, all) << "limit " << limit;
  }
}

// The program seeds as it starts: the calendar second, then twenty seeds
// each drawn from the one before. Started in each of 10,000 consecutive
// seconds, it must deal (nearly) 10,000 different first decks.
TEST(Random, StartUpsInConsecutiveSecondsDealDistinctDecks) {
  host::HeadlessBackend& h = host::Headless();
  Application app;
  VApplication* saved = gApp;
  gApp = &app;
  std::set<std::vector<int>> decks;
  constexpr int kSeconds = 10000;
  for (int second = 0; second < kSeconds; ++second) {
    h.SetCalendarSeconds(1800000000 + second);
    ASSERT_TRUE(app.Init());
    // A deck shuffled as the games shuffle one.
    std::vector<int> deck(52);
    for (int i = 0; i < 52; ++i) deck[i] = i;
    for (int i = 51; i >= 1; --i) std::swap(deck[i], deck[RandomNumber(i + 1)]);
    decks.insert(deck);
    app.Shutdown();
  }
  gApp = saved;
  EXPECT_GE(decks.size(), 9990u);
}

TEST(Random, RangeOfZeroAssertsAndGivesZeroWithoutDrawing) {
  Random r(5);
  EXPECT_EQ(r.Range(0), 0u);
  uint32_t next = Random::Draw();
  r.Seed(5);
  EXPECT_EQ(Random::Draw(), next);
}

}  // namespace
