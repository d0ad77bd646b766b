// The sound device rests while nothing plays, so an idle program does not
// keep a thread mixing silence, and wakes for the next sound or song.
#include "host/sounddevice.h"
#include "tests/kivlib/platform/soundfixture.h"

namespace {

TEST_F(SoundTest, TheDeviceRestsWhileSilentAndWakesToPlay) {
  VSoundManager& sm = Manager();
  sm.Doit();
  ASSERT_TRUE(sm.IsDeviceResting()) << "the null device offers no pause";

  Resource* blip = Sound(1, Tone(0.05));
  ASSERT_EQ(sm.PlaySoundResource(blip, 9, true, 1.0f, 0.0f), 1);
  EXPECT_FALSE(sm.IsDeviceResting());
  sm.Doit();
  EXPECT_FALSE(sm.IsDeviceResting());  // still playing
  // The sound plays out on the awake device, then the device rests again.
  EXPECT_TRUE(RunFramesUntil([&] { return sm.IsChannelIdle(1); }));
  sm.Doit();
  EXPECT_TRUE(sm.IsDeviceResting());

  // A paused sound is silence; resumed, it wakes the device and plays on. A
  // song wakes it too.
  ASSERT_EQ(sm.PlaySoundResource(Sound(2, Tone(0.5)), 5, false, 1.0f, 0.0f), 1);
  sm.PauseChannel(1);
  sm.Doit();
  EXPECT_TRUE(sm.IsDeviceResting());
  sm.ResumeChannel(1);
  EXPECT_FALSE(sm.IsDeviceResting());
  EXPECT_TRUE(sm.IsChannelPlaying(1));
  sm.Doit();
  EXPECT_FALSE(sm.IsDeviceResting());
  sm.StopChannel(1, true);
  sm.Doit();
  EXPECT_TRUE(sm.IsDeviceResting());
  Song(7, Tone(0.3));
  ASSERT_GE(sm.StartMusic(7, nullptr, true, 1.0f), 0);
  EXPECT_FALSE(sm.IsDeviceResting());
  EXPECT_TRUE(RunFramesUntil([&] { return !sm.IsSongPlaying(7); }));
  sm.Doit();
  EXPECT_TRUE(sm.IsDeviceResting());
}

}  // namespace

namespace {

// The program begins opening the device while its window comes up; the
// manager takes that device, and what it plays sounds on it.
TEST_F(SoundTest, ADeviceOpenedOnAWorkerPlays) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  host::BeginOpeningSoundDevice();
  VSoundManager& sm = Manager();
  ASSERT_FALSE(VSoundManager::IsSoundUnavailable());
  EXPECT_TRUE(host::IsSoundDeviceOpeningDone());
  ASSERT_EQ(sm.PlaySoundResource(Sound(1, Tone(0.05)), 9, true, 1.0f, 0.0f), 1);
  EXPECT_TRUE(sm.IsChannelPlaying(1));
  EXPECT_TRUE(RunFramesUntil([&] { return sm.IsChannelIdle(1); }));
  sm.Doit();
  EXPECT_TRUE(sm.IsDeviceResting());
}

}  // namespace
