// The card-games program's sounds as built: every effect it names is an
// "OGG " resource of the archive and every song a file in bin/music, each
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
#include "tests/support/resourcetesting.h"

namespace {

struct Decoded {
  bool ok = false;
  int channels = 0;
  long rate = 0;
  double seconds = 0;
  int peak = 0;       // largest sample magnitude, of 32768
  double rms = 0;     // of 1.0 at full scale
};

// Decodes a whole opened stream and closes it.
Decoded DecodeAll(OggVorbis_File& vorbis) {
  Decoded d;
  vorbis_info* info = ov_info(&vorbis, -1);
  d.channels = info ? info->channels : 0;
  d.rate = info ? info->rate : 0;
  char buffer[8192];
  long long frames = 0;
  double sum = 0;
  d.ok = d.channels > 0 && d.rate > 0;
  for (;;) {
    int section = 0;
    long got = ov_read(&vorbis, buffer, sizeof buffer, 0, 2, 1, &section);
    if (got < 0) d.ok = false;
    if (got <= 0) break;
    for (long i = 0; i + 1 < got; i += 2) {
      int s = static_cast<int16_t>(static_cast<uint8_t>(buffer[i]) | (static_cast<uint8_t>(buffer[i + 1]) << 8));
      d.peak = std::max(d.peak, std::abs(s));
      sum += static_cast<double>(s) * s;
    }
    frames += got / 2;
  }
  ov_clear(&vorbis);
  if (d.ok && frames > 0) {
    d.seconds = static_cast<double>(frames) / d.channels / static_cast<double>(d.rate);
    d.rms = std::sqrt(sum / static_cast<double>(frames)) / 32768.0;
  }
  return d;
}

Decoded DecodeBytes(const uint8_t* data, int32_t size) {
  FILE* file = data && size > 0 ? fmemopen(const_cast<uint8_t*>(data), static_cast<size_t>(size), "rb") : nullptr;
  OggVorbis_File vorbis;
  if (!file) return {};
  if (ov_open(file, &vorbis, nullptr, 0) < 0) {
    std::fclose(file);
    return {};
  }
  return DecodeAll(vorbis);  // ov_clear closes the file
}

Decoded DecodeFile(const std::string& path) {
  OggVorbis_File vorbis;
  if (ov_fopen(path.c_str(), &vorbis) < 0) return {};
  return DecodeAll(vorbis);
}

// Splits the fixture's "effect N" and "song N" lines.
void ReadSounds(std::vector<int32_t>& effects, std::vector<int32_t>& songs) {
  for (const std::string& line : ReadFixtureList("card-games-sounds.txt")) {
    size_t blank = line.find(' ');
    ASSERT_NE(blank, std::string::npos) << line;
    int32_t number = std::stoi(line.substr(blank + 1));
    std::string kind = line.substr(0, blank);
    ASSERT_TRUE(kind == "effect" || kind == "song") << line;
    (kind == "effect" ? effects : songs).push_back(number);
  }
}

void ExpectAudible(const Decoded& d, const std::string& what) {
  EXPECT_TRUE(d.ok) << what;
  EXPECT_LT(d.peak, 32000) << what << " clips";
  EXPECT_GT(d.peak, 3000) << what << " is nearly silent";
  EXPECT_GT(d.rms, 0.005) << what << " is nearly silent";
}

class CardGamesSounds : public restest::ResourceWorld {};

TEST_F(CardGamesSounds, EveryEffectIsAShortSoundInTheArchive) {
  std::vector<int32_t> effects, songs;
  ReadSounds(effects, songs);
  ASSERT_FALSE(effects.empty());
  AddArchiveFolder(PELLOR_BIN_DIR);
  AddArchiveName("Pellor Card Games.pod");
  Application app;
  gApp = &app;
  ASSERT_TRUE(app.Init());
  for (int32_t number : effects) {
    Resource* resource = app.m_poResourceManager->GetResource(RT_OGG, number);
    ASSERT_NE(resource, nullptr) << number;
    Decoded d = DecodeBytes(resource->GetData(), resource->GetSize());
    app.m_poResourceManager->ReleaseResource(resource);
    ExpectAudible(d, "effect " + std::to_string(number));
    EXPECT_GE(d.seconds, 0.05) << number;
    EXPECT_LE(d.seconds, 3.0) << number;
  }
  app.Shutdown();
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

}  // namespace
