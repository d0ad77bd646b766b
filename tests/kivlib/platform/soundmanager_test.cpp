// Sound effects on the twelve channels, played on OpenAL Soft's null output.
#include <AL/alc.h>

#include <new>

#include "kivlib/platform/soundfixture.h"

namespace {

// The play-once flag: looping sounds play until stopped.
constexpr bool LOOP = false;
constexpr bool ONCE = true;

kivScript* FakeScript(int n) { return reinterpret_cast<kivScript*>(static_cast<uintptr_t>(0x1000 + 16 * n)); }

TEST_F(SoundTest, FreeChannelsAreTakenFromOneUpAndDurationComesFromTheBuffer) {
  VSoundManager& sm = Manager();
  ASSERT_FALSE(VSoundManager::IsSoundUnavailable());
  for (int expected = 1; expected < VSoundManager::NUM_CHANNELS; ++expected) {
    EXPECT_EQ(sm.PlaySoundResource(Sound(100 + expected, Tone(0.5)), 5, LOOP, 1.0f, 0.0f), expected);
  }
  EXPECT_TRUE(sm.IsChannelIdle(0));
  EXPECT_TRUE(sm.IsChannelPlaying(3));
  EXPECT_EQ(sm.GetChannelDuration(3), 500);  // 0.5 s of 44,100 Hz stereo
  // Mono halves the bytes but not the time.
  sm.StopChannel(3, true);
  EXPECT_TRUE(sm.IsChannelIdle(3));
  EXPECT_EQ(sm.PlaySoundResource(Sound(200, Tone(0.5, 1)), 5, LOOP, 1.0f, 0.0f), 3);
  EXPECT_EQ(sm.GetChannelDuration(3), 500);
}

TEST_F(SoundTest, VictimIsTheLowestPriorityWithTheLowestIndexOnATie) {
  struct Case {
    const char* what;
    int busy;       // priority of the sounds on channels 1 to 11
    int channel0;   // priority of a sound on channel 0, or 0 to leave it idle
    int lowered;    // a channel given priority 3, or -1
    int request;
    int expected;
    const char* line;
  } cases[] = {
      {"eleven at 5, channel 0 idle", 5, 0, -1, 5, 0, ">>> Replacing sound 0, priority 5 with sound of priority 5.\n"},
      {"all twelve at 8, request 7", 8, 8, -1, 7, -1,
       ">>> Unable to play sound with priority 7 because all indicies are being used by sounds with higher "
       "priorities.\n"},
      {"all twelve at 8, request 8", 8, 8, -1, 8, 0, ">>> Replacing sound 0, priority 8 with sound of priority 8.\n"},
      {"one channel lower", 8, 8, 6, 4, 6, ">>> Replacing sound 6, priority 3 with sound of priority 4.\n"},
      {"lower priority refused", 8, 8, 6, 2, -1, "priority 2 because all indicies"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VSoundManager& sm = Manager();
    for (int i = 1; i < VSoundManager::NUM_CHANNELS; ++i) {
      ASSERT_EQ(sm.PlaySoundResource(Sound(i, Tone(0.5)), c.busy, LOOP, 1.0f, 0.0f), i);
    }
    if (c.channel0) {
      // With every other channel busy, a request takes channel 0 (idle, 5).
      ASSERT_EQ(sm.PlaySoundResource(Sound(50, Tone(0.5)), c.channel0, LOOP, 1.0f, 0.0f), 0);
    }
    if (c.lowered >= 0) {
      sm.StopChannel(c.lowered, true);
      ASSERT_EQ(sm.PlaySoundResource(Sound(60, Tone(0.5)), 3, LOOP, 1.0f, 0.0f), c.lowered);
    }
    host::Headless().ClearRecords();
    Resource* request = Sound(77, Tone(0.5));
    EXPECT_EQ(sm.PlaySoundResource(request, c.request, LOOP, 1.0f, 0.0f), c.expected);
    EXPECT_NE(Log().find(c.line), std::string::npos) << Log();
    if (c.expected >= 0) {
      EXPECT_EQ(sm.FindChannelOfResource(request), c.expected);
      EXPECT_EQ(sm.FindChannelOfNumber(77), c.expected);
    } else {
      EXPECT_EQ(sm.FindChannelOfResource(request), -1);
    }
    delete gApp->m_poSoundManager;
    gApp->m_poSoundManager = nullptr;
    delete gApp->m_poSettings;
    gApp->m_poSettings = nullptr;
  }
}

TEST_F(SoundTest, ASoundThatEndsFreesItsChannel) {
  VSoundManager& sm = Manager();
  Resource* blip = Sound(1, Tone(0.05));
  ASSERT_EQ(sm.PlaySoundResource(blip, 9, ONCE, 1.0f, 0.0f), 1);
  EXPECT_EQ(sm.GetPlayingResource(), blip);
  EXPECT_TRUE(RunFramesUntil([&] { return sm.IsChannelIdle(1); }));
  EXPECT_FALSE(sm.IsChannelPlaying(1));
  EXPECT_EQ(sm.GetPlayingResource(), nullptr);
  EXPECT_EQ(sm.FindChannelOfResource(blip), -1);
  EXPECT_EQ(sm.PlaySoundResource(Sound(2, Tone(0.5)), 5, LOOP, 1.0f, 0.0f), 1);
}

TEST_F(SoundTest, PauseResumeVolumeAndElapsedTime) {
  VSoundManager& sm = Manager();
  host::Headless().SetMilliseconds(10000);
  ASSERT_EQ(sm.PlaySoundResource(Sound(1, Tone(0.5)), 5, LOOP, 0.5f, 0.0f), 1);
  EXPECT_FLOAT_EQ(sm.GetChannelVolume(1), 0.5f);
  sm.SetChannelVolume(1, 0.25f);
  EXPECT_FLOAT_EQ(sm.GetChannelVolume(1), 0.25f);
  host::Headless().AdvanceMilliseconds(250);
  EXPECT_EQ(sm.GetChannelElapsedTime(1), 250);

  sm.PauseChannel(1);
  EXPECT_TRUE(sm.IsChannelPaused(1));
  EXPECT_FALSE(sm.IsChannelPlaying(1));
  EXPECT_FALSE(sm.IsChannelIdle(1));  // a paused sound keeps its channel
  sm.ResumeChannel(1);
  EXPECT_FALSE(sm.IsChannelPaused(1));
  EXPECT_TRUE(sm.IsChannelPlaying(1));
  EXPECT_NE(Log().find("pausing sound on channel 1\n"), std::string::npos);
  EXPECT_NE(Log().find("resume sound on channel 1\n"), std::string::npos);
  // Pausing an idle channel does nothing.
  sm.PauseChannel(2);
  EXPECT_FALSE(sm.IsChannelPaused(2));
}

TEST_F(SoundTest, ScriptsWaitOnChannelsUntilCleared) {
  VSoundManager& sm = Manager();
  ASSERT_EQ(sm.PlaySoundResource(Sound(1, Tone(0.5)), 5, LOOP, 1.0f, 0.0f), 1);
  ASSERT_EQ(sm.PlaySoundResource(Sound(2, Tone(0.5)), 5, LOOP, 1.0f, 0.0f), 2);
  sm.SetChannelScript(1, FakeScript(1));
  sm.SetChannelScript(2, FakeScript(2));
  sm.ClearAllSoundsDWordForSafety(FakeScript(1));
  EXPECT_EQ(sm.GetChannelScript(1), nullptr);
  EXPECT_EQ(sm.GetChannelScript(2), FakeScript(2));
  EXPECT_NE(Log().find("Note: clearing script pointer in VSoundManager::ClearAllSoundsDWordForSafety()\n"),
            std::string::npos);
  sm.StopChannel(2, true);
  EXPECT_EQ(sm.GetChannelScript(2), nullptr);
}

TEST_F(SoundTest, DisableStopsEverySoundAndRefusesNewOnes) {
  VSoundManager& sm = Manager();
  ASSERT_EQ(sm.PlaySoundResource(Sound(1, Tone(0.5)), 5, LOOP, 1.0f, 0.0f), 1);
  ASSERT_EQ(sm.PlaySoundResource(Sound(2, Tone(0.5)), 5, LOOP, 1.0f, 0.0f), 2);
  sm.Disable();
  EXPECT_FALSE(sm.IsEnabled());
  EXPECT_TRUE(sm.IsChannelIdle(1));
  EXPECT_TRUE(sm.IsChannelIdle(2));
  EXPECT_EQ(sm.GetPlayingResource(), nullptr);
  EXPECT_EQ(sm.PlayOggSound(3, 5, LOOP, 1.0f, 0.0f), -1);
  sm.Enable();
  EXPECT_TRUE(sm.IsEnabled());
}

TEST_F(SoundTest, PlayOggSoundRefusesWhatCannotPlay) {
  {
    VSoundManager& sm = Manager();
    EXPECT_TRUE(sm.IsSoundOn());
    EXPECT_EQ(sm.PlayOggSound(0, 5, LOOP, 1.0f, 0.0f), -1);
    Resource* out = nullptr;
    // No resource with data behind the number: nothing plays.
    EXPECT_EQ(sm.PlayOggSound(31415, 5, LOOP, 1.0f, 0.0f, &out), -1);
    EXPECT_EQ(out, nullptr);
  }
  delete gApp->m_poSoundManager;
  delete gApp->m_poSettings;
  VSoundManager& off = Manager("Sound=0\r\n");
  EXPECT_FALSE(off.IsSoundOn());
  EXPECT_EQ(off.PlayOggSound(5, 5, LOOP, 1.0f, 0.0f), -1);
  EXPECT_EQ(off.StartMusic(5, nullptr, false, 1.0f), -1);
}

TEST_F(SoundTest, UndecodableSoundsFailAndLeaveTheChannelFree) {
  VSoundManager& sm = Manager();
  struct Case {
    const char* what;
    std::string bytes;
    ResourceType type;
  } cases[] = {
      {"not Vorbis", std::string(4000, 'x'), RT_OGG},
      {"cut short", Tone(0.5).substr(0, 60), RT_OGG},
      {"MP3 is never played", Tone(0.5), RT_MP3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host::Headless().ClearRecords();
    EXPECT_EQ(sm.PlaySoundResource(Sound(9, c.bytes, c.type), 5, LOOP, 1.0f, 0.0f), -1);
    EXPECT_NE(Log().find("PlaySoundResource() Failed!\n"), std::string::npos);
    EXPECT_TRUE(sm.IsChannelIdle(1));
  }
  EXPECT_EQ(sm.PlaySoundResource(Sound(10, Tone(0.5)), 5, LOOP, 1.0f, 0.0f), 1);
}

TEST_F(SoundTest, WaveOutOpensNoDeviceAndEveryRequestGivesZero) {
  VSoundManager& sm = Manager("UseWaveOut=1\r\n");
  EXPECT_TRUE(sm.IsUsingWaveOut());
  EXPECT_NE(Log().find("Using WaveOut\n"), std::string::npos);
  EXPECT_EQ(alcGetCurrentContext(), nullptr);
  EXPECT_EQ(sm.PlayOggSound(5, 5, LOOP, 1.0f, 0.0f), 0);
  EXPECT_EQ(sm.PlaySoundResource(Sound(5, Tone(0.5)), 5, LOOP, 1.0f, 0.0f), 0);
  EXPECT_FALSE(sm.IsChannelPlaying(0));
  EXPECT_TRUE(sm.IsChannelIdle(0));
  EXPECT_EQ(sm.StartMusic(5, nullptr, false, 1.0f), -1);
  sm.Doit();
}

TEST_F(SoundTest, ALongSoundIsCutAtTheDecodingArea) {
  VSoundManager& sm = Manager();
  // 90 s of 44,100 Hz stereo is 15,876,000 bytes decoded.
  OggToneSpec spec;
  spec.seconds = 90.0;
  spec.quality = -0.1f;
  ASSERT_EQ(sm.PlaySoundResource(Sound(1, MakeOggTone(spec)), 5, LOOP, 1.0f, 0.0f), 1);
  EXPECT_EQ(sm.GetChannelDuration(1), VSoundManager::DECODE_AREA_SIZE / 441 / 2 / 2 * 10);
}

// An effect played again is not decoded again: its samples are kept with its
// resource, within a bound, and play as they did the first time.
TEST_F(SoundTest, AReplayedEffectIsNotDecodedAgain) {
  VSoundManager& sm = Manager();
  Resource* blip = Sound(1, Tone(0.5));
  ASSERT_EQ(sm.PlaySoundResource(blip, 5, ONCE, 1.0f, 0.0f), 1);
  EXPECT_EQ(sm.GetDecodeCount(), 1);
  ASSERT_EQ(sm.PlaySoundResource(blip, 5, ONCE, 1.0f, 0.0f), 2);
  EXPECT_EQ(sm.GetDecodeCount(), 1);
  EXPECT_EQ(sm.GetChannelDuration(2), 500);
  EXPECT_TRUE(sm.IsChannelPlaying(2));
  // Another resource of the same number has its own samples.
  ASSERT_EQ(sm.PlaySoundResource(Sound(1, Tone(0.3)), 5, ONCE, 1.0f, 0.0f), 3);
  EXPECT_EQ(sm.GetDecodeCount(), 2);
  EXPECT_EQ(sm.GetChannelDuration(3), 300);
}

// A resource deleted and another made at its very address: the kept samples
// of the first are not the second's.
TEST_F(SoundTest, KeptSamplesGoWithTheirResource) {
  VSoundManager& sm = Manager();
  alignas(Resource) unsigned char place[sizeof(Resource)];
  const std::string& longer = Tone(0.5);
  const std::string& shorter = Tone(0.3);
  auto* first = new (place) Resource(RT_OGG, 1, longer.data(), static_cast<int32_t>(longer.size()), nullptr);
  ASSERT_EQ(sm.PlaySoundResource(first, 5, ONCE, 1.0f, 0.0f), 1);
  sm.StopChannel(1, false);
  first->~Resource();
  auto* second = new (place) Resource(RT_OGG, 1, shorter.data(), static_cast<int32_t>(shorter.size()), nullptr);
  ASSERT_EQ(sm.PlaySoundResource(second, 5, ONCE, 1.0f, 0.0f), 1);
  EXPECT_EQ(sm.GetDecodeCount(), 2);
  EXPECT_EQ(sm.GetChannelDuration(1), 300);
  sm.StopChannel(1, false);
  second->~Resource();
}

// The kept samples stay within their bound: the least recently played give
// way, and an effect larger than the bound is decoded at each play.
TEST_F(SoundTest, KeptSamplesStayWithinTheirBound) {
  VSoundManager& sm = Manager();
  // 12 s of 44,100 Hz stereo is 2,116,800 bytes: two do not fit in 4 MiB.
  Resource* a = Sound(1, Tone(12.0));
  Resource* b = Sound(2, Tone(12.0));
  ASSERT_EQ(sm.PlaySoundResource(a, 5, ONCE, 1.0f, 0.0f), 1);
  ASSERT_EQ(sm.PlaySoundResource(b, 5, ONCE, 1.0f, 0.0f), 2);
  EXPECT_EQ(sm.GetDecodedKeptBytes(), 2116800);
  ASSERT_EQ(sm.PlaySoundResource(b, 5, ONCE, 1.0f, 0.0f), 3);
  EXPECT_EQ(sm.GetDecodeCount(), 2);
  ASSERT_EQ(sm.PlaySoundResource(a, 5, ONCE, 1.0f, 0.0f), 4);
  EXPECT_EQ(sm.GetDecodeCount(), 3);
  EXPECT_LE(sm.GetDecodedKeptBytes(), VSoundManager::DECODED_KEEP_SIZE);
  // 25 s is more than the bound.
  Resource* large = Sound(3, Tone(25.0));
  for (int play = 0; play < 2; ++play) ASSERT_EQ(sm.PlaySoundResource(large, 5, ONCE, 1.0f, 0.0f), 5 + play);
  EXPECT_EQ(sm.GetDecodeCount(), 5);
  EXPECT_EQ(sm.GetChannelDuration(6), 25000);
}

// Without a device the whole manager is silent and every request is refused
// with -1, so waiting scripts are cued at once. The device must fail to open
// in a fresh process, since OpenAL reads its driver list only once.
TEST(SoundUnavailableDeathTest, NoDeviceMeansEveryRequestIsRefused) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
        Application app;
        gApp = &app;
        app.m_poRandom = new Random(1);
        int failures = 0;
        auto expect = [&failures](bool ok) { failures += ok ? 0 : 1; };
        {
          VSoundManager sm;
          expect(VSoundManager::IsSoundUnavailable());
          std::string tone = Tone(0.5);
          Resource sound(RT_OGG, 5, tone.data(), static_cast<int32_t>(tone.size()), nullptr);
          expect(sm.PlayOggSound(5, 5, false, 1.0f, 0.0f) == -1);
          expect(sm.PlaySoundResource(&sound, 5, false, 1.0f, 0.0f) == -1);
          expect(sm.StartMusic(5, nullptr, false, 1.0f) == -1);
          expect(sm.IsChannelIdle(1) && !sm.IsChannelPlaying(1));
          expect(sm.IsStreamFinished(0) && !sm.IsStreamPlaying(0));
          expect(sm.GetCurrentSong() == 0 && sm.FindChannelOfNumber(5) == -1);
          sm.StopAllChannels();
          sm.StopAllMusic();
          sm.Doit();
        }
        {
          VSoundManager again;  // does not try the device again
          expect(again.PlayOggSound(5, 5, false, 1.0f, 0.0f) == -1);
        }
        app.Shutdown();
        gApp = nullptr;
        std::exit(failures);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
