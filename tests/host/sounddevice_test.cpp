#include <gtest/gtest.h>

#include "host/sounddevice.h"

namespace {

constexpr uint32_t SEG = host::StreamVoice::SEGMENT_SIZE;

void Write(host::StreamVoice& voice, int32_t segment) {
  ASSERT_NE(voice.Lock(segment * SEG, SEG), nullptr);
  voice.Unlock(segment * SEG, SEG);
}

// A segment goes back into the output only once playback has passed it and
// it has been written again, and always in ring order.
TEST(HostStreamVoice, RequeuesWrittenSegmentsInRingOrder) {
  host::TestSoundDevice device;
  std::unique_ptr<host::StreamVoice> owned = device.CreateStreamVoice(host::PcmFormat{});
  host::TestSoundDevice::Stream& voice = *device.LastStream();
  voice.Play();
  for (int32_t k = 0; k < 8; ++k) EXPECT_TRUE(voice.IsQueued(k));
  Write(voice, 3);  // waiting in the output already: kept as it was queued
  voice.Pass(2);
  EXPECT_EQ(voice.Update(), 2);
  EXPECT_EQ(voice.GetPosition(), 2 * SEG);
  EXPECT_FALSE(voice.IsQueued(0));
  EXPECT_FALSE(voice.IsQueued(1));

  Write(voice, 1);  // 0 comes first in the ring
  voice.Update();
  EXPECT_FALSE(voice.IsQueued(1));
  Write(voice, 0);
  EXPECT_EQ(voice.Update(), 0);
  EXPECT_TRUE(voice.IsQueued(0));
  EXPECT_TRUE(voice.IsQueued(1));

  voice.Pass(8);  // everything played out: the output went quiet
  EXPECT_EQ(voice.Update(), 8);
  EXPECT_TRUE(voice.IsPlaying());
  EXPECT_EQ(voice.GetPosition(), 2 * SEG);
  Write(voice, 2);
  voice.Update();
  EXPECT_EQ(voice.GetStarts(), 2);  // started again with what is there

  voice.Stop();
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_FALSE(voice.IsQueued(2));
  voice.SetPosition(5 * SEG);
  voice.Play();
  EXPECT_EQ(voice.GetPosition(), 5 * SEG);
  EXPECT_EQ(voice.Lock(7 * SEG, 2 * SEG), nullptr);  // past the ring
}

}  // namespace
