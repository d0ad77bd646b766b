/*
 * Checks the 255-step colour ramps, and the tick count and stopwatch that run on the host's clock.
 * The ramps are compared at chosen indexes, with a marker in the last entry that must survive. The
 * stopwatch test sets and advances a headless clock by hand, so its times are exact and need no
 * waiting.
 */
#include <gtest/gtest.h>

#include "bonus/engine/colourramp.h"
#include "bonus/engine/timer.h"
#include "host/host.h"

namespace {

uint32_t Rgb(int r, int g, int b) { return static_cast<uint32_t>(r << 16 | g << 8 | b); }

TEST(SelvoColourRamp, Examples) {
  struct Entry {
    int index;
    uint32_t colour;
  };
  // A colour sits at the index equal to the mean of its channels: 255 / 3 puts red at 85. Entries
  // climb to it from black, so entry 1 of red is 255 / 85 = 3, and then go on towards white.
  struct Case {
    uint32_t colour;
    std::vector<Entry> entries;
  } cases[] = {
      {Rgb(128, 128, 128), {{0, 0}, {1, Rgb(1, 1, 1)}, {128, Rgb(128, 128, 128)}, {254, Rgb(254, 254, 254)}}},
      {0, {{0, 0}, {1, 0}, {254, Rgb(254, 254, 254)}}},
      {Rgb(255, 255, 255), {{0, 0}, {1, Rgb(1, 1, 1)}, {254, Rgb(254, 254, 254)}}},
      {Rgb(255, 0, 0), {{0, 0}, {1, Rgb(3, 0, 0)}, {85, Rgb(255, 0, 0)}, {254, Rgb(255, 254, 254)}}},
  };
  for (const Case& c : cases) {
    uint32_t table[256];
    table[255] = 0xDEADBEEF;
    MakeColourRamp(c.colour, table);
    for (const Entry& e : c.entries) EXPECT_EQ(table[e.index], e.colour) << std::hex << c.colour << " @" << std::dec << e.index;
    EXPECT_EQ(table[255], 0xDEADBEEFu);  // the caller's entry stays
  }
}

TEST(SelvoColourRamp, WhiteRamp) {
  uint32_t table[256];
  MakeWhiteRamp(Rgb(255, 255, 255), table);
  for (int i = 0; i < 255; ++i) ASSERT_EQ(table[i], Rgb(255, 255, 255)) << i;
  MakeWhiteRamp(Rgb(0, 0, 255), table);
  EXPECT_EQ(table[0], Rgb(0, 0, 255));
  EXPECT_EQ(table[254], Rgb(254, 254, 255));
}

TEST(SelvoTimer, TickCountAndStopwatchOnTheHostClock) {
  host::HeadlessBackend& clock = host::Headless();
  clock.SetMilliseconds(5000);
  EXPECT_EQ(GetTickCountMs(), 5000u);
  CPerfTimer timer;
  timer.Init(false);
  EXPECT_FALSE(timer.UsesCounter());
  EXPECT_EQ(timer.GetCreatedAt(), 5000.0);
  // Stop adds to the running total, so two spans of 5 make 10.
  for (int i = 0; i < 2; ++i) {
    timer.Start();
    clock.AdvanceMilliseconds(5);
    timer.Stop();
  }
  EXPECT_EQ(timer.GetCount(), 2);
  EXPECT_EQ(timer.GetElapsed(), 10.0);
  timer.Reset();
  EXPECT_EQ(timer.GetCount(), 0);
  EXPECT_EQ(timer.GetElapsed(), 0.0);
  clock.SetMilliseconds(100000);

  CPerfTimer fine;
  fine.Init(true);
  EXPECT_TRUE(fine.UsesCounter());
  // The counter does not follow the hand-set clock, so only the order of two readings is checked.
  double a = fine.Now(), b = fine.Now();
  EXPECT_GE(b, a);
}

}  // namespace
