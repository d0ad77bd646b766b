// Builds TEX image bytes in memory for tests, benchmarks and fuzz seeds:
// pictures of palette indices and alpha bytes, coded row by row with the
// engine's row encoder, assembled in the file layout.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "kivlib/platform/tex.h"

namespace texbytes {

struct Cel {
  int16_t width = 0, height = 0, x = 0, y = 0;
  std::vector<std::vector<uint8_t>> rows;  // coded rows
};

// A cel from width x height palette indices (or 32-bit pixels in true-colour
// mode) and alpha bytes, top row first.
inline Cel EncodeCel(const void* pixels, const uint8_t* alpha, int w, int h, int mode, int x = 0, int y = 0) {
  Cel cel;
  cel.width = static_cast<int16_t>(w);
  cel.height = static_cast<int16_t>(h);
  cel.x = static_cast<int16_t>(x);
  cel.y = static_cast<int16_t>(y);
  const size_t bytesPerPixel = mode == tex::MODE_TRUECOLOUR ? 4 : 1;
  for (int r = 0; r < h; ++r)
    cel.rows.push_back(tex::EncodeRow(static_cast<const uint8_t*>(pixels) + r * w * bytesPerPixel, w,
                                      alpha + r * w, mode));
  return cel;
}

// A cel whose every pixel is opaque.
inline Cel EncodeOpaqueCel(const std::vector<uint8_t>& indices, int w, int h, int mode, int x = 0, int y = 0) {
  std::vector<uint8_t> alpha(indices.size(), 255);
  return EncodeCel(indices.data(), alpha.data(), w, h, mode, x, y);
}

// palette: 768 bytes of red, green, blue (missing entries black).
inline std::vector<uint8_t> Assemble(const std::vector<uint8_t>& palette, const std::vector<std::vector<Cel>>& loops) {
  std::vector<uint8_t> out(tex::HEADER_SIZE, 0);
  std::memcpy(out.data(), "tex 1001", 8);
  std::memcpy(out.data() + tex::PALETTE_OFFSET, palette.data(), palette.size() < 768 ? palette.size() : 768);
  auto put16 = [&](int v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
  };
  out[tex::LOOP_COUNT_OFFSET] = static_cast<uint8_t>(loops.size() & 0xFF);
  out[tex::LOOP_COUNT_OFFSET + 1] = static_cast<uint8_t>(loops.size() >> 8);
  for (const auto& loop : loops) {
    put16(static_cast<int>(loop.size()));
    for (const Cel& cel : loop) {
      put16(cel.width);
      put16(cel.height);
      put16(0);
      put16(0);
      put16(cel.x);
      put16(cel.y);
      for (const auto& row : cel.rows) {
        put16(static_cast<int>(row.size()));
        out.insert(out.end(), row.begin(), row.end());
      }
    }
  }
  return out;
}

// A palette whose entry i is (i, 255 - i, i / 2): every entry distinct.
inline std::vector<uint8_t> RampPalette() {
  std::vector<uint8_t> p(768);
  for (int i = 0; i < 256; ++i) {
    p[3 * i] = static_cast<uint8_t>(i);
    p[3 * i + 1] = static_cast<uint8_t>(255 - i);
    p[3 * i + 2] = static_cast<uint8_t>(i / 2);
  }
  return p;
}

}  // namespace texbytes
