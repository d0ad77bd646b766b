// The face creator's data as the program finds it: the catalogue in the
// card games' archive names pieces whose pictures lie in the talking-piece
// archive with every cel their views use, and the seed faces beside the
// program use only catalogued pieces, each with its voice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "kivlib/platform/archive.h"
#include "kivlib/platform/recordstream.h"
#include "kivlib/platform/sprite.h"
#include "shell/facerecord.h"

namespace {

const std::string kBin = PELLOR_BIN_DIR;
const char* const kKinds[FACE_FEATURE_KINDS] = {"TORSO", "CLOTHING", "HEAD",  "LEYE",  "REYE",       "HAIR",
                                                "NOSE",  "MOUTH",    "LBROW", "RBROW", "FACIALHAIR", "GLASSES"};

std::string Entry(PRF& archive, ResourceType type, int32_t number) {
  uint8_t* data = nullptr;
  int32_t size = 0;
  if (!archive.LoadEntry(type, number, &data, &size)) return {};
  std::string bytes(reinterpret_cast<const char*>(data), static_cast<size_t>(size));
  std::free(data);
  return bytes;
}

class FaceData : public ::testing::Test {
 protected:
  void SetUp() override {
    PRF main;
    ASSERT_TRUE(main.Open((kBin + "/Pellor Card Games.pod").c_str(), "rb"));
    m_sCatalogue = Entry(main, RT_INI, 1022005);
    ASSERT_FALSE(m_sCatalogue.empty());
    EXPECT_EQ(Entry(main, RT_INI, 1000001), m_sCatalogue);
    // The lists as the catalogue reader takes them: keys 1, 2, ... in order.
    std::istringstream in(m_sCatalogue);
    int kind = -1;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == ';') continue;
      if (line[0] == '[') {
        kind = -1;
        for (int k = 0; k < FACE_FEATURE_KINDS; ++k)
          if (line == "[" + std::string(kKinds[k]) + "]") kind = k;
        ASSERT_NE(kind, -1) << line;
        continue;
      }
      ASSERT_NE(kind, -1) << line;
      const size_t eq = line.find('=');
      ASSERT_EQ(std::atoi(line.substr(0, eq).c_str()), static_cast<int>(m_aLists[kind].size()) + 1) << line;
      m_aLists[kind].push_back(std::atoi(line.substr(eq + 1).c_str()));
    }
    ASSERT_TRUE(m_oPieces.Open((kBin + "/characters/1020000.prf").c_str(), "rb"));
    EXPECT_EQ(m_oPieces.GetKind(), PRF::KIND_NATIVE);
  }
  // The cels of the first loop of a picture in the piece archive; 0 when
  // it is missing.
  int Cels(int32_t number) {
    const std::string bytes = Entry(m_oPieces, RT_TEX, number);
    if (bytes.empty()) return 0;
    TSprite sprite(RT_TEX, number, reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()),
                   nullptr);
    return sprite.HasImage() ? sprite.GetCelCount(0) : 0;
  }

  std::string m_sCatalogue;
  std::vector<int32_t> m_aLists[FACE_FEATURE_KINDS];
  PRF m_oPieces;
};

TEST_F(FaceData, EveryCataloguedPieceHasThePicturesItsViewsUse) {
  // Pictures after the piece's own and the cels each must hold, by kind.
  const std::vector<int> cels[FACE_FEATURE_KINDS] = {{5}, {1}, {5, 4, 4, 4}, {5, 5, 1}, {5, 5, 1}, {2},
                                                     {1, 1, 1}, {15, 15, 15}, {3, 3, 3}, {3, 3, 3}, {15}, {1}};
  for (int kind = 0; kind < FACE_FEATURE_KINDS; ++kind) {
    ASSERT_FALSE(m_aLists[kind].empty()) << kKinds[kind];
    for (int32_t piece : m_aLists[kind]) {
      EXPECT_GE(piece, FIRST_TALKING_PIECE) << kKinds[kind];
      for (size_t i = 0; i < cels[kind].size(); ++i)
        EXPECT_GE(Cels(piece + static_cast<int32_t>(i)), cels[kind][i]) << kKinds[kind] << " " << piece << " + " << i;
    }
  }
  EXPECT_EQ(m_aLists[TORSO].size(), 4u);
  EXPECT_EQ(m_aLists[LEYE].size(), m_aLists[REYE].size());
  EXPECT_EQ(m_aLists[LBROW].size(), m_aLists[RBROW].size());
  // Glasses that stand still and glasses that glint.
  int still = 0, glint = 0;
  for (int32_t piece : m_aLists[GLASSES]) (Cels(piece) > 1 ? glint : still)++;
  EXPECT_GT(still, 0);
  EXPECT_GT(glint, 0);
}

TEST_F(FaceData, SeedFacesWearCataloguedPiecesAndHaveVoices) {
  int faces = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kBin + "/FaceCreator")) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".fac") continue;
    SCOPED_TRACE(name);
    ++faces;
    EXPECT_TRUE(IsPlainFaceName(name.c_str()));
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    FaceRecord record;
    ASSERT_TRUE(record.FromBytes(bytes));
    EXPECT_TRUE(PiecesCanSpeak(record.pieces));
    EXPECT_LE(record.skin, 3);
    for (int kind = 0; kind < FACE_FEATURE_KINDS; ++kind) {
      const int32_t piece = record.pieces[kind];
      if (piece == 0) continue;
      bool listed = false;
      for (int32_t p : m_aLists[kind]) listed = listed || p == piece;
      EXPECT_TRUE(listed) << kKinds[kind] << " " << piece;
    }
    EXPECT_NE(record.pieces[HEAD], 0);
    // The torso is the one the clothing is cut for.
    for (size_t i = 0; i < m_aLists[CLOTHING].size(); ++i) {
      if (m_aLists[CLOTHING][i] != record.pieces[CLOTHING]) continue;
      const size_t torso = (i / 6) % 2 == 1 ? i % 2 + 2 : i % 2;
      EXPECT_EQ(record.pieces[TORSO], m_aLists[TORSO][torso]);
    }
    std::ifstream voiceIn(entry.path().parent_path() / (entry.path().stem().string() + ".voc"), std::ios::binary);
    const std::string voiceBytes((std::istreambuf_iterator<char>(voiceIn)), std::istreambuf_iterator<char>());
    ASSERT_EQ(voiceBytes.size(), 4u);
    int32_t voice = 0;
    RecordStream stream(voiceBytes);
    stream.Sync(voice);
    EXPECT_GE(voice, HUMAN_VOICE_MALE_1);
    EXPECT_LE(voice, HUMAN_VOICE_FEMALE_5);
  }
  EXPECT_GE(faces, 6);
}

}  // namespace
