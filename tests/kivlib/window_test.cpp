/*
 * Checks how a headless window queues the rectangles that need repainting and hands them out.
 * Rectangles enter through AddDirtyRect, where close ones merge and too many collapse into one;
 * UpdateDirtyRects empties the queue and, while drawing is enabled, records what it copied. The
 * fixture sizes and shows the window first, since a hidden window queues nothing. The last test
 * covers the frame buffer, which follows the client size.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kivlib/platform/framebuffer.h"
#include "kivlib/platform/window.h"

namespace {

class DirtyRects : public ::testing::Test {
 protected:
  void SetUp() override {
    window.SetClientSize(800, 600);
    window.Show();
  }
  HeadlessWindow window;
};

// A pair merges when the area of the union is below the sum of both areas plus an eighth of that
// sum, rounded down: 110 / 8 adds 13.
TEST_F(DirtyRects, MergeWhenTheBoundingBoxIsLessThanAnEighthLarger) {
  struct Case {
    IntRect a, b;
    std::vector<IntRect> queued;
  } cases[] = {
      {{0, 0, 10, 10}, {10, 0, 20, 10}, {{0, 0, 20, 10}}},
      {{0, 0, 10, 10}, {100, 100, 110, 110}, {{0, 0, 10, 10}, {100, 100, 110, 110}}},
      {{0, 0, 10, 10}, {5, 5, 8, 8}, {{0, 0, 10, 10}}},  // inside: always merged
      // Union 110 against the sum 110: 110 < 110 + 13 merges.
      {{0, 0, 10, 10}, {10, 0, 11, 10}, {{0, 0, 11, 10}}},
      // Union 132 against the sum 112: 132 is not below 112 + 14.
      {{0, 0, 10, 10}, {10, 0, 11, 12}, {{0, 0, 10, 10}, {10, 0, 11, 12}}},
      // Diagonal neighbours: union 400 against 200 + 25 stays apart.
      {{0, 0, 10, 10}, {10, 10, 20, 20}, {{0, 0, 10, 10}, {10, 10, 20, 20}}},
  };
  for (const Case& c : cases) {
    window.ClearDirtyRects();
    window.AddDirtyRect(c.a);
    window.AddDirtyRect(c.b);
    EXPECT_EQ(window.GetDirtyRects(), c.queued);
  }
}

TEST_F(DirtyRects, AMergeRestartsThePass) {
  // The third rectangle bridges the first two, which then merge as well.
  window.AddDirtyRect({0, 0, 10, 10});
  // Stays apart from the first: the union of 300 is not below 200 + 25. The bridge then makes 200
  // with the first, and 300 with this one, which is below 300 + 37.
  window.AddDirtyRect({20, 0, 30, 10});
  window.AddDirtyRect({10, 0, 20, 10});
  EXPECT_EQ(window.GetDirtyRects(), (std::vector<IntRect>{{0, 0, 30, 10}}));
}

TEST_F(DirtyRects, MoreThanThirtyBecomeTheWholeWindow) {
  // Neighbours stay apart, a union of 125 against 50 + 6, so the queue holds thirty separate
  // entries before the next one overflows it.
  for (int i = 0; i < 30; ++i) window.AddDirtyRect({i * 20, 0, i * 20 + 5, 5});
  EXPECT_EQ(window.GetDirtyRects().size(), 30u);
  window.AddDirtyRect({0, 100, 5, 105});
  EXPECT_EQ(window.GetDirtyRects(), (std::vector<IntRect>{{0, 0, 800, 600}}));
}

TEST_F(DirtyRects, EmptyRectanglesAndHiddenWindowsQueueNothing) {
  window.AddDirtyRect({5, 5, 5, 10});
  window.AddDirtyRect({5, 10, 8, 9});
  window.Hide();
  window.AddDirtyRect({0, 0, 10, 10});
  EXPECT_TRUE(window.GetDirtyRects().empty());
}

TEST_F(DirtyRects, UpdateCopiesEachRectangleOutOnlyWhileDrawingIsEnabled) {
  window.AddDirtyRect({0, 0, 10, 10});
  window.AddDirtyRect({100, 100, 110, 110});
  window.UpdateDirtyRects();
  EXPECT_TRUE(window.GetDirtyRects().empty());
  EXPECT_EQ(window.GetBlitted(), (std::vector<IntRect>{{0, 0, 10, 10}, {100, 100, 110, 110}}));
  window.ClearBlitted();
  window.DisableDrawing();
  window.InvalidateAll();
  window.UpdateDirtyRects();
  EXPECT_TRUE(window.GetBlitted().empty());
  EXPECT_TRUE(window.GetDirtyRects().empty());
}

TEST_F(DirtyRects, SizeChangeReplacesTheFrameBuffer) {
  FrameBuffer* before = window.GetFrameBuffer();
  window.SetClientSize(800, 600);
  EXPECT_EQ(window.GetFrameBuffer(), before);
  window.SetClientSize(640, 480);
  ASSERT_NE(window.GetFrameBuffer(), nullptr);
  EXPECT_EQ(window.GetFrameBuffer()->GetWidth(), 640);
  EXPECT_EQ(window.GetDrawingRect(), (IntRect{0, 0, 640, 480}));
}

}  // namespace
