// The voice pipeline: mouth shapes from a sound and from phoneme timings land
// on the right ticks, every line's cues fit the 1,024 bytes the program
// reads, the same texts always give the same bytes, and only a changed line
// is spoken again.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/characterscript.h"
#include "support/tempfolder.h"
#include "tools/voicegen/voicecues.h"
#include "tools/voicegen/voicedata.h"

namespace {

using namespace voicegen;

std::vector<std::pair<int, int>> Pairs(const std::vector<CueFrame>& frames) {
  std::vector<std::pair<int, int>> pairs;
  for (const CueFrame& f : frames) pairs.emplace_back(f.shape, f.ticks);
  return pairs;
}

TEST(VoiceCues, ToneAndSilenceOpenAndCloseTheMouthOnTheirTicks) {
  const int rate = 22050;
  std::vector<int16_t> sound;
  auto silence = [&](double seconds) { sound.insert(sound.end(), static_cast<size_t>(seconds * rate), 0); };
  auto tone = [&](double seconds, double hz) {
    const size_t start = sound.size();
    for (size_t i = 0; i < static_cast<size_t>(seconds * rate); ++i)
      sound.push_back(static_cast<int16_t>(16000 * std::sin(2 * M_PI * hz * static_cast<double>(start + i) / rate)));
  };
  silence(0.5);
  tone(0.5, 300);
  silence(0.25);
  tone(0.25, 6000);  // a hiss
  silence(0.1);
  const std::vector<CueFrame> frames = FramesOfShapes(ShapesOfSound(sound.data(), sound.size(), rate));
  const std::vector<std::pair<int, int>> expected = {
      {MOUTH_CLOSED, 30}, {MOUTH_WIDE, 30}, {MOUTH_CLOSED, 15}, {MOUTH_TEETH, 15}, {MOUTH_CLOSED, 6}};
  EXPECT_EQ(Pairs(frames), expected);
  // The program reads them as they were written.
  const std::string bytes = CueBytes(frames);
  std::vector<CdsFrame> read;
  ASSERT_TRUE(ParseCdsFrames(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()), read));
  ASSERT_EQ(read.size(), frames.size());
  EXPECT_EQ(read[1].cel, MOUTH_WIDE);
  EXPECT_EQ(read[1].ticks, 30);
}

TEST(VoiceCues, PhonemeTimingsRoundToTicksWithoutDrift) {
  // pau to 0.2 s, m to 0.3 s (both closed: one frame), aa, s, ending at 0.61 s.
  const std::vector<TimedShape> shapes = {{ShapeOfPhone("pau"), 0.2}, {ShapeOfPhone("m"), 0.3},
                                          {ShapeOfPhone("aa"), 0.5},  {ShapeOfPhone("s"), 0.504},
                                          {ShapeOfPhone("s"), 0.55},  {ShapeOfPhone("pau"), 0.61}};
  const std::vector<std::pair<int, int>> expected = {
      {MOUTH_CLOSED, 18}, {MOUTH_WIDE, 12}, {MOUTH_TEETH, 3}, {MOUTH_CLOSED, 4}};
  EXPECT_EQ(Pairs(FramesOfShapes(shapes)), expected);
  EXPECT_EQ(ShapeOfPhone("f"), MOUTH_LIP_BITE);
  EXPECT_EQ(ShapeOfPhone("zz-unknown"), MOUTH_SLIGHT);
}

TEST(VoiceCues, ALongLineFitsTheProgramsLimitAndKeepsItsLength) {
  std::vector<TimedShape> shapes;
  double t = 0;
  for (int i = 0; i < 3000; ++i) {  // 3,000 changes of shape: far too many frames
    t += (i % 7 + 1) / 60.0;
    shapes.push_back(TimedShape{static_cast<uint8_t>(1 + i % 14), t});
  }
  t += 10.0;  // and a held shape of ten seconds, over 255 ticks
  shapes.push_back(TimedShape{MOUTH_ROUND, t});
  const std::vector<CueFrame> frames = FramesOfShapes(shapes);
  EXPECT_LE(CueBytes(frames).size(), kMaxCueBytes);
  int ticks = 0;
  for (const CueFrame& f : frames) {
    ticks += f.ticks;
    EXPECT_GT(f.ticks, 0);
  }
  EXPECT_EQ(ticks, std::lround(t * 60));
  ASSERT_GE(frames.size(), 3u);
  // The held shape is split at 255 ticks (it may have taken over short
  // neighbours' ticks too).
  EXPECT_EQ(Pairs({frames.end() - 3, frames.end() - 1}),
            (std::vector<std::pair<int, int>>{{MOUTH_ROUND, 255}, {MOUTH_ROUND, 255}}));
  EXPECT_EQ(frames.back().shape, MOUTH_ROUND);
  EXPECT_GE(frames.back().ticks, 90);
  for (size_t i = 1; i + 2 < frames.size(); ++i) EXPECT_NE(frames[i].shape, frames[i - 1].shape) << i;
}

TEST(VoiceData, MalformedSourcesAreRefusedWithTheirLine) {
  struct Case {
    bool voices;
    const char* text;
    const char* says;
  } cases[] = {
      {true, "13 Chloe flite slt 190\n", "expected"},
      {true, "13 Chloe flite slt 190 0.9\n13 Chloe flite slt 190 0.9\n", "twice"},
      {true, "13 Chloe festival slt - -\n", "flite or espeak"},
      {true, "13 Chloe flite slt 900 1\n", "pitch"},
      {true, "13 ../x flite slt - -\n", "plain word"},
      {false, "1026 0 Fine.\n1026 2 Skipped one.\n", "needs line 1"},
      {false, "1026 0\n", "no text"},
      {false, "10000 0 Too big.\n", "situation"},
      {false, "1026 99 Too many.\n", "line"},
  };
  for (const Case& c : cases) {
    std::string error;
    std::vector<VoiceSpec> voices;
    std::vector<LineSpec> lines;
    const bool ok = c.voices ? ParseVoices(c.text, "v.txt", voices, error) : ParseLines(c.text, "l.txt", lines, error);
    EXPECT_FALSE(ok) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_NE(error.find(".txt:"), std::string::npos) << error;
  }
  std::string error;
  std::vector<LineSpec> lines;
  ASSERT_TRUE(ParseLines("# a comment\n\n1026 0 Oh, well.\n4079 0 Hearts!\n1026 1 Again?\n", "l.txt", lines, error));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].text, "Again?");
  EXPECT_EQ(LineResource(13, 4079, 2), 13407902);
  // A lesson's lines, said by number, may skip numbers but never go back.
  ASSERT_TRUE(ParseLines("1038 0 Hello.\n1038 2 Next.\n1038 6 Then.\n", "l.txt", lines, error, true)) << error;
  EXPECT_EQ(lines.size(), 3u);
  EXPECT_FALSE(ParseLines("1038 2 Next.\n1038 2 Again.\n", "l.txt", lines, error, true));
  EXPECT_NE(error.find("needs line 3 or above"), std::string::npos) << error;
  EXPECT_EQ(LineResource(1003, 1038, 68), 1003103868);
  // A lesson's lines may be spoken by the character who teaches it, and
  // only a lesson's.
  ASSERT_TRUE(ParseLines("1038 0 Hi.\n@voice 13\n1118 0 Bridge.\n@voice -\n1038 2 Hearts.\n", "l.txt", lines, error,
                         true))
      << error;
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].speaker, 0);
  EXPECT_EQ(lines[1].speaker, 13);
  EXPECT_EQ(lines[2].speaker, 0);
  EXPECT_FALSE(ParseLines("@voice 13\n1026 0 Mine.\n", "l.txt", lines, error));
  EXPECT_NE(error.find("lesson"), std::string::npos) << error;
  EXPECT_FALSE(ParseLines("@voice Chloe\n", "l.txt", lines, error, true));
  // A game's prompt in a lesson's file keeps its own sound number and does
  // not count as a line of a situation.
  ASSERT_TRUE(ParseLines("1038 4 Hi.\n@sound 4054 Pairs now.\n1038 5 On.\n", "l.txt", lines, error, true)) << error;
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].sound, 4054);
  EXPECT_EQ(lines[1].text, "Pairs now.");
  struct Refused {
    const char* text;
    bool byNumber;
    const char* says;
  } refused[] = {{"@sound 4054 Pairs.\n", false, "lesson"},
                 {"@sound 4054\n", true, "no text"},
                 {"@sound 0 Pairs.\n", true, "sound"},
                 {"@sound 1003103800 Pairs.\n", true, "sound"},
                 {"@sound 4054 Pairs.\n@sound 4054 Again.\n", true, "twice"}};
  for (const Refused& r : refused) {
    EXPECT_FALSE(ParseLines(r.text, "l.txt", lines, error, r.byNumber)) << r.text;
    EXPECT_NE(error.find(r.says), std::string::npos) << error;
  }
}

int RunVoicegen(const std::string& arguments) {
  std::string command = std::string(PELLOR_BIN_DIR) + "/pellor-voicegen " + arguments + " 2>/dev/null";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

size_t CountFiles(const std::string& folder) {
  size_t n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) n += entry.is_regular_file() ? 1 : 0;
  return n;
}

TEST(VoiceGenerator, CleanBuildsAreByteIdenticalAndOnlyChangedLinesAreSpokenAgain) {
  TempFolder t;
  t.Write("voices.txt", "5 Five flite kal 120 1.1\n6 Six espeak en-us+f2 60 170\n");
  t.Write("lines/5.txt", "1026 0 Well, that was a shame.\n1026 1 Next time.\n1028 0 Lovely!\n");
  t.Write("lines/6.txt", "1028 0 Splendid, simply splendid.\n");
  for (const char* run : {"a", "b"})
    ASSERT_EQ(RunVoicegen("build " + (t / "voices.txt") + " " + (t / "lines") + " " + (t / run) + "-cache " +
                          (t / run) + " 5 6"),
              0);
  for (const char* name : {"5102600.ogg", "5102600.cds", "5102601.ogg", "5102800.ogg", "6102800.ogg", "6102800.cds",
                           "5102600.clc", "5102800.clc", "6102800.clc"}) {
    const std::string a = t.Read(std::string("a/") + name);
    EXPECT_FALSE(a.empty()) << name;
    EXPECT_EQ(a, t.Read(std::string("b/") + name)) << name;
  }
  EXPECT_EQ(t.Read("a/5102600.clc"), std::string("\x02\0\0\0", 4));
  EXPECT_EQ(CountFiles(t / "a"), 11u);
  // The stream serial is the line's resource number.
  const std::string ogg = t.Read("a/5102601.ogg");
  ASSERT_GT(ogg.size(), 18u);
  EXPECT_EQ(static_cast<uint8_t>(ogg[14]) | static_cast<uint8_t>(ogg[15]) << 8 | static_cast<uint8_t>(ogg[16]) << 16 |
                static_cast<uint8_t>(ogg[17]) << 24,
            5102601);

  // One line changed and one taken out: the unchanged lines come from the
  // cache (a marked entry shows it), the changed one is spoken again, and
  // the removed line leaves the output and the cache.
  EXPECT_EQ(CountFiles(t / "a-cache"), 8u);
  for (const auto& entry : std::filesystem::directory_iterator(t / "a-cache"))
    if (t.Read("a-cache/" + entry.path().filename().string()) == t.Read("a/5102800.ogg"))
      t.Write("a-cache/" + entry.path().filename().string(), "marked");
  t.Write("lines/5.txt", "1026 0 Well, that was a pity.\n1028 0 Lovely!\n");
  ASSERT_EQ(RunVoicegen("build " + (t / "voices.txt") + " " + (t / "lines") + " " + (t / "a-cache") + " " + (t / "a") +
                        " 5 6"),
            0);
  EXPECT_EQ(t.Read("a/5102800.ogg"), "marked");
  EXPECT_EQ(CountFiles(t / "a-cache"), 6u);
  EXPECT_FALSE(t.Exists("a/5102601.ogg"));
  EXPECT_NE(t.Read("a/5102600.ogg"), t.Read("b/5102600.ogg"));
  EXPECT_EQ(t.Read("a/5102600.clc"), std::string("\x01\0\0\0", 4));

  // A voice without lines, or an unknown voice, fails the build.
  EXPECT_NE(RunVoicegen("build " + (t / "voices.txt") + " " + (t / "lines") + " " + (t / "c-cache") + " " + (t / "c") +
                        " 7"),
            0);
}

TEST(VoiceGenerator, ALessonsPromptIsASoundUnderItsOwnNumber) {
  TempFolder t;
  t.Write("voices.txt", "1005 lessons flite kal 120 1.1\n");
  t.Write("lines/1005.txt", "1038 0 Hello.\n@sound 4054 Put your pairs down now.\n");
  ASSERT_EQ(RunVoicegen("build " + (t / "voices.txt") + " " + (t / "lines") + " " + (t / "cache") + " " + (t / "out") +
                        " 1005"),
            0);
  const std::string ogg = t.Read("out/4054.ogg");
  ASSERT_GT(ogg.size(), 18u);
  EXPECT_EQ(ogg.substr(0, 4), "OggS");
  EXPECT_FALSE(t.Exists("out/4054.cds"));  // no face speaks it
  EXPECT_TRUE(t.Exists("out/1005103800.ogg"));
  EXPECT_EQ(CountFiles(t / "out"), 3u);
}

}  // namespace
