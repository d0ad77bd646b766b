/*
 * Pins down the exact pixels that drawing on a frame buffer sets, the results of clipping and
 * subtracting rectangles, and the source pixels a scaled copy picks. The line and rectangle tests
 * start from a cleared buffer, so a nonzero word marks a drawn pixel and CountChanged against 0
 * tells how many there are. Colours go in with red lowest, while pixel words have blue lowest;
 * Colour builds the arguments and Pixel the expected words, and mixing them up swaps red and blue.
 * The scaling tests read from NumberedBuffer, whose values name their source position.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "kivlib/platform/bitmap.h"
#include "kivlib/platform/framebuffer.h"

namespace {

// A colour in the engine's order 0xAABBGGRR.
constexpr uint32_t Colour(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | b << 16 | g << 8 | r; }
// A pixel word 0xAARRGGBB.
constexpr uint32_t Pixel(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

uint32_t PixelAt(const FrameBuffer& fb, int x, int y) { return fb.GetPixelRow(y)[x]; }

// Compares whole words, so a black pixel with alpha 255 counts as changed against 0.
int CountChanged(const FrameBuffer& fb, uint32_t background) {
  int n = 0;
  for (int y = 0; y < fb.GetHeight(); ++y)
    for (int x = 0; x < fb.GetWidth(); ++x) n += PixelAt(fb, x, y) != background;
  return n;
}

TEST(FrameBuffer, DrawModeTable) {
  // Blend, add and multiply keep the top byte of the pixel they land on. Copy replaces it, and so
  // does a blend at alpha 255, which is why that case ends with 255 and not 3. Multiply always
  // darkens a little: a source of 255 turns 200 into 199 (200 * 255 / 256, rounded down).
  struct Case {
    const char* what;
    int mode;
    uint32_t colour;
    uint32_t before;
    uint32_t after;
  } cases[] = {
      {"copy writes the whole word", DM_COPY, Colour(0x80, 10, 20, 30), Pixel(7, 1, 1, 1), Pixel(0x80, 10, 20, 30)},
      {"copy with top byte 0 keeps it", DM_COPY, Colour(0, 200, 0, 9), Pixel(255, 0, 0, 0), Pixel(0, 200, 0, 9)},
      {"blend 128 of white on black", DM_BLEND, Colour(128, 255, 255, 255), Pixel(9, 0, 0, 0), Pixel(9, 128, 128, 128)},
      {"blend 128 of white on white", DM_BLEND, Colour(128, 255, 255, 255), Pixel(9, 255, 255, 255),
       Pixel(9, 255, 255, 255)},
      {"blend 1 of white on black floors", DM_BLEND, Colour(1, 255, 255, 255), Pixel(0, 0, 0, 0), Pixel(0, 1, 1, 1)},
      {"blend 1 of white on white", DM_BLEND, Colour(1, 255, 255, 255), Pixel(0, 255, 255, 255),
       Pixel(0, 255, 255, 255)},
      {"blend 0 draws nothing", DM_BLEND, Colour(0, 255, 0, 0), Pixel(3, 1, 2, 3), Pixel(3, 1, 2, 3)},
      {"blend 255 writes the word", DM_BLEND, Colour(255, 1, 2, 3), Pixel(3, 100, 100, 100), Pixel(255, 1, 2, 3)},
      {"blend 64 of red on blue", DM_BLEND, Colour(64, 255, 0, 0), Pixel(5, 0, 0, 255), Pixel(5, 64, 0, 192)},
      {"add 255 saturates", DM_ADD, Colour(255, 200, 10, 0), Pixel(4, 100, 10, 0), Pixel(4, 255, 20, 0)},
      {"add with alpha", DM_ADD, Colour(128, 200, 3, 255), Pixel(4, 0, 10, 250), Pixel(4, 100, 11, 255)},
      {"multiply 255", DM_MULTIPLY, Colour(255, 128, 255, 0), Pixel(6, 200, 200, 200), Pixel(6, 100, 199, 0)},
      {"multiply 0 still darkens", DM_MULTIPLY, Colour(0, 0, 0, 0), Pixel(6, 255, 255, 0), Pixel(6, 254, 254, 0)},
      {"multiply with alpha", DM_MULTIPLY, Colour(128, 0, 255, 55), Pixel(6, 200, 200, 200), Pixel(6, 100, 199, 121)},
      {"unknown mode draws nothing", 3, Colour(255, 1, 2, 3), Pixel(1, 9, 9, 9), Pixel(1, 9, 9, 9)},
      {"special image kinds are no draw modes", DM_SCREEN, Colour(255, 1, 2, 3), Pixel(1, 9, 9, 9),
       Pixel(1, 9, 9, 9)},
  };
  for (const Case& c : cases) {
    FrameBuffer fb(2, 2, 4, true);
    fb.GetPixelRow(1)[1] = c.before;
    fb.SetPixel(1, 1, c.colour, c.mode);
    EXPECT_EQ(PixelAt(fb, 1, 1), c.after) << c.what;
  }
}

TEST(FrameBuffer, WordBlendMatchesChannelArithmetic) {
  // The two-channels-at-a-time blend must agree with the per-channel rule
  // for every destination, source and alpha.
  for (uint32_t a = 0; a < 256; ++a)
    for (uint32_t d = 0; d < 256; ++d)
      for (uint32_t s = 0; s < 256; ++s) {
        uint32_t expect = static_cast<uint32_t>(pixelops::Blend(static_cast<int>(d), static_cast<int>(s),
                                                                static_cast<int>(a)));
        // The top byte 0xAB must survive at alpha 255 too, so the whole-word write that the mode
        // table expects there is not this function's work.
        uint32_t got = pixelops::BlendWord(0xAB000000u | d << 16 | d << 8 | d, s << 16 | s << 8 | s, a);
        if (got != (0xAB000000u | expect << 16 | expect << 8 | expect)) {
          FAIL() << "d=" << d << " s=" << s << " a=" << a;
        }
      }
}

TEST(FrameBuffer, LayoutTopDownAndBottomUp) {
  FrameBuffer up(3, 2, 4, false);
  EXPECT_EQ(up.GetStride(), 12);
  // Bottom-up, row 0 lies last in memory: with two rows of 3 * 4 bytes it starts at byte 12, and
  // the next row is 12 bytes lower. Walk rows by GetRowStep, as GetStride has no sign.
  EXPECT_EQ(up.GetRowStep(), -12);
  EXPECT_EQ(up.GetRow(0), up.GetPixels() + 12);
  up.SetPixel(0, 0, Colour(255, 1, 2, 3), DM_COPY);
  EXPECT_EQ(up.GetPixels()[12], 3);  // blue first in memory
  EXPECT_EQ(up.GetPixels()[14], 1);
  FrameBuffer down(3, 2, 4, true);
  EXPECT_EQ(down.GetRowStep(), 12);
  EXPECT_EQ(down.GetRow(1), down.GetPixels() + 12);
  EXPECT_EQ(PixelAt(down, 2, 1), 0u);  // created cleared
}

TEST(FrameBuffer, SetPixelOutsideChangesNothing) {
  FrameBuffer fb(4, 3, 4, false);
  const int pts[][2] = {{4, 0}, {0, 3}, {-1, 0}, {0, -1}};
  for (auto& p : pts) fb.SetPixel(p[0], p[1], Colour(255, 255, 255, 255), DM_COPY);
  EXPECT_EQ(CountChanged(fb, 0), 0);
}

TEST(FrameBuffer, HorizontalAndVerticalLinesClamp) {
  const uint32_t white = Colour(255, 255, 255, 255), w = Pixel(255, 255, 255, 255);
  FrameBuffer fb(10, 8, 4, false);
  // Both ends lie left of the buffer, yet column 0 is set: ends along the line are clamped, and
  // only a row or column outside drops the line.
  fb.DrawHorizontalLine(-10, -5, 3, white, DM_COPY);
  EXPECT_EQ(PixelAt(fb, 0, 3), w);
  EXPECT_EQ(CountChanged(fb, 0), 1);

  FrameBuffer fb2(10, 8, 4, false);
  // The ends may come in either order and both count: 5 to 2 sets four pixels.
  fb2.DrawHorizontalLine(5, 2, 1, white, DM_COPY);
  for (int x = 0; x < 10; ++x) EXPECT_EQ(PixelAt(fb2, x, 1) == w, x >= 2 && x <= 5) << x;
  fb2.DrawHorizontalLine(0, 9, 8, white, DM_COPY);  // row outside: nothing
  fb2.DrawVerticalLine(10, 0, 7, white, DM_COPY);   // column outside: nothing
  EXPECT_EQ(CountChanged(fb2, 0), 4);

  FrameBuffer fb3(10, 8, 4, false);
  fb3.DrawVerticalLine(4, 20, 6, white, DM_COPY);
  for (int y = 0; y < 8; ++y) EXPECT_EQ(PixelAt(fb3, 4, y) == w, y >= 6) << y;
}

// The pixels a line sets, as (x, y) pairs in row-major order.
std::vector<std::pair<int, int>> LinePixels(int x1, int y1, int x2, int y2) {
  // The row-major scan loses the drawing order, and only coordinates 0 to 11 can show up.
  FrameBuffer fb(12, 12, 4, false);
  fb.DrawLine(x1, y1, x2, y2, Colour(255, 255, 255, 255), DM_COPY);
  std::vector<std::pair<int, int>> out;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x)
      if (PixelAt(fb, x, y)) out.emplace_back(x, y);
  return out;
}

TEST(FrameBuffer, LineSteppingAdvancesTheMinorCoordinateLate) {
  using P = std::vector<std::pair<int, int>>;
  EXPECT_EQ(LinePixels(0, 0, 10, 1), (P{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0},
                                        {9, 0}, {10, 0}}));
  // With equal spans y steps each time and x follows one step late: (0, 0), (0, 1), (1, 2), (2,
  // 3). The end (3, 3) is never set.
  EXPECT_EQ(LinePixels(0, 0, 3, 3), (P{{0, 0}, {0, 1}, {1, 2}, {2, 3}}));
  // Starting from the other end gives (3, 3), (3, 2), (2, 1), (1, 0), so swapping the ends changes
  // the pixels.
  EXPECT_EQ(LinePixels(3, 3, 0, 0), (P{{1, 0}, {2, 1}, {3, 2}, {3, 3}}));  // drawn upwards and left
  EXPECT_EQ(LinePixels(0, 2, 4, 0), (P{{3, 1}, {4, 1}, {0, 2}, {1, 2}, {2, 2}}));
  EXPECT_EQ(LinePixels(5, 5, 5, 5), (P{{5, 5}}));
  EXPECT_EQ(LinePixels(2, 7, 2, 5), (P{{2, 5}, {2, 6}, {2, 7}}));
}

TEST(FrameBuffer, LineWithAnEndOutsideStaysInside) {
  FrameBuffer fb(4, 4, 4, false);
  fb.DrawLine(-3, -5, 6, 9, Colour(255, 255, 255, 255), DM_COPY);  // must not write out of bounds
  EXPECT_GT(CountChanged(fb, 0), 0);
}

TEST(FrameBuffer, FillRectBothCornersInclusive) {
  FrameBuffer fb(12, 12, 4, false);
  fb.FillRect(0, 0, 9, 9, Colour(255, 1, 1, 1), DM_COPY);
  EXPECT_EQ(CountChanged(fb, 0), 100);
  // The y corners are reversed, which makes the rectangle empty; the straight lines above accept
  // either order.
  fb.FillRect(0, 11, 11, 10, Colour(255, 1, 1, 1), DM_COPY);
  EXPECT_EQ(CountChanged(fb, 0), 100);
  fb.FillRect(0, 0, 0, 0, Colour(128, 255, 255, 255), DM_BLEND);
  EXPECT_EQ(PixelAt(fb, 0, 0), Pixel(255, 128, 128, 128));
}

TEST(ClipBlitRects, Cases) {
  struct Case {
    // What is cut from one rectangle is cut from the other, so their sizes stay equal. A
    // destination starting at -4 moves the source start to 4, and a source starting at -2 moves
    // the destination from 10 to 12.
    IntRect dest, bounds, source, image;
    // When false, both rectangles must come back equal to IntRect{}. Right and bottom edges are
    // exclusive, so a destination starting at 100 is already outside.
    bool result;
    IntRect destOut, sourceOut;
  } cases[] = {
      {{-4, -4, 6, 6}, {0, 0, 100, 100}, {0, 0, 10, 10}, {0, 0, 10, 10}, true, {0, 0, 6, 6}, {4, 4, 10, 10}},
      {{95, 90, 105, 100}, {0, 0, 100, 100}, {0, 0, 10, 10}, {0, 0, 10, 10}, true, {95, 90, 100, 100}, {0, 0, 5, 10}},
      {{10, 10, 20, 20}, {0, 0, 100, 100}, {-2, 0, 8, 10}, {0, 0, 10, 10}, true, {12, 10, 20, 20}, {0, 0, 8, 10}},
      {{10, 10, 20, 20}, {0, 0, 100, 100}, {20, 0, 30, 10}, {0, 0, 10, 10}, false, {}, {}},
      {{100, 0, 110, 10}, {0, 0, 100, 100}, {0, 0, 10, 10}, {0, 0, 10, 10}, false, {}, {}},
  };
  for (const Case& c : cases) {
    // The call changes both rectangles in place, so it gets copies.
    IntRect d = c.dest, s = c.source;
    EXPECT_EQ(ClipBlitRects(d, c.bounds, s, c.image), c.result);
    EXPECT_EQ(d, c.destOut);
    EXPECT_EQ(s, c.sourceOut);
  }
}

TEST(SubtractRect, Bands) {
  IntRect out[4];
  EXPECT_EQ(SubtractRect({0, 0, 10, 10}, {0, 0, 10, 10}, out), 0);
  // No overlap gives 0, just like full cover: a caller cannot take 0 to mean that nothing is left.
  EXPECT_EQ(SubtractRect({0, 0, 10, 10}, {20, 20, 30, 30}, out), 0);
  // The pieces come in the order top, left, right, bottom. Top and bottom span the full width;
  // left and right fill only the rows between them.
  ASSERT_EQ(SubtractRect({0, 0, 10, 10}, {2, 3, 6, 8}, out), 4);
  EXPECT_EQ(out[0], (IntRect{0, 0, 10, 3}));
  EXPECT_EQ(out[1], (IntRect{0, 3, 2, 8}));
  EXPECT_EQ(out[2], (IntRect{6, 3, 10, 8}));
  EXPECT_EQ(out[3], (IntRect{0, 8, 10, 10}));
  // The second rectangle sticks out at the top and right, so those bands drop out and the other
  // two move to the front of out.
  ASSERT_EQ(SubtractRect({0, 0, 10, 10}, {5, -5, 15, 5}, out), 2);
  EXPECT_EQ(out[0], (IntRect{0, 0, 5, 5}));
  EXPECT_EQ(out[1], (IntRect{0, 5, 10, 10}));
}

TEST(FrameBuffer, KeyCodeToChar) { EXPECT_EQ(KeyCodeToChar(0x1234A5), 0xA5); }

// A buffer whose pixel (x, y) holds x + 16 * y.
FrameBuffer* NumberedBuffer(int w, int h) {
  // The caller owns the buffer. Values stay distinct only up to a width of 16.
  auto* fb = new FrameBuffer(w, h, 4, false);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) fb->GetPixelRow(y)[x] = static_cast<uint32_t>(x + 16 * y);
  return fb;
}

uint32_t BitmapPixel(const Bitmap& b, int x, int y) {
  uint32_t v;
  std::memcpy(&v, b.GetData() + y * b.GetStride() + x * 4, 4);
  return v;
}

TEST(ScaleToBitmap, ShrinksAndRepeatsByNearestNeighbour) {
  std::unique_ptr<FrameBuffer> fb(NumberedBuffer(8, 8));
  Bitmap half(4, 4);
  fb->ScaleToBitmap(&half, 1.0, 1.0);
  // Spans 3 from 7: columns and rows 0, 2, 5, 7 (the stepping rounds).
  const int pick[] = {0, 2, 5, 7};
  // Each step advances 7 / 3 of a source pixel: 2.33, 4.67 and 7 round to 2, 5 and 7.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(BitmapPixel(half, x, y), static_cast<uint32_t>(pick[x] + 16 * pick[y]));

  std::unique_ptr<FrameBuffer> small(NumberedBuffer(2, 2));
  Bitmap big(4, 4);
  small->ScaleToBitmap(&big, 1.0, 1.0);
  const int rep[] = {0, 0, 1, 1};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(BitmapPixel(big, x, y), static_cast<uint32_t>(rep[x] + 16 * rep[y]));
}

TEST(ScaleToBitmap, PartOfTheBitmapByScale) {
  std::unique_ptr<FrameBuffer> fb(NumberedBuffer(8, 8));
  Bitmap b(8, 8);
  fb->ScaleToBitmap(&b, 0.5, 0.5);  // (0, 0)-(3, 3)
  // Half of 8 is four columns, so column 3 already shows source column 7.
  EXPECT_EQ(BitmapPixel(b, 3, 3), static_cast<uint32_t>(7 + 16 * 7));
  EXPECT_EQ(BitmapPixel(b, 4, 0), 0u);
  EXPECT_EQ(BitmapPixel(b, 0, 4), 0u);
}

TEST(ScaleToBitmap, ZeroSpanReturns) {
  // A destination of one row or column used to loop for ever.
  std::unique_ptr<FrameBuffer> fb(NumberedBuffer(8, 8));
  Bitmap b(4, 4);
  // A quarter of 4 is one column: first and last coincide, the span is 0, and not even that column
  // is written.
  fb->ScaleToBitmap(&b, 0.25, 1.0);
  fb->ScaleToBitmap(&b, 1.0, 0.25);
  fb->ScaleToBitmap(&b, 0.0, 0.0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(BitmapPixel(b, x, y), 0u);
}

TEST(ScaleToBitmap, ScaleAboveOneStaysInTheBitmap) {
  std::unique_ptr<FrameBuffer> fb(NumberedBuffer(8, 8));
  Bitmap b(4, 4);
  fb->ScaleToBitmap(&b, 3.0, 3.0);
  // The size is limited to the bitmap before the stepping, so its last pixel still shows the last
  // source pixel, 119; cropping a larger picture would show an earlier one.
  EXPECT_EQ(BitmapPixel(b, 3, 3), static_cast<uint32_t>(7 + 16 * 7));
}

}  // namespace
