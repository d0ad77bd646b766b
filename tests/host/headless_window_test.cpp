/*
 * Drives the headless window backend and checks its arithmetic: where a window lands on the
 * screen, how points map between screen and client, and which frame pixels a present leaves in the
 * client. Screen size, work area and frame are set before the window is created, because its place
 * is worked out from them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/host.h"
#include "host/program.h"

namespace {

using namespace host;

// A 4x3 frame buffer whose pixel (x, y) has blue x, green y and red 0x80.
std::vector<uint8_t> SmallFrame() {
  std::vector<uint8_t> pixels(4 * 3 * 4);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      uint8_t* p = &pixels[(y * 4 + x) * 4];
      p[0] = static_cast<uint8_t>(x);
      p[1] = static_cast<uint8_t>(y);
      p[2] = 0x80;
      p[3] = 0;
    }
  return pixels;
}

TEST(HostHeadlessWindow, EveryWindowShowsTheProgramsIcon) {
  // The icons are compared by address below, so the backend must hand back the very pointers it
  // was given. Being static keeps the arrays valid for as long as the program-wide icon may point
  // at them.
  static const uint8_t large[4 * 2 * 2] = {}, small[4] = {};
  SetProgramIcon(IconPicture{2, 2, large}, IconPicture{1, 1, small});
  HeadlessBackend b;
  WindowSpec spec;
  spec.clientWidth = 64;
  spec.clientHeight = 48;
  for (int window = 0; window < 2; ++window) {  // a window made anew too (full screen and back)
    ASSERT_TRUE(b.CreateNativeWindow(spec));
    EXPECT_EQ(b.LargeIcon().rgba, large);
    EXPECT_EQ(b.LargeIcon().width, 2);
    EXPECT_EQ(b.SmallIcon().rgba, small);
  }
  // The icon is not part of b, so it has to be cleared here or later tests would inherit it.
  SetProgramIcon(IconPicture(), IconPicture());
  ASSERT_TRUE(b.CreateNativeWindow(spec));
  EXPECT_EQ(b.LargeIcon().rgba, nullptr);  // a program without one shows the desktop's
}

TEST(HostHeadlessWindow, WindowedSitsCentredInTheWorkArea) {
  HeadlessBackend b;
  b.SetWorkArea(Rect{0, 0, 1000, 700});
  b.SetWindowFrame(FrameInsets{2, 20, 2, 2});
  WindowSpec spec;
  spec.clientWidth = 600;
  spec.clientHeight = 400;
  ASSERT_TRUE(b.CreateNativeWindow(spec));
  EXPECT_FALSE(b.IsWindowVisible());  // made hidden, shown on request
  b.ShowNativeWindow(ShowCommand::ShowMaximized);
  EXPECT_TRUE(b.IsWindowVisible());
  EXPECT_TRUE(b.IsWindowMaximized());
  EXPECT_EQ(b.ClientRect(), (Rect{0, 0, 600, 400}));
  // Outer 604x422 centred: left 198, top 139.
  EXPECT_EQ(b.WindowRect(), (Rect{198, 139, 802, 561}));
  // The client starts inside the frame: 198 + 2 across and 139 + 20 down give (200, 159).
  EXPECT_EQ(b.ScreenToClient(Point{200, 159}), (Point{0, 0}));
  EXPECT_EQ(b.ClientToScreen(Point{10, 10}), (Point{210, 169}));
}

TEST(HostHeadlessWindow, FullScreenLetterboxesThePicture) {
  HeadlessBackend b;
  b.SetScreen(1600, 900, 32);
  WindowSpec spec;
  spec.clientWidth = 800;
  spec.clientHeight = 600;
  spec.fullScreen = true;
  ASSERT_TRUE(b.CreateNativeWindow(spec));
  EXPECT_EQ(b.WindowFrame().top, 0);
  EXPECT_EQ(b.WindowRect(), (Rect{0, 0, 1600, 900}));
  // The scale is the smaller of 1600/800 and 900/600, so 1.5. The picture is then 1200 wide
  // between bands of 200, and (350 - 200) / 1.5 = 100, 300 / 1.5 = 200.
  EXPECT_EQ(b.ScreenToClient(Point{200 + 150, 300}), (Point{100, 200}));
  b.SetWindowCreationFails(true);
  EXPECT_FALSE(b.CreateNativeWindow(spec));
}

TEST(HostHeadlessWindow, PresentCopiesClippedRectanglesAtTheOrigin) {
  HeadlessBackend b;
  WindowSpec spec;
  spec.clientWidth = 5;
  spec.clientHeight = 4;
  ASSERT_TRUE(b.CreateNativeWindow(spec));
  std::vector<uint8_t> frame = SmallFrame();
  Rect rects[] = {{2, 1, 10, 10}, {0, 0, 1, 1}};
  // The 16 is the bytes in one row, 4 pixels of 4. The first rectangle is cut to the 4x3 frame and
  // moved by (1, 1): {2, 1, 10, 10} becomes {2, 1, 4, 3}, then {3, 2, 5, 4}.
  b.Present(frame.data(), 4, 3, 16, rects, 2, Point{1, 1});
  // (2,1)..(3,2) of the frame lands at (3,2)..(4,3); the rest is clipped.
  EXPECT_EQ(b.PresentedPixel(3, 2), 0xFF800102u);
  EXPECT_EQ(b.PresentedPixel(4, 3), 0xFF800203u);
  EXPECT_EQ(b.PresentedPixel(1, 1), 0xFF800000u);
  EXPECT_EQ(b.PresentedPixel(0, 0), 0xFF000000u);  // never presented: black
  EXPECT_EQ(b.PresentedPixel(5, 0), 0u);           // outside the client
  ASSERT_EQ(b.PresentedRects().size(), 2u);
  EXPECT_EQ(b.PresentedRects()[0], (Rect{3, 2, 5, 4}));
  b.ClearClientRect(Rect{0, 0, 100, 100});
  EXPECT_EQ(b.PresentedPixel(3, 2), 0xFF000000u);
}

}  // namespace
