// The card-games program's sounds as built: every effect it names is an
// "OGG " resource of the archive, every spoken prompt one of the tutorials'
// archive, and every song a file in bin/music, each
// decodes, has a fitting length, is not silent and does not clip.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "kivlib/platform/application.h"
#include "kivlib/platform/resourcemanager.h"
#include "tests/data/fixturelist.h"
#include "tests/data/oggdecode.h"
#include "tests/support/resourcetesting.h"

namespace {

Decoded DecodeFile(const std::string& path) {
  OggVorbis_File vorbis;
  if (ov_fopen(path.c_str(), &vorbis) < 0) return {};
  return DecodeAll(vorbis);
}

// Splits the fixture's "effect N", "prompt N" and "song N" lines.
void ReadSounds(std::vector<int32_t>& effects, std::vector<int32_t>& songs, std::vector<int32_t>* prompts = nullptr) {
  for (const std::string& line : ReadFixtureList("card-games-sounds.txt")) {
    size_t blank = line.find(' ');
    ASSERT_NE(blank, std::string::npos) << line;
    int32_t number = std::stoi(line.substr(blank + 1));
    std::string kind = line.substr(0, blank);
    ASSERT_TRUE(kind == "effect" || kind == "song" || kind == "prompt") << line;
    if (kind == "prompt") {
      if (prompts) prompts->push_back(number);
      continue;
    }
    (kind == "effect" ? effects : songs).push_back(number);
  }
}

void ExpectAudible(const Decoded& d, const std::string& what) {
  EXPECT_TRUE(d.ok) << what;
  EXPECT_LT(d.peak, 32000) << what << " clips";
  EXPECT_GT(d.peak, 3000) << what << " is nearly silent";
  EXPECT_GT(d.rms, 0.005) << what << " is nearly silent";
}

class CardGamesSounds : public restest::ResourceWorld {
 protected:
  // Every number is an audible "OGG " resource of the archive, of a length
  // between the two.
  void ExpectInArchive(const std::string& folder, const char* archive, const std::vector<int32_t>& numbers,
                       const std::string& what, double shortest, double longest) {
    ASSERT_FALSE(numbers.empty()) << what;
    AddArchiveFolder(folder.c_str());
    AddArchiveName(archive);
    Application app;
    gApp = &app;
    ASSERT_TRUE(app.Init());
    for (int32_t number : numbers) {
      Resource* resource = app.m_poResourceManager->GetResource(RT_OGG, number);
      ASSERT_NE(resource, nullptr) << what << " " << number;
      Decoded d = DecodeBytes(resource->GetData(), resource->GetSize());
      app.m_poResourceManager->ReleaseResource(resource);
      ExpectAudible(d, what + " " + std::to_string(number));
      EXPECT_GE(d.seconds, shortest) << number;
      EXPECT_LE(d.seconds, longest) << number;
    }
    app.Shutdown();
  }
};

TEST_F(CardGamesSounds, EveryEffectIsAShortSoundInTheArchive) {
  std::vector<int32_t> effects, songs;
  ReadSounds(effects, songs);
  ExpectInArchive(PELLOR_BIN_DIR, "Pellor Card Games.pod", effects, "effect", 0.05, 3.0);
}

TEST_F(CardGamesSounds, EveryPromptIsSpokenInTheTutorialsArchive) {
  std::vector<int32_t> effects, songs, prompts;
  ReadSounds(effects, songs, &prompts);
  ExpectInArchive(std::string(PELLOR_BIN_DIR) + "/characters", "tutorials.pod", prompts, "prompt", 0.5, 10.0);
}

TEST(CardGamesSongs, EverySongIsHalfAMinuteOfMusic) {
  std::vector<int32_t> effects, songs;
  ReadSounds(effects, songs);
  ASSERT_FALSE(songs.empty());
  uintmax_t bytes = 0;
  for (int32_t number : songs) {
    std::string path = std::string(PELLOR_BIN_DIR) + "/music/" + std::to_string(number) + ".ogg";
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    bytes += std::filesystem::file_size(path);
    Decoded d = DecodeFile(path);
    ExpectAudible(d, "song " + std::to_string(number));
    EXPECT_GT(d.rms, 0.03) << number;  // music plays throughout, not one note
    EXPECT_GE(d.seconds, 20.0) << number;
    EXPECT_LE(d.seconds, 40.5) << number;
  }
  EXPECT_LT(bytes, 15u * 1024 * 1024);
}

// Pellor Casino's songs (the casino song's tracks among them) and its room's
// loop, streamed from bin/streams; its effects in its own archive.
void ReadCasinoSounds(std::vector<std::string>& streams, std::vector<int32_t>& effects) {
  for (const std::string& line : ReadFixtureList("casino-sounds.txt")) {
    if (line.rfind("effect ", 0) == 0)
      effects.push_back(std::stoi(line.substr(7)));
    else {
      ASSERT_EQ(line.rfind("stream ", 0), 0u) << line;
      streams.push_back(line.substr(7));
    }
  }
}

TEST(CasinoSongs, EverySongIsMusicInTheStreamsFolder) {
  std::vector<std::string> streams;
  std::vector<int32_t> effects;
  ReadCasinoSounds(streams, effects);
  ASSERT_EQ(streams.size(), 9u);
  for (const std::string& number : streams) {
    const std::string path = std::string(PELLOR_BIN_DIR) + "/streams/" + number + ".ogg";
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    Decoded d = DecodeFile(path);
    ExpectAudible(d, "stream " + number);
    EXPECT_GE(d.seconds, 20.0) << number;
  }
}

TEST_F(CardGamesSounds, EveryCasinoEffectIsAShortSoundInItsArchive) {
  std::vector<std::string> streams;
  std::vector<int32_t> effects;
  ReadCasinoSounds(streams, effects);
  ExpectInArchive(PELLOR_BIN_DIR, "Pellor Casino.pod", effects, "casino effect", 0.05, 3.0);
}

}  // namespace
