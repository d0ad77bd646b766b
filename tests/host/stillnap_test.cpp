#include "host/stillnap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using host::StillNap;

// Runs a loop as the frame loops do for the given ticks: each wake runs the
// frame of every tick slept over; a frame draws `area` on every tick that
// `changes` says. The ticks the loop woke at.
template <class Changes>
std::vector<int> Wakes(StillNap& nap, int ticks, Changes changes, uint32_t area) {
  std::vector<int> wakes;
  int tick = 0;
  while (tick < ticks) {
    const int sleep = nap.FramesToSleep();
    for (int i = 0; i < sleep; ++i) {
      ++tick;
      const bool drew = changes(tick);
      nap.Frame(drew, false, drew ? area : 0);
    }
    wakes.push_back(tick);
  }
  return wakes;
}

bool Contains(const std::vector<int>& wakes, int tick) {
  for (int wake : wakes)
    if (wake == tick) return true;
  return false;
}

// A blink every `beat` ticks: every blink is drawn in a frame of its own
// tick, and once the beat is known the loop naps straight after each blink
// when the loop tells how much it drew (the card games), and wakes every
// tick for a while after each blink when it does not (Selvo).
struct BeatCase {
  int beat;
  uint32_t area;
  size_t fewestWakes, mostWakes;
};

class StillNapBeat : public ::testing::TestWithParam<BeatCase> {};

TEST_P(StillNapBeat, EachBlinkIsDrawnOnItsTickAndTheLoopNapsBetween) {
  const BeatCase c = GetParam();
  StillNap nap;
  nap.Frame(true, true);
  const auto blinks = [&c](int tick) { return tick % c.beat == 0; };
  const std::vector<int> wakes = Wakes(nap, 600, blinks, c.area);
  for (int tick = 3 * c.beat; tick <= 600 - c.beat; tick += c.beat) EXPECT_TRUE(Contains(wakes, tick)) << tick;
  EXPECT_GE(wakes.size(), c.fewestWakes);
  EXPECT_LE(wakes.size(), c.mostWakes);
}

// Ten seconds of ticks: a blink every 30 ticks costs 11 wakes a second with
// the area known (a wake on each blink and naps of six ticks between), 20
// without (six ticks one by one after each blink); a blink every 20 ticks 13
// and 27.
INSTANTIATE_TEST_SUITE_P(Beats, StillNapBeat,
                         ::testing::Values(BeatCase{30, 120, 100, 115}, BeatCase{30, 0, 195, 205},
                                           BeatCase{20, 640, 120, 130}, BeatCase{20, 0, 260, 270}));

TEST(StillNap, AfterAChangeOffTheBeatOrOfAnotherSizeEveryTickRunsAgain) {
  struct Case {
    const char* what;
    int at;
    uint32_t area;
  };
  for (const Case& c : {Case{"on the beat, the same size", 30, 50}, Case{"off the beat", 27, 50},
                        Case{"on the beat, another size", 30, 90}}) {
    StillNap nap;
    nap.Frame(true, true);
    // Two blinks 30 ticks apart set the beat.
    for (int tick = 1; tick <= 60; ++tick) nap.Frame(tick % 30 == 0, false, tick % 30 == 0 ? 50 : 0);
    for (int tick = 1; tick < c.at; ++tick) nap.Frame(false);
    nap.Frame(true, false, c.area);
    const bool blink = c.at == 30 && c.area == 50;
    EXPECT_EQ(nap.FramesToSleep(), blink ? StillNap::kMaxNapFrames : 1) << c.what;
  }
}

// Work that named its tick (a script's cue, a figure's next frame) draws
// without keeping the loop awake afterwards, and the loop naps only up to
// the next such tick; a drawing nobody foretold keeps it awake as before.
TEST(StillNap, TimedWorkDrawsWithoutWakingEveryTickAndEndsTheNapOnItsTick) {
  StillNap nap;
  nap.Frame(true, true);
  for (int tick = 0; tick < StillNap::kStillFramesBeforeNap; ++tick) nap.Frame(false);
  ASSERT_EQ(nap.FramesToSleep(), StillNap::kMaxNapFrames);
  nap.Frame(true, false, 40, true);
  EXPECT_EQ(nap.FramesToSleep(), StillNap::kMaxNapFrames);
  EXPECT_EQ(nap.FramesToSleep(3), 3);
  EXPECT_EQ(nap.FramesToSleep(1), 1);
  EXPECT_EQ(nap.FramesToSleep(0), 1);  // overdue: the next frame
  EXPECT_EQ(nap.FramesToSleep(StillNap::kMaxNapFrames + 5), StillNap::kMaxNapFrames);
  nap.Frame(true, false, 40);
  EXPECT_EQ(nap.FramesToSleep(3), 1);
}

TEST(StillNap, InputEndsTheBeat) {
  StillNap nap;
  nap.Frame(true, true);
  for (int tick = 1; tick <= 90; ++tick) nap.Frame(tick % 30 == 0, false, tick % 30 == 0 ? 50 : 0);
  ASSERT_EQ(nap.FramesToSleep(), StillNap::kMaxNapFrames);
  nap.Input();
  EXPECT_EQ(nap.FramesToSleep(), 1);
  // The next blinks set the beat anew before the loop naps straight after one.
  for (int tick = 1; tick <= 30; ++tick) nap.Frame(tick == 30, false, tick == 30 ? 50 : 0);
  EXPECT_EQ(nap.FramesToSleep(), 1);
}

}  // namespace
