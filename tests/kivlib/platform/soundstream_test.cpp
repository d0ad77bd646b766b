// One streamed song on its source and pair of buffers.
#include <AL/al.h>
#include <AL/alut.h>

#include "kivlib/platform/oggstream.h"
#include "kivlib/platform/soundfixture.h"

namespace {

// Gives each test an OpenAL source and two buffers, which are handed to ogg_stream by name. The
// fixture generates and deletes them; a stream local to a test body is destroyed before TearDown
// runs.
class OggStreamTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    ASSERT_TRUE(alutInit(nullptr, nullptr));
    // Names can be generated only with a current context, which alutInit provides. One alGetError
    // afterwards covers both calls, since OpenAL keeps the first error until it is read.
    alGenSources(1, &m_nSource);
    alGenBuffers(2, m_aBuffers);
    ASSERT_EQ(alGetError(), AL_NO_ERROR);
  }
  void TearDown() override {
    // The source goes first because OpenAL refuses to delete a buffer that is still attached to
    // one. alutExit comes last, as it destroys the context these calls need.
    alDeleteSources(1, &m_nSource);
    alDeleteBuffers(2, m_aBuffers);
    alutExit();
    SoundTest::TearDown();
  }

  ALint BufferSize(int i) {
    ALint size = 0;
    alGetBufferi(m_aBuffers[i], AL_SIZE, &size);
    return size;
  }
  ALint SourceInt(ALenum what) {
    ALint value = 0;
    alGetSourcei(m_nSource, what, &value);
    return value;
  }

  ALuint m_nSource = 0;
  ALuint m_aBuffers[2] = {};
};

TEST_F(OggStreamTest, OpenGivesACodeAndAlwaysATextForTheCaller) {
  m_oFolder.Write("junk.ogg", std::string(5000, 'j'));
  Song(1, Tone(0.1));
  struct Case {
    const char* path;
    int code;
    const char* text;
  } cases[] = {
      {".\\music\\404.ogg", -1, "Could not open Ogg file."},
      {".\\junk.ogg", -2, "Could not open Ogg stream:\nNot Vorbis data."},
      {".\\\\music\\1.ogg", 0, "No error."},  // the path is normalised first
  };
  for (const Case& c : cases) {
    ogg_stream stream(m_nSource, m_aBuffers[0], m_aBuffers[1]);
    // The marker shows that open writes the text even on success, when it must read "No error."
    std::string error = "untouched";
    EXPECT_EQ(stream.open(c.path, error), c.code) << c.path;
    EXPECT_EQ(error, c.text) << c.path;
  }
}

TEST_F(OggStreamTest, RefillDecodesOneBlockAndWrapsWhenLooping) {
  Song(1, Tone(0.1));  // 4,410 frames: 17,640 bytes of stereo
  Song(2, Tone(2.0));
  struct Case {
    int song;
    bool loop;
    // Song 2 decodes to 2.0 * 44,100 * 4 = 352,800 bytes: one full block, then the remainder. Song
    // 1 is shorter than a block, so it ends after one refill, or wraps repeatedly to fill whole
    // blocks when looping.
    ALint first, second;  // buffer sizes; 0 when the refill gives false
  } cases[] = {
      {1, false, 17640, 0},
      {1, true, ogg_stream::REFILL_SIZE, ogg_stream::REFILL_SIZE},
      {2, false, ogg_stream::REFILL_SIZE, 352800 - ogg_stream::REFILL_SIZE},
  };
  for (const Case& c : cases) {
    // Packs the case into one number: 11 is song 1 looping, 20 is song 2 played once.
    SCOPED_TRACE(c.song * 10 + c.loop);
    ogg_stream stream(m_nSource, m_aBuffers[0], m_aBuffers[1]);
    std::string error;
    ASSERT_EQ(stream.open((".\\music\\" + std::to_string(c.song) + ".ogg").c_str(), error), 0);
    EXPECT_EQ(stream.GetRate(), 44100);
    EXPECT_EQ(stream.GetChannels(), 2);
    stream.SetLoop(c.loop);
    EXPECT_TRUE(stream.Refill(m_aBuffers[0]));
    EXPECT_EQ(BufferSize(0), c.first);
    EXPECT_EQ(stream.Refill(m_aBuffers[1]), c.second != 0);
    if (c.second) {
      EXPECT_EQ(BufferSize(1), c.second);
    }
  }
}

TEST_F(OggStreamTest, ASongWithoutSamplesNeverPlaysEvenWhenLooping) {
  Song(1, Tone(0.0));
  ogg_stream stream(m_nSource, m_aBuffers[0], m_aBuffers[1]);
  std::string error;
  ASSERT_EQ(stream.open(".\\music\\1.ogg", error), 0);
  stream.SetLoop(true);
  // Looping back to the start yields no data either, so the refill has to give up instead of
  // wrapping for ever.
  EXPECT_FALSE(stream.Refill(m_aBuffers[0]));
  EXPECT_FALSE(stream.Play());
}

TEST_F(OggStreamTest, ASongShorterThanOneBufferPlaysFromTheFirstBuffer) {
  Song(1, Tone(0.1));
  ogg_stream stream(m_nSource, m_aBuffers[0], m_aBuffers[1]);
  std::string error;
  ASSERT_EQ(stream.open(".\\music\\1.ogg", error), 0);
  ASSERT_TRUE(stream.Play());
  EXPECT_TRUE(stream.IsPlaying());
  // The first buffer took the whole song, so the second was never queued.
  EXPECT_EQ(SourceInt(AL_BUFFERS_QUEUED), 1);
  EXPECT_TRUE(stream.Update());  // nothing processed yet
  EXPECT_TRUE(RunFramesUntil([&] { return stream.IsStopped(); }));
  EXPECT_FALSE(stream.Update());  // the song has ended
}

TEST_F(OggStreamTest, ALoopingSongIsRefilledFromTheFrameAndNeverRunsDry) {
  OggToneSpec spec;
  spec.seconds = 0.2;
  spec.rate = 192000;  // one 262,144-byte block is only 0.34 s of this
  Song(1, MakeOggTone(spec));
  ogg_stream stream(m_nSource, m_aBuffers[0], m_aBuffers[1]);
  std::string error;
  ASSERT_EQ(stream.open(".\\music\\1.ogg", error), 0);
  stream.SetLoop(true);
  stream.SetVolume(0.5f);
  EXPECT_FLOAT_EQ(stream.GetVolume(), 0.5f);
  ASSERT_TRUE(stream.Play());
  EXPECT_EQ(SourceInt(AL_BUFFERS_QUEUED), 2);
  int refills = 0;
  bool steady = true;
  RunFramesUntil(
      [&] {
        // The count is read before Update, which takes processed buffers off the queue to refill
        // them.
        refills += SourceInt(AL_BUFFERS_PROCESSED);
        // Once one check fails, steady stays false and the && skips the later calls. A queue of 2
        // after each Update means that every finished buffer was put back.
        steady = steady && stream.Update() && stream.IsPlaying() && SourceInt(AL_BUFFERS_QUEUED) == 2;
        return refills >= 2 || !steady;
      },
      3000);
  EXPECT_TRUE(steady);
  EXPECT_GE(refills, 2);
  // A stream that ran dry and was restarted would also report that it is playing; the log tells
  // the two apart.
  EXPECT_EQ(Log().find("restarting audio stream that ran out"), std::string::npos);

  EXPECT_TRUE(stream.Pause(true));
  EXPECT_FALSE(stream.IsPlaying());
  EXPECT_TRUE(stream.Pause(false));
  EXPECT_TRUE(stream.IsPlaying());
  stream.Release();
  // Release empties the queue but leaves the source itself alive, so it can still be queried here.
  EXPECT_EQ(SourceInt(AL_BUFFERS_QUEUED), 0);
  EXPECT_FALSE(stream.IsPlaying());
  stream.Release();  // a second release does nothing
}

}  // namespace
