// The window's picture is scaled again only where it changed: the pixels of
// a part scaled alone are those of a whole new scaling, and the part named
// for a change holds every scaled pixel that change moves.
#include "host/picturescale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

struct Picture {
  Picture(int32_t w, int32_t h) : width(w), height(h), pixels(static_cast<size_t>(w) * h) {}
  host::PixelArea Area() {
    return host::PixelArea{reinterpret_cast<uint8_t*>(pixels.data()), width, height, width * 4};
  }
  uint32_t& At(int32_t x, int32_t y) { return pixels[static_cast<size_t>(y) * width + x]; }
  int32_t width, height;
  std::vector<uint32_t> pixels;
};

Picture Scaled(Picture& from, int32_t w, int32_t h) {
  Picture to(w, h);
  host::ScalePicturePart(from.Area(), to.Area(), host::Rect{0, 0, w, h});
  return to;
}

void Paint(Picture& picture, const host::Rect& r, uint32_t seed) {
  for (int32_t y = r.top; y < r.bottom; ++y)
    for (int32_t x = r.left; x < r.right; ++x) picture.At(x, y) = (seed * 2654435761u) ^ (x * 40503u + y * 9973u);
}

struct Case {
  int32_t fromW, fromH, toW, toH;
  host::Rect change;
};

// The full screen of the usual 1024x768 display, a wide one, a window not
// much larger, a smaller one, and changes at the edges and in the middle.
const Case kCases[] = {
    {80, 60, 102, 76, {10, 12, 17, 20}},  {80, 60, 102, 76, {0, 0, 5, 3}},   {80, 60, 144, 108, {70, 50, 80, 60}},
    {80, 60, 83, 61, {40, 0, 41, 60}},   {80, 60, 64, 48, {33, 21, 39, 30}}, {80, 60, 160, 120, {79, 59, 80, 60}},
};

TEST(HostPictureScale, AChangeScaledAloneMatchesTheWholeScaledAgain) {
  for (const Case& c : kCases) {
    Picture picture(c.fromW, c.fromH);
    Paint(picture, host::Rect{0, 0, c.fromW, c.fromH}, 1);
    Picture shown = Scaled(picture, c.toW, c.toH);
    Paint(picture, c.change, 2);
    const Picture whole = Scaled(picture, c.toW, c.toH);
    const host::Rect part = host::ScaledPart(c.change, c.fromW, c.fromH, c.toW, c.toH);
    host::ScalePicturePart(picture.Area(), shown.Area(), part);
    EXPECT_EQ(shown.pixels, whole.pixels) << c.toW << "x" << c.toH << " change at " << c.change.left << ","
                                          << c.change.top;
    // The part stays near the change: no whole rescaling in disguise.
    EXPECT_LE(part.Width(), (c.change.Width() + 2) * c.toW / c.fromW + 4);
    EXPECT_LE(part.Height(), (c.change.Height() + 2) * c.toH / c.fromH + 4);
  }
}

// Each scaled pixel as the bilinear blend of its four picture pixels, worked
// out alone: what the row-at-a-time scaling must give, whatever the part.
TEST(HostPictureScale, EveryPixelIsTheBlendOfItsFourPicturePixels) {
  auto tap = [](int32_t d, int32_t n, int32_t m, int32_t& first, uint32_t& weight) {
    int64_t at = std::max<int64_t>(0, ((2 * int64_t{d} + 1) * n * 65536) / (2 * int64_t{m}) - 32768);
    first = static_cast<int32_t>(at >> 16);
    weight = first >= n - 1 ? 0 : static_cast<uint32_t>((at >> 8) & 0xFF);
    first = std::min(first, n - 1);
  };
  auto blend = [](uint32_t a, uint32_t b, uint32_t w) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
      out |= ((((a >> shift) & 0xFF) * (256 - w) + ((b >> shift) & 0xFF) * w) >> 8) << shift;
    return out;
  };
  for (const Case& c : kCases) {
    Picture picture(c.fromW, c.fromH);
    Paint(picture, host::Rect{0, 0, c.fromW, c.fromH}, 3);
    Picture shown(c.toW, c.toH);
    host::ScalePicturePart(picture.Area(), shown.Area(), host::Rect{2, 3, c.toW - 1, c.toH - 2});
    for (int32_t y = 3; y < c.toH - 2; ++y)
      for (int32_t x = 2; x < c.toW - 1; ++x) {
        int32_t px, py;
        uint32_t wx, wy;
        tap(x, c.fromW, c.toW, px, wx);
        tap(y, c.fromH, c.toH, py, wy);
        const int32_t qx = std::min(px + 1, c.fromW - 1), qy = std::min(py + 1, c.fromH - 1);
        const uint32_t upper = blend(picture.At(px, py), picture.At(qx, py), wx);
        const uint32_t lower = blend(picture.At(px, qy), picture.At(qx, qy), wx);
        ASSERT_EQ(shown.At(x, y), blend(upper, lower, wy)) << c.toW << "x" << c.toH << " at " << x << "," << y;
      }
  }
}

TEST(HostPictureScale, FlatColoursStayAndEdgesBlend) {
  Picture picture(4, 1);
  for (int32_t x = 0; x < 4; ++x) picture.At(x, 0) = x < 2 ? 0xFF102030u : 0xFFF0E0D0u;
  const Picture wide = Scaled(picture, 8, 2);
  // Far from the edge the colours are as drawn, every byte kept.
  EXPECT_EQ(wide.pixels[0], 0xFF102030u);
  EXPECT_EQ(wide.pixels[7], 0xFFF0E0D0u);
  EXPECT_EQ(wide.pixels[8], 0xFF102030u);
  // At the edge between them, a colour between.
  const uint32_t between = wide.pixels[4];
  EXPECT_GT(between & 0xFF, 0x30u);
  EXPECT_LT(between & 0xFF, 0xD0u);
  // The same size is a copy.
  EXPECT_EQ(Scaled(picture, 4, 1).pixels, picture.pixels);
}

}  // namespace
