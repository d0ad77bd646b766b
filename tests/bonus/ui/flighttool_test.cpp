// selvo-tool flight as a person runs it on a test pack: one card's flight
// drawn as a strip of frames.
#include <gtest/gtest.h>

#include <string>

#include "bonus/engine/selvotoolrun.h"
#include "bonus/game/cardpack.h"
#include "support/tempfolder.h"
#include "tools/selvopack/pngread.h"

namespace {

// The first column (from the left of frame k) whose pixel differs from the
// table's green, or -1.
int FirstCardColumn(const RgbaPicture& picture, int frameWidth, int k) {
  for (int x = 0; x < frameWidth; ++x) {
    for (int y = 0; y < picture.height; ++y) {
      const uint8_t* p = &picture.pixels[(static_cast<size_t>(y) * picture.width + k * frameWidth + x) * 4];
      if (p[0] != 0x1E || p[1] != 0x5A || p[2] != 0x32) return x;
    }
  }
  return -1;
}

TEST(SelvoFlightTool, DrawsTheCardAlongItsFlight) {
  TempFolder folder;
  ASSERT_TRUE(WriteCardPack(folder / "pack"));
  ToolRun run = RunSelvoTool("", "flight --pack '" + folder / "pack" + "' '" + folder / "flight.png" + "'");
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("card from (8, 12) to (40, 18)"), std::string::npos) << run.output;
  RgbaPicture picture;
  std::string error;
  ASSERT_TRUE(ReadPngRgba(folder / "flight.png", &picture, &error)) << error;
  // Ten frames of 7 x 3 cards of 8 x 12.
  EXPECT_EQ(picture.width, 560);
  EXPECT_EQ(picture.height, 36);
  const int first = FirstCardColumn(picture, 56, 0), last = FirstCardColumn(picture, 56, 9);
  EXPECT_GE(first, 0);
  EXPECT_GT(last, first + 20);  // the card travelled 32 pixels to the right

  EXPECT_EQ(RunSelvoTool("", "flight --pack '" + folder / "none" + "' '" + folder / "x.png" + "'").code, 1);
  EXPECT_EQ(RunSelvoTool("", "flight only.png").code, 2);
}

}  // namespace
