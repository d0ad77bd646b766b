// selvo-tool render as a person runs it: a small pack, a scene file, a PNG.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "selvotoolrun.h"
#include "support/tempfolder.h"
#include "tools/selvopack/packwrite.h"
#include "tools/selvopack/pngread.h"

namespace {

// Each test gets its own temporary folder holding a pack of three pictures, and Render writes the
// scene and the PNG beside it.
class SelvoRenderTool : public ::testing::Test {
 protected:
  SelvoRenderTool() {
    PackRecord red{0, 10, 10, 0, "red", {}};
    // Pack pixels are stored blue, green, red: these bytes come out as pure red in the PNG.
    for (int i = 0; i < 100; ++i) red.data.insert(red.data.end(), {0, 0, 255});
    PackRecord ball{2, 8, 8, 2, "ball", std::vector<uint8_t>(8 * 8 * 3, 200)};
    // In the plane, 0 shows the ball's pixel and 255 hides it.
    PackRecord plane{14, 8, 8, 0, "ballplane", std::vector<uint8_t>(8 * 8, 0)};
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 4; ++x) plane.data[y * 8 + x] = 255;  // the left half clear
    std::string error;
    EXPECT_TRUE(WriteImagePack(folder / "pack", {red, ball, plane}, 0, &error)) << error;
  }
  ToolRun Render(const std::string& scene) {
    folder.Write("scene.txt", "pack pack\nbackground 0x000080\n" + scene);
    return RunSelvoTool("", "render '" + folder / "scene.txt" + "' '" + folder / "out.png" + "'");
  }
  // Red, green, blue of the written picture's pixel.
  std::vector<int> Pixel(int x, int y) {
    RgbaPicture picture;
    std::string error;
    // An unreadable picture gives an empty vector, which fails the comparison without touching any
    // pixels.
    if (!ReadPngRgba(folder / "out.png", &picture, &error)) return {};
    const uint8_t* p = &picture.pixels[(static_cast<size_t>(y) * picture.width + x) * 4];
    return {p[0], p[1], p[2]};
  }

  TempFolder folder;
};

TEST_F(SelvoRenderTool, PlacesMirrorsAndBlendsPictures) {
  ToolRun run = Render(
      "object red 0 0 5 5\n"
      "object ball 2 1 50 50 1   # centred, mirrored left to right\n"
      "object red 7 0 100 5 0 128\n");
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_EQ(Pixel(5, 5), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(Pixel(4, 5), (std::vector<int>{0, 0, 128}));
  // The 8-pixel ball centred on 50 covers x 46 to 53. Mirrored, its shown half lies at 46 to 49.
  EXPECT_EQ(Pixel(47, 50), (std::vector<int>{200, 200, 200}));  // the shown half, now on the left
  EXPECT_EQ(Pixel(52, 50), (std::vector<int>{0, 0, 128}));
  // Strength 128 mixes half and half: red 255 * 128 / 256 = 127, and the background's blue 128
  // falls to 64.
  EXPECT_EQ(Pixel(100, 5), (std::vector<int>{127, 0, 64}));
}

TEST_F(SelvoRenderTool, DrawsASequenceOfFrames) {
  ToolRun run = Render("object red 0 0 5 5\nframe\nset 0 x 20\nframe\nframe\n");
  ASSERT_EQ(run.code, 0) << run.output;
  // The repainted area unites the old place (x 5 to 14) with the new one (x 20 to 29).
  EXPECT_NE(run.output.find("frame 2: repainted 5,5 to 29,14"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("frame 3: nothing changed"), std::string::npos) << run.output;
  // The PNG shows the last frame, with the background restored where the object had been.
  EXPECT_EQ(Pixel(5, 5), (std::vector<int>{0, 0, 128}));
  EXPECT_EQ(Pixel(29, 14), (std::vector<int>{255, 0, 0}));
}

TEST_F(SelvoRenderTool, SaysWhichLineItCannotDraw) {
  ToolRun run = Render("object nothing 0 0 5 5\n");
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.output.find("scene.txt:3: the pack has no picture nothing"), std::string::npos) << run.output;
  // A bad number and an unknown object index also give 1, as errors in the scene. A missing scene
  // argument gives 2.
  EXPECT_EQ(Render("object red zero 0 5 5\n").code, 1);
  EXPECT_EQ(Render("set 4 x 1\n").code, 1);
  EXPECT_EQ(RunSelvoTool("", "render").code, 2);
}

}  // namespace

namespace {

TEST(SelvoRenderSprites, DrawsTheTestSprites) {
  TempFolder folder;
  ToolRun run = RunSelvoTool("", "render --sprites '" + folder / "sprites.png" + "'");
  ASSERT_EQ(run.code, 0) << run.output;
  RgbaPicture picture;
  std::string error;
  ASSERT_TRUE(ReadPngRgba(folder / "sprites.png", &picture, &error)) << error;
  auto at = [&](int x, int y) {
    const uint8_t* p = &picture.pixels[(static_cast<size_t>(y) * picture.width + x) * 4];
    // Packs the pixel as 0xRRGGBB, so the checks below can shift out single channels.
    return p[0] << 16 | p[1] << 8 | p[2];
  };
  EXPECT_EQ(at(5, 5), 0x1E5A32);
  EXPECT_GT(at(100, 170) >> 16, 190);  // the plain card's red diamond
  EXPECT_LT(at(100, 170) >> 8 & 255, 60);
  EXPECT_GT(at(90, 125) & 255, 200);  // its cream face
  EXPECT_GT(at(90, 125) >> 8 & 255, 200);
  // Any colour other than the background's shows that the glow was drawn.
  EXPECT_NE(at(500, 420), 0x1E5A32);  // the added glow
}

}  // namespace
