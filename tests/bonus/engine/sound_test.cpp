/*
 * Tests sound effects and music at two levels. The SelvoEffects tests run the effect engine on a
 * test device, whose voices expose the gain, position and uploaded bytes that each call leaves
 * behind. The SelvoSoundDevice tests go through COggEngine instead: Init opens a device, and only
 * then can the effect engine and the music player be created. Both levels read the same small Ogg
 * files, generated once for each suite.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "bonus/engine/oggengine.h"
#include "bonus/engine/oggplayer.h"
#include "bonus/engine/sound.h"
#include "host/host.h"
#include "host/sounddevice.h"
#include "selvosounds.h"

namespace {

// Volume is a linear amplitude out of 10000, and the result is 2000 * log10(volume / 10000): 5000
// gives -602 and 1 gives -8000. Zero has no logarithm, so it and negative values take the floor of
// -10000.
TEST(SelvoVolume, HundredthsOfDecibelsAndGain) {
  struct Case {
    int32_t volume, hundredths;
  } cases[] = {{10000, 0}, {5000, -602}, {7071, -301}, {100, -4000}, {1, -8000}, {0, -10000}, {-5, -10000}};
  for (const Case& c : cases) EXPECT_EQ(VolumeToHundredthsOfDb(c.volume), c.hundredths) << c.volume;
  EXPECT_FLOAT_EQ(VolumeToGain(10000), 1.0f);
  EXPECT_NEAR(VolumeToGain(5000), 0.5f, 1e-3f);
  EXPECT_EQ(VolumeToGain(0), 0.0f);
}

// Effects 0, 1 and 3 decode; 2 is missing and 4 is not Ogg Vorbis.
class SelvoEffects : public ::testing::Test {
 protected:
  // Runs for SelvoEffects and again for the derived SelvoSoundDevice suite. Both use the one
  // static pointer, which works because each suite deletes its folder before the next begins.
  static void SetUpTestSuite() {
    s_folder = new TempFolder;
    s_folder->Write("SOUNDS/0.ogg", SelvoTone(0.05));
    s_folder->Write("SOUNDS/1.ogg", SelvoTone(0.03, true));
    s_folder->Write("SOUNDS/3.ogg", SelvoTone(0.02));
    s_folder->Write("SOUNDS/4.ogg", std::string("OggS but nothing after it"));
  }
  static void TearDownTestSuite() {
    delete s_folder;
    s_folder = nullptr;
  }
  static std::string Folder() { return *s_folder / "SOUNDS/"; }

  // Asks for ids 0 to 4, so the missing and the undecodable file are both met on every
  // construction.
  SelvoEffects() : sounds(&device, Folder().c_str()) { sounds.LoadSounds(5); }

  // Valid for ids 0, 1 and 3 only. The voice list has no gap for the effect that failed to load,
  // so id 3 is found at index 2.
  host::TestSoundDevice::Voice* VoiceOf(int32_t id) {
    // Voices are made in load order: 0, 1, 3.
    int32_t order[] = {0, 1, -1, 2};
    return device.Voices()[static_cast<size_t>(order[id])];
  }

  static TempFolder* s_folder;
  // Declared before the engine that is given its address: members are destroyed in reverse order,
  // so the device outlives the engine.
  host::TestSoundDevice device;
  CSoundEngine sounds;
};
TempFolder* SelvoEffects::s_folder = nullptr;

TEST_F(SelvoEffects, LoadsWhatDecodesWhole) {
  EXPECT_EQ(sounds.GetCount(), 3);
  EXPECT_EQ(sounds.IndexOf(2), -1);
  EXPECT_EQ(sounds.IndexOf(4), -1);
  ASSERT_EQ(device.Voices().size(), 3u);
  std::vector<uint8_t> pcm = DecodeWhole(Folder() + "1.ogg");
  ASSERT_FALSE(pcm.empty());
  // The voice must hold exactly the bytes of a separate decode. Sound 1 is the busy one, so a
  // mix-up with another effect's data would show.
  EXPECT_EQ(VoiceOf(1)->Data(), pcm);
  EXPECT_EQ(VoiceOf(1)->GetUploads(), 1);
  sounds.PlaySound(2, 1);  // left out: nothing happens
  EXPECT_FALSE(sounds.IsPlaying(-1));
}

TEST_F(SelvoEffects, MasterVolumeScalesPlayingSoundsOnly) {
  sounds.SetMasterVolume(5000);
  sounds.PlaySound(0, 0);
  EXPECT_TRUE(VoiceOf(0)->IsPlaying());
  EXPECT_NEAR(VoiceOf(0)->GetGain(), 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(VoiceOf(1)->GetGain(), 1.0f);

  // Values outside 0 to 10000 are ignored rather than clamped: after 10001 the volume is still
  // 5000, not 10000.
  for (int32_t ignored : {10001, -1}) {
    sounds.SetMasterVolume(ignored);
    EXPECT_EQ(sounds.GetMasterVolume(), 5000);
    EXPECT_NEAR(VoiceOf(0)->GetGain(), 0.5f, 1e-3f);
  }
  sounds.SetMasterVolume(0);
  EXPECT_EQ(VoiceOf(0)->GetGain(), 0.0f);      // playing: silenced
  EXPECT_FLOAT_EQ(VoiceOf(1)->GetGain(), 1.0f);  // not playing: untouched
}

TEST_F(SelvoEffects, RestartStartsAgainOnlyWhenAsked) {
  sounds.PlaySound(0, 0);
  // Position 500 marks a sound already under way. A second argument of 0 leaves it there, while 1
  // takes it back to 0.
  VoiceOf(0)->SetPosition(500);
  sounds.PlaySound(0, 0);
  EXPECT_EQ(VoiceOf(0)->GetPosition(), 500u);
  EXPECT_TRUE(VoiceOf(0)->IsPlaying());
  sounds.PlaySound(0, 1);
  EXPECT_EQ(VoiceOf(0)->GetPosition(), 0u);
  EXPECT_TRUE(VoiceOf(0)->IsPlaying());

  sounds.Stop(0);
  EXPECT_FALSE(sounds.IsPlaying(0));
  EXPECT_EQ(VoiceOf(0)->GetPosition(), 0u);
}

// An unknown id is treated differently by the two calls: IsPlaying(99) asks about any sound, as -1
// does, but Stop(99) stops none. Only Stop(-1) silences everything.
TEST_F(SelvoEffects, StopAndIsPlayingOfEveryOrUnknownSound) {
  sounds.PlaySound(0, 0);
  sounds.PlaySound(3, 0);
  EXPECT_TRUE(sounds.IsPlaying(99));  // names none: any
  VoiceOf(0)->Finish();
  EXPECT_FALSE(sounds.IsPlaying(0));
  EXPECT_TRUE(sounds.IsPlaying(-1));
  sounds.Stop(99);  // names none: nothing
  EXPECT_TRUE(sounds.IsPlaying(3));
  sounds.Stop(-1);
  EXPECT_FALSE(sounds.IsPlaying(-1));
}

TEST_F(SelvoEffects, DisabledStopsAllAndPlaysNothing) {
  sounds.PlaySound(0, 0);
  sounds.PlaySound(1, 0);
  sounds.Enable(0);
  EXPECT_FALSE(sounds.IsPlaying(-1));
  // Even a request to restart is refused while the engine is disabled.
  sounds.PlaySound(0, 1);
  EXPECT_FALSE(sounds.IsPlaying(0));
  sounds.Enable(1);
  sounds.PlaySound(0, 1);
  EXPECT_TRUE(sounds.IsPlaying(0));
}

TEST_F(SelvoEffects, TheTableHolds256) {
  std::string file = Folder() + "3.ogg";
  // An id of -1 can't be stored; Stop and IsPlaying use it to mean all sounds.
  EXPECT_EQ(sounds.Add(-1, file.c_str()), 0);
  // The fixture already holds 3 sounds, so this adds 253 more under ids 100 to 352, all clear of
  // the 1000 used below.
  for (int32_t id = 100; sounds.GetCount() < CSoundEngine::MAX_SOUNDS; ++id) {
    ASSERT_EQ(sounds.Add(id, file.c_str()), 1);
  }
  EXPECT_EQ(sounds.Add(1000, file.c_str()), 0);  // the 257th
  // Reusing a stored id needs no new slot, so it succeeds in a full table and the count stays at
  // 256.
  EXPECT_EQ(sounds.Add(0, file.c_str()), 1);     // replacing one still works
  EXPECT_EQ(sounds.GetCount(), CSoundEngine::MAX_SOUNDS);
  sounds.Remove(0);
  EXPECT_EQ(sounds.IndexOf(0), -1);
  EXPECT_EQ(sounds.Add(1000, file.c_str()), 1);
}

// An effect damaged in the middle is left out rather than played in part.
TEST_F(SelvoEffects, ADamagedEffectIsLeftOut) {
  std::string tone = SelvoTone(1.0);
  TempFolder folder;
  folder.Write("good.ogg", tone);
  // XOR with a nonzero value is certain to change the byte. The middle of a one-second tone lies
  // well past the headers, so the file still opens as Ogg Vorbis and the damage shows only while
  // decoding.
  tone[tone.size() / 2] = static_cast<char>(tone[tone.size() / 2] ^ 0x55);
  folder.Write("bad.ogg", tone);
  EXPECT_EQ(sounds.Add(20, (folder / "good.ogg").c_str()), 1);
  EXPECT_EQ(sounds.Add(21, (folder / "bad.ogg").c_str()), 0);
  EXPECT_EQ(sounds.IndexOf(21), -1);
}

// The real device, on OpenAL Soft's silent output.
class SelvoSoundDevice : public SelvoEffects {};

// Of the inherited fixture only the folder of files matters here, since COggEngine opens its own
// device. A second Init returns 0 without showing a message box, so 0 alone doesn't mean that no
// device is open.
TEST_F(SelvoSoundDevice, EngineOpensOnceAndMakesItsServicesOnce) {
  size_t boxes = host::Headless().ShownBoxes().size();
  COggEngine engine;
  EXPECT_EQ(engine.CreateSoundEngine(5, Folder().c_str()), nullptr);  // no device yet
  ASSERT_EQ(engine.Init(), 1);
  EXPECT_EQ(engine.Init(), 0);
  EXPECT_EQ(host::Headless().ShownBoxes().size(), boxes);

  CSoundEngine* effects = engine.CreateSoundEngine(5, Folder().c_str());
  ASSERT_NE(effects, nullptr);
  // Later calls return the existing engine and disregard their arguments: the count stays at 3
  // despite the other folder.
  EXPECT_EQ(engine.CreateSoundEngine(9, "elsewhere/"), effects);
  EXPECT_EQ(effects->GetCount(), 3);
  effects->PlaySound(0, 1);
  EXPECT_TRUE(effects->IsPlaying(0));
  effects->Stop(-1);
  EXPECT_FALSE(effects->IsPlaying(-1));

  COggPlayer* music = engine.CreateMusicPlayer(Folder().c_str());
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(engine.CreateMusicPlayer("elsewhere/"), music);
}

// Without a device the player is told so in words of this machine (the
// device and the sound system, not an interface of another one), once.
TEST_F(SelvoSoundDevice, WithoutADeviceThePlayerReadsWhatIsMissing) {
  // Shown boxes accumulate, so the test compares against the count at its start.
  const size_t boxes = host::Headless().ShownBoxes().size();
  // An opener that yields a null device stands in for a machine without sound.
  host::BeginOpeningSoundDevice([] { return std::unique_ptr<host::SoundDevice>(); });
  COggEngine engine;
  EXPECT_EQ(engine.Init(), 0);
  ASSERT_EQ(host::Headless().ShownBoxes().size(), boxes + 1);
  const std::string text = host::Headless().ShownBoxes().back().text;
  EXPECT_NE(text.find("sound device"), std::string::npos) << text;
  EXPECT_EQ(text.find("DirectSound"), std::string::npos) << text;
  EXPECT_EQ(engine.CreateSoundEngine(5, Folder().c_str()), nullptr);
}

// A short tune played once on the real output ends by itself, and a looping
// one stops at once when the engine goes.
TEST_F(SelvoSoundDevice, MusicPlaysAndEnds) {
  COggEngine engine;
  ASSERT_EQ(engine.Init(), 1);
  COggPlayer* music = engine.CreateMusicPlayer(Folder().c_str());
  ASSERT_NE(music, nullptr);
  ASSERT_TRUE(music->Play(3));
  auto start = std::chrono::steady_clock::now();
  // Tune 3 lasts 20 ms but plays in real time, so the test polls. The five-second limit turns a
  // tune that never ends into a failure instead of a hang.
  while (music->IsPlaying() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_EQ(music->GetCurrentTune(), -1);

  music->SetMode(COggPlayer::MODE_REPEAT);
  ASSERT_TRUE(music->Play(0));
  // Tune 0 lasts 50 ms, so still playing after 450 ms means it has looped several times.
  std::this_thread::sleep_for(std::chrono::milliseconds(450));  // past two segments
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_EQ(music->GetCurrentTune(), 0);
  // The clock is restarted so that Release alone is measured.
  start = std::chrono::steady_clock::now();
  engine.Release();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
}

}  // namespace
