// The real sound device rests while no voice plays, so a quiet program keeps
// no thread mixing silence, and wakes for the next effect or tune.
#include <AL/alc.h>
#include <AL/alext.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "host/sounddevice.h"

namespace {

constexpr host::PcmFormat kFormat{1, 44100, 16};

bool WaitUntilQuiet(host::StaticVoice& voice) {
  for (int i = 0; i < 200 && voice.IsPlaying(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return !voice.IsPlaying();
}

TEST(HostSoundRest, TheDeviceRestsWhileSilentAndWakesToPlay) {
  std::unique_ptr<host::SoundDevice> device = host::OpenSoundDevice();
  if (!device) GTEST_SKIP() << "no sound device";
  device->RestIfSilent();
  ASSERT_TRUE(device->IsResting()) << "the device offers no pause";

  // A short effect wakes it and keeps it awake until it has played out.
  std::unique_ptr<host::StaticVoice> blip = device->CreateStaticVoice(kFormat, 4410);
  ASSERT_NE(blip, nullptr);
  blip->Lock();
  blip->Unlock();
  blip->Play();
  EXPECT_FALSE(device->IsResting());
  device->RestIfSilent();
  EXPECT_FALSE(device->IsResting());
  ASSERT_TRUE(WaitUntilQuiet(*blip));
  device->RestIfSilent();
  EXPECT_TRUE(device->IsResting());

  // A halted effect is silence; played on, it wakes the device and goes on.
  std::unique_ptr<host::StaticVoice> tone = device->CreateStaticVoice(kFormat, 88200);
  tone->Lock();
  tone->Unlock();
  tone->Play();
  tone->Stop();
  device->RestIfSilent();
  EXPECT_TRUE(device->IsResting());
  tone->Play();
  EXPECT_FALSE(device->IsResting());
  EXPECT_TRUE(tone->IsPlaying());
  tone.reset();  // a voice that goes while it plays is not waited for
  device->RestIfSilent();
  EXPECT_TRUE(device->IsResting());

  // The music's ring wakes it too, and a ring that plays keeps it awake.
  std::unique_ptr<host::StreamVoice> music = device->CreateStreamVoice(host::PcmFormat{});
  ASSERT_NE(music, nullptr);
  music->Play();
  device->RestIfSilent();
  EXPECT_FALSE(device->IsResting());
  music->Stop();
  device->RestIfSilent();
  EXPECT_TRUE(device->IsResting());
}

// The device mixes at our sounds' rate and without OpenAL Soft's output
// limiter, whose gain follower would double the mixing thread's work.
TEST(HostSoundRest, TheDeviceMixesAtOurRateWithoutTheLimiter) {
  std::unique_ptr<host::SoundDevice> device = host::OpenSoundDevice();
  if (!device) GTEST_SKIP() << "no sound device";
  ALCdevice* output = alcGetContextsDevice(alcGetCurrentContext());
  ASSERT_NE(output, nullptr);
  ALCint rate = 0, limiter = -1;
  alcGetIntegerv(output, ALC_FREQUENCY, 1, &rate);
  alcGetIntegerv(output, ALC_OUTPUT_LIMITER_SOFT, 1, &limiter);
  EXPECT_EQ(rate, 22050);
  EXPECT_EQ(limiter, ALC_FALSE);
}

}  // namespace
