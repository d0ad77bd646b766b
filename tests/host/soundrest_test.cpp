// The real sound device rests while no voice plays, so a quiet program keeps
// no thread mixing silence, and wakes for the next effect or tune.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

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

// A sound that starts on a resting device is heard from its first sample:
// while the device rests nothing of a source is mixed away unheard, and the
// source that wakes it plays on time from its start. The card games' manager
// starts its own sources and names them to the device, as here; a rest
// taken after the start but before the naming (the music worker's start
// races the frame's rest) keeps the source at its start until the naming.
TEST(HostSoundRest, ASoundStartedOnARestingDeviceIsHeardFromItsStart) {
  std::unique_ptr<host::SoundDevice> device = host::OpenSoundDevice();
  if (!device) GTEST_SKIP() << "no sound device";
  constexpr ALsizei kRate = 22050;
  std::vector<int16_t> tone(kRate);  // one second of a square wave
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<int16_t>((i / 25) % 2 ? 8000 : -8000);
  ALuint source = 0, buffer = 0;
  alGenSources(1, &source);
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, tone.data(), static_cast<ALsizei>(tone.size() * sizeof(int16_t)), kRate);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  ASSERT_EQ(alGetError(), AL_NO_ERROR);
  auto offset = [&] {
    ALint at = -1;
    alGetSourcei(source, AL_SAMPLE_OFFSET, &at);
    return at;
  };
  auto state = [&] {
    ALint at = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &at);
    return at;
  };

  device->RestIfSilent();
  ASSERT_TRUE(device->IsResting()) << "the device offers no pause";
  alSourcePlay(source);
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
  device->RestIfSilent();  // the source is not named yet: the rest holds
  EXPECT_TRUE(device->IsResting());
  EXPECT_EQ(state(), AL_PLAYING);
  EXPECT_EQ(offset(), 0) << "a resting device mixed a sound nobody heard";

  const auto woken = std::chrono::steady_clock::now();
  device->SourceStarted(source);
  EXPECT_FALSE(device->IsResting());
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  const ALint played = offset();
  const double elapsed =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - woken).count() * kRate;
  EXPECT_EQ(state(), AL_PLAYING);
  // The null output mixes at a real device's pace, an update (23 ms) at a
  // time and never ahead of the clock: a start skipped would run ahead of
  // the time since the wake, a late wake well behind it (the margin is for
  // a mixing thread kept waiting on a busy machine).
  EXPECT_GT(played, 0) << "the woken device did not play the sound";
  EXPECT_LE(played, elapsed + 0.01 * kRate) << "the start was skipped";
  EXPECT_GE(played, elapsed - 0.15 * kRate) << "the device woke late";
  device->RestIfSilent();
  EXPECT_FALSE(device->IsResting());

  device->ForgetSource(source);
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);
  alDeleteSources(1, &source);
  alDeleteBuffers(1, &buffer);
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
