#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bonus/engine/oggplayer.h"
#include "bonus/engine/sound.h"
#include "selvosounds.h"

namespace {

constexpr int32_t SEG = COggPlayer::SEGMENT_SIZE;
constexpr int32_t RING = COggPlayer::BUFFER_SIZE;

// Tunes 1 and 5 are short tones, 3 a short busier sound, 8 longer than the
// whole ring (its end comes in a refill), 9 not Ogg Vorbis.
class SelvoMusic : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_folder = new TempFolder;
    s_folder->Write("OGG/1.ogg", SelvoTone(0.1));
    s_folder->Write("OGG/3.ogg", SelvoTone(0.07, true));
    s_folder->Write("OGG/5.ogg", SelvoTone(0.12));
    s_folder->Write("OGG/8.ogg", SelvoTone(1.7));
    s_folder->Write("OGG/9.ogg", std::string(4000, 'x'));
    for (int tune : {1, 3, 5, 8}) s_pcm[tune] = DecodeWhole(*s_folder / ("OGG/" + std::to_string(tune) + ".ogg"));
  }
  static void TearDownTestSuite() {
    delete s_folder;
    s_folder = nullptr;
  }
  static std::string Folder() { return *s_folder / "OGG/"; }

  SelvoMusic() : player(&device, Folder().c_str()) { EXPECT_EQ(player.Start(), 1); }

  host::TestSoundDevice::Stream* Stream() { return device.LastStream(); }
  const uint8_t* Ring() { return player.GetBuffer()->Ring(); }
  // Playback passes one segment and the worker wakes (here or on its thread).
  void PassOne() {
    Stream()->Pass(1);
    EXPECT_TRUE(player.Poll());
  }
  // The ring from byte at holds the tune's PCM from byte from on, n bytes.
  bool RingHolds(int32_t at, int tune, size_t from, size_t n) {
    const std::vector<uint8_t>& pcm = s_pcm[tune];
    return from + n <= pcm.size() && std::memcmp(Ring() + at, pcm.data() + from, n) == 0;
  }
  bool RingSilent(int32_t from, int32_t to) {
    for (int32_t i = from; i < to; ++i) {
      if (Ring()[i] != 0) return false;
    }
    return true;
  }

  static TempFolder* s_folder;
  static std::vector<uint8_t> s_pcm[10];
  host::TestSoundDevice device;
  COggPlayer player;
};
TempFolder* SelvoMusic::s_folder = nullptr;
std::vector<uint8_t> SelvoMusic::s_pcm[10];

TEST_F(SelvoMusic, RepeatModeLoopsWithoutAGap) {
  player.SetMode(COggPlayer::MODE_REPEAT);
  ASSERT_TRUE(player.Play(1));
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_EQ(player.GetCurrentTune(), 1);
  EXPECT_EQ(player.GetEndSegment(), -1);
  EXPECT_EQ(player.GetLastFilled(), 7);
  const std::vector<uint8_t>& pcm = s_pcm[1];
  ASSERT_FALSE(pcm.empty());
  ASSERT_LT(pcm.size(), static_cast<size_t>(SEG));
  int32_t mismatches = 0;
  for (int32_t i = 0; i < RING; ++i) mismatches += Ring()[i] != pcm[static_cast<size_t>(i) % pcm.size()];
  EXPECT_EQ(mismatches, 0);
}

TEST_F(SelvoMusic, PlaylistModeGoesOnToTheNextEntry) {
  player.SetMode(COggPlayer::MODE_PLAYLIST);
  player.AddToPlaylist(3);
  ASSERT_TRUE(player.Play(5));
  ASSERT_EQ(player.GetPlaylist().GetCount(), 2);
  size_t five = s_pcm[5].size(), three = s_pcm[3].size();
  EXPECT_TRUE(RingHolds(0, 5, 0, five));
  EXPECT_TRUE(RingHolds(static_cast<int32_t>(five), 3, 0, three));  // 3 follows 5
  EXPECT_TRUE(RingHolds(static_cast<int32_t>(five + three), 5, 0, 1000));  // and 5 follows 3
}

TEST_F(SelvoMusic, OnceModeDrainsWithSilenceAndStopsAtTheEndSegment) {
  ASSERT_TRUE(player.Play(8));
  const std::vector<uint8_t>& pcm = s_pcm[8];
  ASSERT_GT(pcm.size(), static_cast<size_t>(RING + SEG));
  ASSERT_LT(pcm.size(), static_cast<size_t>(RING + 2 * SEG));
  int32_t tail = static_cast<int32_t>(pcm.size()) - RING - SEG;  // bytes of the tune in segment 1's refill

  PassOne();  // segment 0 refilled with the next 32 KiB
  EXPECT_TRUE(RingHolds(0, 8, RING, SEG));
  EXPECT_EQ(player.GetEndSegment(), -1);
  PassOne();  // segment 1: the end of the tune, then silence
  EXPECT_TRUE(RingHolds(SEG, 8, RING + SEG, static_cast<size_t>(tail)));
  EXPECT_TRUE(RingSilent(SEG + tail, 2 * SEG));
  EXPECT_EQ(player.GetEndSegment(), 2);
  EXPECT_EQ(player.GetCurrentTune(), -1);

  // The cursor plays on through segments 2 .. 7 and 0; entering 1, the
  // segment after it (where it stops) is made silent.
  EXPECT_FALSE(RingSilent(2 * SEG, 3 * SEG));
  for (int i = 0; i < 7; ++i) PassOne();
  EXPECT_EQ(player.GetPlayingSegment(), 1);
  EXPECT_TRUE(RingSilent(2 * SEG, 3 * SEG));
  EXPECT_TRUE(player.IsPlaying());
  PassOne();
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(SelvoMusic, StreamingRefillsEverySegmentLeftInOrder) {
  player.SetMode(COggPlayer::MODE_REPEAT);
  ASSERT_TRUE(player.Play(8));
  // The worker was late: playback passed three segments at once.
  Stream()->Pass(3);
  EXPECT_TRUE(player.Poll());
  EXPECT_EQ(player.GetPlayingSegment(), 3);
  EXPECT_EQ(player.GetLastFilled(), 0);
  EXPECT_TRUE(RingHolds(0, 8, RING, SEG));
  PassOne();  // 1 and 2, then 3
  EXPECT_TRUE(RingHolds(SEG, 8, RING + SEG, s_pcm[8].size() - RING - SEG));
  EXPECT_EQ(player.GetLastFilled(), 3);
  EXPECT_EQ(player.GetPlayingSegment(), 4);
}

TEST_F(SelvoMusic, AnEarlyNotificationDoesNothing) {
  player.SetMode(COggPlayer::MODE_REPEAT);
  ASSERT_TRUE(player.Play(8));
  std::vector<uint8_t> before(Ring(), Ring() + RING);
  EXPECT_EQ(player.HandleNotification(), SOUND_OK);
  EXPECT_EQ(player.GetPlayingSegment(), 0);
  EXPECT_EQ(player.GetLastFilled(), 7);
  EXPECT_EQ(std::memcmp(before.data(), Ring(), RING), 0);
}

TEST_F(SelvoMusic, VolumeKeepsToItsRange) {
  ASSERT_TRUE(player.Play(1));
  player.SetVolume(5000);
  EXPECT_NEAR(Stream()->GetGain(), 0.5f, 1e-3f);
  for (int32_t ignored : {10001, -1}) {
    player.SetVolume(ignored);
    EXPECT_EQ(player.GetVolume(), 5000);
    EXPECT_NEAR(Stream()->GetGain(), 0.5f, 1e-3f);
  }
  player.SetVolume(0);
  EXPECT_EQ(Stream()->GetGain(), 0.0f);
}

TEST_F(SelvoMusic, OnlyOnePlayerRuns) {
  COggPlayer second(&device, Folder().c_str());
  EXPECT_EQ(second.Start(), 0);
  EXPECT_FALSE(second.Play(1));  // not registered: it cannot open anything
  player.Shutdown();
  EXPECT_EQ(second.Start(), 1);
}

TEST_F(SelvoMusic, AMissingOrDamagedTuneLeavesThePlaylistAsItWas) {
  player.AddToPlaylist(1);
  for (int32_t tune : {7, 9}) {
    EXPECT_FALSE(player.Play(tune));
    ASSERT_EQ(player.GetPlaylist().GetCount(), 1);
    EXPECT_EQ(player.GetPlaylist()[0], 1);
    EXPECT_EQ(player.GetCurrentTune(), -1);
    EXPECT_FALSE(player.IsPlaying());
  }
}

// A next file that cannot be opened ends the music as the end of the
// playlist does, instead of asking for it again for ever.
TEST_F(SelvoMusic, ANextFileThatCannotBeOpenedEndsTheMusic) {
  struct Case {
    int16_t mode;
    bool removeTune;  // the tune's own file goes away while it plays
  } cases[] = {{COggPlayer::MODE_REPEAT, true}, {COggPlayer::MODE_PLAYLIST, false}};
  for (const Case& c : cases) {
    std::filesystem::copy_file(Folder() + "8.ogg", Folder() + "20.ogg",
                               std::filesystem::copy_options::overwrite_existing);
    player.ClearPlaylist();
    player.SetMode(c.mode);
    player.AddToPlaylist(7);  // missing
    ASSERT_TRUE(player.Play(20));
    if (c.removeTune) std::filesystem::remove(Folder() + "20.ogg");
    PassOne();
    PassOne();
    EXPECT_EQ(player.GetEndSegment(), 2) << c.mode;
    EXPECT_EQ(player.GetCurrentTune(), -1);
    for (int i = 0; i < 8; ++i) PassOne();
    EXPECT_FALSE(player.IsPlaying()) << c.mode;
  }
}

// A device that stays lost is asked 50 times, then the music stops.
TEST_F(SelvoMusic, ALostDeviceIsRestoredOrTheMusicStops) {
  device.SetLost(true);
  device.SetRestoreFailures(3);
  ASSERT_TRUE(player.Play(1));
  EXPECT_EQ(device.GetRestoreCalls(), 4);

  device.SetLost(true);
  device.SetRestoreFailures(1000);
  EXPECT_FALSE(player.Play(5));
  EXPECT_EQ(device.GetRestoreCalls(), 4 + 50);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(player.GetPlaylist().GetCount(), 1);
}

// The worker sleeps until the play cursor is due past its segment, a few
// times a second, and refills what was played on its own thread long before
// the seven segments queued behind it have played out.
TEST_F(SelvoMusic, TheWorkerRefillsAPlayedSegmentOnItsOwn) {
  ASSERT_TRUE(player.Play(8));
  ASSERT_EQ(player.GetLastFilled(), 7);
  const auto start = std::chrono::steady_clock::now();
  Stream()->Pass(1);
  while (player.GetLastFilled() != 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(2))
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(player.GetLastFilled(), 0);
  // Its longest sleep is 250 ms; the rest of the bound is for a busy machine.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(600));
  EXPECT_TRUE(RingHolds(0, 8, RING, SEG));
}

TEST_F(SelvoMusic, ShutdownEndsTheWorkerPromptly) {
  player.SetMode(COggPlayer::MODE_REPEAT);
  ASSERT_TRUE(player.Play(1));
  auto start = std::chrono::steady_clock::now();
  player.Shutdown();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(player.GetBuffer(), nullptr);
}

}  // namespace
