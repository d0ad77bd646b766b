// The seated opponents' pictures and motions as built: each of the twelve
// opponents this product seats has its figure (mouth and eye cels and the
// clear head cel), its idles as "CDS " frames at the figure's number + k and
// each gesture and revenge reaction as a picture with the frames of every
// variant; every frame names a cel the picture has; the people's portraits
// have the cels of their idles.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "kivlib/platform/archive.h"
#include "kivlib/platform/sprite.h"
#include "shell/characterscript.h"
#include "shell/shellproducts.h"

namespace {

const std::string kArchive = std::string(PELLOR_BIN_DIR) + "/Pellor Card Games.pod";
constexpr int32_t kSeated[] = {13, 1, 3, 14, 15, 4, 7, 16, 9, 11, 17, 18};
constexpr int32_t FIGURE_CELS = 22;

class Figures : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_oArchive.Open(kArchive.c_str(), "rb")) << kArchive; }

  // The number of cels of a picture's first loop, 0 when it is missing.
  int32_t Cels(int32_t number) {
    uint8_t* data = nullptr;
    int32_t size = 0;
    if (!m_oArchive.LoadEntry(RT_TEX, number, &data, &size)) return 0;
    TSprite sprite(RT_TEX, number, data, size, nullptr);
    std::free(data);
    return sprite.HasImage() && sprite.GetLoopCount() > 0 ? sprite.GetCelCount(0) : 0;
  }
  // The frames of a "CDS " entry; fails the test when they are missing or
  // name a cel beyond cels.
  void ExpectFrames(int32_t number, int32_t cels) {
    uint8_t* data = nullptr;
    int32_t size = 0;
    ASSERT_TRUE(m_oArchive.LoadEntry(RT_CDS, number, &data, &size)) << number << " has no frames";
    std::vector<CdsFrame> frames;
    const bool parsed = ParseCdsFrames(data, size, frames);
    std::free(data);
    ASSERT_TRUE(parsed) << number;
    for (const CdsFrame& frame : frames) {
      EXPECT_LT(frame.cel, cels) << number;
      EXPECT_GT(frame.ticks, 0) << number;
    }
  }

  PRF m_oArchive;
};

TEST_F(Figures, EverySeatedOpponentHasItsCelsIdlesAndGestures) {
  for (int32_t id : kSeated) {
    SCOPED_TRACE("figure " + std::to_string(id));
    const CharacterRow* row = FindCharacterRowById(id);
    ASSERT_NE(row, nullptr);
    ASSERT_GT(row->idles, 0);
    for (int32_t view = row->baseView; view <= row->baseView + row->variant; ++view) {
      EXPECT_EQ(Cels(view), FIGURE_CELS) << view;
    }
    for (int k = 0; k < row->idles; ++k) ExpectFrames(row->baseView + k, FIGURE_CELS);
    int gestures = 0;
    for (const CharacterGesture& gesture : row->gestures) {
      if (gesture.view == 0) break;
      ++gestures;
      const int32_t cels = Cels(gesture.view);
      ASSERT_GT(cels, 1) << gesture.view;
      if (row->variant == 1) {
        EXPECT_EQ(Cels(gesture.view + 1), cels) << gesture.view + 1;
      }
      for (int v = 0; v < gesture.variants; ++v) ExpectFrames(gesture.view + v, cels);
    }
    EXPECT_GT(gestures, 0);
  }
}

// The people's portraits, the shell's and the product's: cels 0 to 8 for
// their idles and a clear cel for the head; every idle a portrait plays names
// one of them.
TEST_F(Figures, EveryPortraitHasItsIdleCelsAndAClearHead) {
  constexpr int32_t PORTRAIT_CELS = 10;
  constexpr int32_t LAST_PORTRAIT = 1012012 + SHELL_PORTRAIT_COUNT + PRODUCT_PORTRAIT_COUNT - 1;
  int (*const first)(int) = [](int) { return 0; };
  int (*const last)(int limit) = [](int limit) { return limit - 1; };
  for (int32_t view = 1012012; view <= LAST_PORTRAIT; ++view) {
    EXPECT_EQ(Cels(view), PORTRAIT_CELS) << view;
    for (auto draw : {first, last})
      for (const CdsFrame& frame : PortraitIdleFrames(view, draw)) EXPECT_LT(frame.cel, PORTRAIT_CELS - 1) << view;
  }
}

}  // namespace
