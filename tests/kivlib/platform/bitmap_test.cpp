/*
 * Checks that a bitmap with a zero side reports no data and no size, that rows are packed at four
 * bytes per pixel, and that drawing is a clipped, unscaled copy of whole pixel words.
 */
#include <gtest/gtest.h>

#include "kivlib/platform/bitmap.h"
#include "kivlib/platform/framebuffer.h"

namespace {

TEST(Bitmap, EmptyBitmapHasNoDataAndDrawsNothing) {
  Bitmap b(0, 5);
  EXPECT_EQ(b.GetData(), nullptr);
  EXPECT_EQ(b.GetWidth(), 0);
  EXPECT_EQ(b.GetHeight(), 0);
  EXPECT_EQ(b.GetStride(), 0);
  FrameBuffer fb(4, 4, 4, false);
  b.Draw(&fb, {0, 0, 4, 4}, {0, 0, 4, 4});
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(fb.GetPixelRow(y)[x], 0u);
}

TEST(Bitmap, StrideAndBytes) {
  Bitmap b(3, 2);
  EXPECT_EQ(b.GetStride(), 12);
  EXPECT_EQ(b.GetBytesPerPixel(), 4);
  // Row 1 begins at byte 12, so GetByte(5, 1) reads byte 17: its x counts bytes, not pixels.
  b.GetData()[12 + 5] = 77;
  EXPECT_EQ(b.GetByte(5, 1), 77);
  EXPECT_EQ(b.GetByte(0, 0), 0);
  EXPECT_EQ(b.Spare2(), 0);
  EXPECT_EQ(b.Spare3(), 0);
}

TEST(Bitmap, DrawIsClippedAndPlain) {
  Bitmap b(213, 160);
  auto* px = reinterpret_cast<uint32_t*>(b.GetData());
  // Column in the top byte, row in the low one: each copied word names its source position.
  for (int y = 0; y < 160; ++y)
    for (int x = 0; x < 213; ++x) px[y * 213 + x] = static_cast<uint32_t>(x) << 24 | static_cast<uint32_t>(y);
  FrameBuffer fb(300, 200, 4, false);
  b.Draw(&fb, {-10, 0, 203, 160}, {0, 0, 213, 160});
  EXPECT_EQ(fb.GetPixelRow(0)[0], 10u << 24);           // source column 10, alpha byte copied
  EXPECT_EQ(fb.GetPixelRow(159)[202], 212u << 24 | 159);  // source column 212
  EXPECT_EQ(fb.GetPixelRow(0)[203], 0u);
  EXPECT_EQ(fb.GetPixelRow(160)[0], 0u);
}

}  // namespace
