/*
 * Unpacks a frame buffer's 32-bit pixels into RGB bytes without padding, row 0 first, and passes
 * them to WritePng as 3 channels.
 */
#include <vector>

#include "kivlib/platform/framebuffer.h"
#include "tools/common/pngwrite.h"

bool WriteFrameBufferPng(const FrameBuffer& fb, const std::string& path) {
  std::vector<uint8_t> rgb(static_cast<size_t>(fb.GetWidth()) * fb.GetHeight() * 3);
  uint8_t* out = rgb.data();
  for (int y = 0; y < fb.GetHeight(); ++y) {
    const uint32_t* px = fb.GetPixelRow(y);
    for (int x = 0; x < fb.GetWidth(); ++x, out += 3) {
      // The top 8 bits are dropped: 0xFF505A64 gives 0x50, 0x5A, 0x64.
      out[0] = static_cast<uint8_t>(px[x] >> 16);
      out[1] = static_cast<uint8_t>(px[x] >> 8);
      out[2] = static_cast<uint8_t>(px[x]);
    }
  }
  return WritePng(path, fb.GetWidth(), fb.GetHeight(), 3, rgb.data());
}
