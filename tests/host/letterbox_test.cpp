#include <gtest/gtest.h>

#include "host/letterbox.h"

namespace {

using namespace host;

TEST(HostLetterbox, PicturePlacedLargestCentred) {
  struct Case {
    int areaW, areaH, picW, picH;
    Rect placed;
  } cases[] = {
      {800, 600, 800, 600, {0, 0, 800, 600}},        // same size
      {1920, 1080, 800, 600, {240, 0, 1680, 1080}},  // wide screen: bands left and right
      {800, 1000, 800, 600, {0, 200, 800, 800}},     // tall window: bands above and below
      {400, 300, 800, 600, {0, 0, 400, 300}},        // shrunk
      {0, 300, 800, 600, {0, 0, 0, 0}},              // nothing to place into
  };
  for (const Case& c : cases) {
    Letterbox box = FitPicture(c.areaW, c.areaH, c.picW, c.picH);
    EXPECT_EQ(box.placed, c.placed) << c.areaW << "x" << c.areaH;
  }
}

TEST(HostLetterbox, AreaPositionsMapBackToPicturePixels) {
  Letterbox box = FitPicture(1920, 1080, 800, 600);  // scale 1.8, 240 px bands
  struct Case {
    Point area, picture;
  } cases[] = {
      {{240, 0}, {0, 0}},
      {{241, 1}, {0, 0}},        // still inside the first scaled pixel
      {{242, 2}, {1, 1}},
      {{1679, 1079}, {799, 599}},
      {{1680, 540}, {800, 300}},  // right band: past the picture
      {{0, 0}, {-134, 0}},        // left band: negative
      {{239, 0}, {-1, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AreaToPicture(box, c.area), c.picture) << c.area.x << "," << c.area.y;
  }
  // Back and forth lands on the same pixel.
  for (int x : {0, 1, 17, 400, 799}) {
    Point a = PictureToArea(box, Point{x, x % 600});
    EXPECT_EQ(AreaToPicture(box, a), (Point{x, x % 600}));
  }
}

TEST(HostLetterbox, WindowCentredInWorkAreaWithinReach) {
  Rect work{0, 30, 1024, 768};
  // 640x480 client with a 3/26/3/3 frame: outer 646x509.
  EXPECT_EQ(CentreInWorkArea(work, 640, 480, 3, 26, 3, 3), (Point{189 + 3, 30 + 114 + 26}));
  // Taller than the work area: the caption stays on screen.
  EXPECT_EQ(CentreInWorkArea(work, 800, 760, 3, 26, 3, 3), (Point{109 + 3, 30 + 26}));
}

}  // namespace
