// Music streamed from "music\<song>.ogg": single songs, medleys, pausing.
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "kivlib/platform/resourcemanager.h"
#include "kivlib/platform/soundfixture.h"

namespace {

constexpr bool LOOPING = false;  // the play-once flag
constexpr bool PLAY_ONCE = true;

// The songs the medley started, in order, from its log lines.
std::vector<int> MedleySegments(const std::string& log, std::vector<float>* volumes = nullptr) {
  // Group 1 is the segment counter inside the escaped brackets, group 2 the song and group 3 the
  // volume, so a line ending "segment (1) 4 (volume = 0.5)" yields song 4 at volume 0.5. The
  // pattern is static because the tests call this from a predicate over and over, and building a
  // regex is slow.
  static const std::regex line(R"(>>> playing medley \d+ segment \((\d+)\) (\d+) \(volume = ([0-9.]+)\))");
  std::vector<int> songs;
  for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it) {
    songs.push_back(std::stoi((*it)[2]));
    // Volumes are appended in step with the songs, so volumes[i] belongs to songs[i]. The vector
    // isn't cleared first.
    if (volumes) volumes->push_back(std::stof((*it)[3]));
  }
  return songs;
}

TEST_F(SoundTest, ASingleSongLoopsUntilStopped) {
  VSoundManager& sm = Manager();
  Song(7, Tone(0.1));
  // The return value is the index of the stream taken, here the first one, which the stream
  // queries below then use. A failed start gives -1.
  EXPECT_EQ(sm.StartMusic(7, nullptr, LOOPING, 0.75f), 0);
  // Both lines are searched for as one string, so they must be adjacent and in this order.
  EXPECT_NE(Log().find(">>> playing song 7\n>>> opening streamed file: .\\music\\7.ogg\n"), std::string::npos);
  EXPECT_TRUE(sm.IsSongPlaying(7));
  EXPECT_EQ(sm.GetCurrentSong(), 7);
  EXPECT_EQ(sm.FindMusicStream(7), 0);
  EXPECT_FLOAT_EQ(sm.GetStreamVolume(0), 0.75f);
  // Well past the song's 0.1 s it still plays.
  EXPECT_FALSE(RunFramesUntil([&] { return !sm.IsSongPlaying(7); }, 400));
  // Stopping must clear every view of the song: its stream is finished, the lookup by song gives
  // -1, and the current song falls back to 0.
  sm.StopSong(7);
  EXPECT_TRUE(sm.IsStreamFinished(0));
  EXPECT_EQ(sm.FindMusicStream(7), -1);
  EXPECT_EQ(sm.GetCurrentSong(), 0);
}

TEST_F(SoundTest, ASongShorterThanOneBufferPlaysOnceAndFreesItsStream) {
  VSoundManager& sm = Manager();
  Song(8, Tone(0.1));
  ASSERT_EQ(sm.StartMusic(8, nullptr, PLAY_ONCE, 1.0f), 0);
  EXPECT_TRUE(sm.IsStreamPlaying(0));
  EXPECT_TRUE(RunFramesUntil([&] { return sm.IsStreamFinished(0); }));
  EXPECT_FALSE(sm.IsSongPlaying(8));
  EXPECT_EQ(sm.StartMusic(8, nullptr, PLAY_ONCE, 1.0f), 0);  // the stream is taken again
}

TEST_F(SoundTest, ASongThatCannotOpenLeavesItsStreamFree) {
  VSoundManager& sm = Manager();
  // The file exists but holds no Ogg data, so this song fails while opening the stream, whereas
  // song 99 fails at finding the file.
  m_oFolder.Write("music/98.ogg", std::string(3000, 'j'));
  struct Case {
    int song;
    const char* line;
  } cases[] = {
      {99, ">>> unable to find/open sound file .\\music\\99.ogg\n"},
      {98, "ogg_stream::open() Failed!\nCould not open Ogg stream:\nNot Vorbis data.\n"},
  };
  for (const Case& c : cases) {
    // Without this the search below could match a line that an earlier case logged.
    host::Headless().ClearRecords();
    EXPECT_EQ(sm.StartMusic(c.song, nullptr, LOOPING, 1.0f), -1);
    EXPECT_NE(Log().find(c.line), std::string::npos) << Log();
    EXPECT_TRUE(sm.IsStreamFinished(0));
    EXPECT_EQ(sm.FindMusicStream(c.song), -1);
  }
  // After two failed starts a good song still gets stream 0, so neither failure kept it.
  Song(7, Tone(0.1));
  EXPECT_EQ(sm.StartMusic(7, nullptr, LOOPING, 1.0f), 0);
}

// A song missing or unreadable is told once per file through the program's
// handler; the music goes on with the songs that are there.
std::vector<std::string> g_toldSongs;

TEST_F(SoundTest, AMissingOrDamagedSongIsToldOnceAndTheMusicGoesOn) {
  VSoundManager& sm = Manager();
  // The once-per-file memory lies outside the fixture. It is cleared before the test so that an
  // earlier report can't silence these, and again at the end so that these can't silence later
  // ones.
  ClearMissingDataReports();
  g_toldSongs.clear();
  // The lambda captures nothing and so collects into a global. emplace_back builds a std::string,
  // so the entry doesn't depend on the pointer after the call.
  SetMissingDataHandler([](const char* name) { g_toldSongs.emplace_back(name); });
  m_oFolder.Write("music/98.ogg", Tone(0.1).substr(0, 40));  // cut inside its headers
  Song(7, Tone(0.1));
  // Two rounds make four failed starts, yet just two names are told, in the order in which they
  // first failed.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(sm.StartMusic(99, nullptr, LOOPING, 1.0f), -1);
    EXPECT_EQ(sm.StartMusic(98, nullptr, LOOPING, 1.0f), -1);
  }
  EXPECT_EQ(g_toldSongs, (std::vector<std::string>{"99.ogg", "98.ogg"}));
  EXPECT_NE(Log().find("missing or damaged data file 99.ogg"), std::string::npos) << Log();
  EXPECT_EQ(sm.StartMusic(7, nullptr, LOOPING, 1.0f), 0);
  EXPECT_TRUE(sm.IsSongPlaying(7));
  EXPECT_EQ(g_toldSongs.size(), 2u);
  SetMissingDataHandler(nullptr);
  ClearMissingDataReports();
}

TEST_F(SoundTest, ThreeStreamsAtMost) {
  VSoundManager& sm = Manager();
  for (int song = 1; song <= 4; ++song) Song(song, Tone(0.1));
  // Song 0 is refused and takes no stream, as song 1 still gets stream 0 next.
  EXPECT_EQ(sm.StartMusic(0, nullptr, LOOPING, 1.0f), -1);
  EXPECT_EQ(sm.StartMusic(1, nullptr, LOOPING, 1.0f), 0);
  EXPECT_EQ(sm.StartMusic(2, nullptr, LOOPING, 1.0f), 1);
  EXPECT_EQ(sm.StartMusic(3, nullptr, LOOPING, 1.0f), 2);
  EXPECT_EQ(sm.StartMusic(4, nullptr, LOOPING, 1.0f), -1);
  // With all three streams held song 4 was refused. Stopping song 2 frees the middle stream, and
  // song 4 then gets that index, 1.
  sm.StopSong(2);
  EXPECT_EQ(sm.StartMusic(4, nullptr, LOOPING, 1.0f), 1);
  sm.StopAllMusic();
  for (int stream = 0; stream < VSoundManager::NUM_STREAMS; ++stream) EXPECT_TRUE(sm.IsStreamFinished(stream));
  EXPECT_EQ(sm.GetCurrentSong(), 0);
}

TEST_F(SoundTest, AMedleyPlaysEachSongOnceARoundAndNeverRepeatsAcrossRounds) {
  VSoundManager& sm = Manager();
  struct Case {
    std::vector<int32_t> songs;
    size_t rounds;
  } cases[] = {{{4, 5, 6}, 3}, {{4, 5}, 5}, {{9}, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.songs.size());
    for (int32_t song : c.songs) Song(song, Tone(0.03));
    std::vector<int32_t> list = c.songs;
    // A medley list has no length argument; -1 marks its end.
    list.push_back(-1);
    host::Headless().ClearRecords();
    ASSERT_EQ(sm.StartMusic(100, list.data(), LOOPING, 0.5f), 0);
    EXPECT_FALSE(sm.IsStreamPlaying(0));  // the first song starts at the next frame
    const size_t n = c.songs.size();
    // Several segments may start before the predicate is next asked, hence >= here and the cut to
    // exactly n * rounds below.
    ASSERT_TRUE(RunFramesUntil([&] { return MedleySegments(Log()).size() >= n * c.rounds; }, 10000));
    sm.StopAllMusic();
    std::vector<int> played = MedleySegments(Log());
    played.resize(n * c.rounds);
    for (size_t round = 0; round < c.rounds; ++round) {
      // The order inside a round is free, so the songs are compared as multisets. With three
      // songs, round 1 covers played[3] to played[5].
      std::multiset<int> heard(played.begin() + round * n, played.begin() + (round + 1) * n);
      EXPECT_EQ(heard, std::multiset<int>(c.songs.begin(), c.songs.end())) << "round " << round;
      // A one-song medley can't avoid repeating itself, so it is left out. With three songs, round
      // 1 compares played[3] with played[2], the last song of round 0.
      if (round > 0 && n > 1) {
        EXPECT_NE(played[round * n], played[round * n - 1]) << "round " << round;
      }
    }
  }
}

TEST_F(SoundTest, MedleyVolumeCarriesToTheNextSong) {
  VSoundManager& sm = Manager();
  Song(4, Tone(0.05));
  Song(5, Tone(0.05));
  int32_t list[] = {4, 5, -1};
  ASSERT_EQ(sm.StartMusic(100, list, LOOPING, 0.5f), 0);
  // The first song starts on a later frame, so the volume is read and changed only once it is
  // playing.
  ASSERT_TRUE(RunFramesUntil([&] { return sm.IsStreamPlaying(0); }));
  EXPECT_FLOAT_EQ(sm.GetStreamVolume(0), 0.5f);
  sm.SetStreamVolume(0, 0.25f);
  ASSERT_TRUE(RunFramesUntil([&] { return MedleySegments(Log()).size() >= 2; }));
  std::vector<float> volumes;
  MedleySegments(Log(), &volumes);
  // The first segment logs the volume given to StartMusic. The second logs the one set on the
  // stream meanwhile, not the starting value.
  EXPECT_FLOAT_EQ(volumes[0], 0.5f);
  EXPECT_FLOAT_EQ(volumes[1], 0.25f);
  EXPECT_TRUE(RunFramesUntil([&] { return sm.IsStreamPlaying(0); }));
  EXPECT_FLOAT_EQ(sm.GetStreamVolume(0), 0.25f);
}

TEST_F(SoundTest, StoppingAMedleyBeforeItsFirstSongKeepsItSilent) {
  VSoundManager& sm = Manager();
  Song(4, Tone(0.05));
  int32_t list[] = {4, -1};
  ASSERT_EQ(sm.StartMusic(100, list, LOOPING, 1.0f), 0);
  // The medley holds its stream under its own number, 100, before any of its songs has started.
  EXPECT_EQ(sm.FindMusicStream(100), 0);
  sm.StopAllMusic();
  EXPECT_EQ(sm.FindMusicStream(100), -1);
  EXPECT_FALSE(RunFramesUntil([&] { return !MedleySegments(Log()).empty(); }, 100));
}

// Losing the application's activation stops the effects and pauses the music;
// getting it back resumes the music where it was.
TEST_F(SoundTest, MusicPausesWhileDeactivatedAndResumesAfter) {
  VSoundManager& sm = Manager();
  Song(7, Tone(0.2));
  Song(4, Tone(1.0));
  int32_t list[] = {4, -1};
  ASSERT_EQ(sm.PlaySoundResource(Sound(1, Tone(0.5)), 5, LOOPING, 1.0f, 0.0f), 1);
  ASSERT_EQ(sm.StartMusic(7, nullptr, LOOPING, 1.0f), 0);
  // The plain song has stream 0 and the medley stream 1, so the pause is tested on both kinds.
  ASSERT_EQ(sm.StartMusic(100, list, LOOPING, 1.0f), 1);
  ASSERT_TRUE(RunFramesUntil([&] { return sm.IsStreamPlaying(1); }));

  sm.Disable();
  sm.PauseAllMusic();
  EXPECT_TRUE(sm.IsChannelIdle(1));
  for (int stream : {0, 1}) {
    // Paused is a state of its own: neither playing nor finished.
    EXPECT_TRUE(sm.IsStreamPaused(stream));
    EXPECT_FALSE(sm.IsStreamPlaying(stream));
    EXPECT_FALSE(sm.IsStreamFinished(stream));
  }
  EXPECT_EQ(sm.GetCurrentSong(), 0);
  // Stream 2 is still unused, so this refusal comes from the deactivated state and not from a lack
  // of streams.
  EXPECT_EQ(sm.StartMusic(7, nullptr, LOOPING, 1.0f), -1);
  // Counted after the pause, so any growth means that the medley moved on while paused.
  size_t segments = MedleySegments(Log()).size();
  EXPECT_FALSE(RunFramesUntil([&] { return MedleySegments(Log()).size() > segments; }, 150));

  sm.Enable();
  sm.ResumeAllMusic();
  EXPECT_FALSE(sm.IsStreamPaused(0));
  EXPECT_TRUE(sm.IsSongPlaying(7));
  EXPECT_EQ(sm.GetCurrentSong(), 7);
  // The list has one song, so a further segment means that song 4 played out and was started
  // again.
  EXPECT_TRUE(RunFramesUntil([&] { return MedleySegments(Log()).size() > segments; }));
}

}  // namespace
