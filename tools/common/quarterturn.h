// Turns a picture by quarter turns, for the cards as each seat sees them:
// design 0 upright (South), 1 turned a quarter clockwise (West, its top
// toward the table's middle), 2 upside down (North), 3 a quarter
// anticlockwise (East).
#pragma once

#include <cstdint>
#include <vector>

// The pixels of a w x h picture turned by quarters (0 to 3) clockwise; odd
// turns swap width and height.
inline std::vector<uint32_t> QuarterTurn(const std::vector<uint32_t>& pixels, int w, int h, int quarters) {
  quarters &= 3;
  if (quarters == 0) return pixels;
  const int nw = quarters % 2 ? h : w;
  const int nh = quarters % 2 ? w : h;
  std::vector<uint32_t> out(pixels.size());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int nx = x, ny = y;
      if (quarters == 1) nx = h - 1 - y, ny = x;
      if (quarters == 2) nx = w - 1 - x, ny = h - 1 - y;
      if (quarters == 3) nx = y, ny = w - 1 - x;
      out[static_cast<size_t>(ny) * static_cast<size_t>(nw) + static_cast<size_t>(nx)] =
          pixels[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
    }
  }
  (void)nh;
  return out;
}
