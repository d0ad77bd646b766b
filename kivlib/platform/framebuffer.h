// The engine's off-screen picture of 32-bit pixels, its draw modes and the
// rectangle helpers every blitter uses for clipping.
#pragma once

#include <cstdint>

#include "kivlib/platform/geometry.h"
#include "kivlib/platform/object.h"

class Bitmap;

// How a colour lands on a pixel. The TEX run kinds 14, 15 and 64 add three
// more that only exist inside images.
enum DrawMode : int32_t {
  DM_COPY = 2,
  DM_BLEND = 4,
  DM_SOFTLIGHT = 14,
  DM_SCREEN = 15,
  DM_ADD = 16,
  DM_MULTIPLY = 32,
  DM_ADDPRODUCT = 64,
};

// Per-channel arithmetic of the draw modes. d is the destination channel, s
// the source channel, a the alpha (0..255). Products of signed values are
// shifted arithmetically (flooring), so d - s may be negative.
namespace pixelops {

inline int Blend(int d, int s, int a) { return d - (((d - s) * a) >> 8); }

inline int Add(int d, int s, int a) {
  int v = d + (a == 255 ? s : ((s * a) >> 8));
  return v > 255 ? 255 : v;
}

inline int Multiply(int d, int s, int a) {
  if (a == 255) return (s * d) >> 8;
  return (d * (255 - (((255 - s) * a) >> 8))) >> 8;
}

inline int SoftLight(int d, int s, int a) {
  int c = s - 128;
  int m = d <= 128 ? d : 255 - d;
  if (a == 255) return d + ((c * m) >> 7);
  return d + ((c * ((a * m) >> 8)) >> 7);
}

inline int Screen(int d, int s, int a) {
  int t = a == 255 ? s : ((a * s) >> 8);
  return d + ((t * (255 - d)) >> 8);
}

// Multiply of s by d (s in the destination's role), then Add onto d.
inline int AddProduct(int d, int s, int a) { return Add(d, Multiply(s, d, a), a); }

// Applies a per-channel operation to blue, green and red of a pixel word,
// keeping the destination's alpha byte.
template <int (*Op)(int, int, int)>
inline uint32_t Channels(uint32_t d, uint32_t s, int a) {
  uint32_t b = static_cast<uint32_t>(Op(static_cast<int>(d & 0xFF), static_cast<int>(s & 0xFF), a));
  uint32_t g = static_cast<uint32_t>(Op(static_cast<int>((d >> 8) & 0xFF), static_cast<int>((s >> 8) & 0xFF), a));
  uint32_t r = static_cast<uint32_t>(Op(static_cast<int>((d >> 16) & 0xFF), static_cast<int>((s >> 16) & 0xFF), a));
  return (d & 0xFF000000u) | (r << 16) | (g << 8) | b;
}

// Blend of a whole pixel word, two channels at a time. Gives exactly the
// per-channel Blend above for alpha 0..255: d - floor((d - s) * a / 256) is
// ceil((d * (256 - a) + s * a) / 256), and no channel's sum reaches the next.
inline uint32_t BlendWord(uint32_t d, uint32_t s, uint32_t a) {
  uint32_t na = 256 - a;
  uint32_t rb = (((d & 0x00FF00FFu) * na + (s & 0x00FF00FFu) * a + 0x00FF00FFu) >> 8) & 0x00FF00FFu;
  uint32_t g = (((d & 0x0000FF00u) * na + (s & 0x0000FF00u) * a + 0x0000FF00u) >> 8) & 0x0000FF00u;
  return (d & 0xFF000000u) | rb | g;
}

}  // namespace pixelops

// Swaps the red and blue bytes of a colour word, keeping its top byte: turns
// the engine's colour order 0xAABBGGRR into a pixel word 0xAARRGGBB and back.
inline uint32_t SwapRedBlue(uint32_t c) {
  return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu);
}
// The same with the top byte set to 255.
inline uint32_t SwapRedBlueOpaque(uint32_t c) { return SwapRedBlue(c) | 0xFF000000u; }
// A pixel word with alpha 255 from red, green and blue.
inline uint32_t MakePixel(uint8_t red, uint8_t green, uint8_t blue) {
  return 0xFF000000u | (static_cast<uint32_t>(red) << 16) | (static_cast<uint32_t>(green) << 8) | blue;
}

class FrameBuffer : public Object {
 public:
  // A false topDown gives the bottom-up layout: row 0 is the last row stored.
  FrameBuffer(int32_t width, int32_t height, int32_t bytesPerPixel, bool topDown);
  ~FrameBuffer() override;
  FrameBuffer(const FrameBuffer&) = delete;
  FrameBuffer& operator=(const FrameBuffer&) = delete;

  int32_t GetWidth() const { return m_nWidth; }
  int32_t GetHeight() const { return m_nHeight; }
  int32_t GetStride() const { return m_nStride; }
  int32_t GetBytesPerPixel() const { return m_nBytesPerPixel; }
  int32_t GetRowStep() const { return m_nRowStep; }
  uint8_t* GetRow(int32_t y) const { return m_pFirstRow + static_cast<intptr_t>(y) * m_nRowStep; }
  uint32_t* GetPixelRow(int32_t y) const { return reinterpret_cast<uint32_t*>(GetRow(y)); }
  uint8_t* GetPixels() const { return m_pPixels; }

  // Colours are in the engine's order 0xAABBGGRR; the top byte is the alpha
  // the draw modes use.
  void SetPixel(int32_t x, int32_t y, uint32_t colour, int32_t mode);
  void DrawHorizontalLine(int32_t x1, int32_t x2, int32_t y, uint32_t colour, int32_t mode);
  void DrawVerticalLine(int32_t x, int32_t y1, int32_t y2, uint32_t colour, int32_t mode);
  // Not clipped: both end points must lie inside the buffer.
  void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, int32_t mode);
  // Both corners inclusive.
  void FillRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, int32_t mode);
  // Resamples the whole buffer (nearest neighbour) into the bitmap's
  // rectangle (0, 0)-(width * scaleX - 1, height * scaleY - 1).
  void ScaleToBitmap(Bitmap* bitmap, double scaleX, double scaleY);

 private:
  // Draws count pixels from p, stepping step words, in one mode.
  static void DrawSpan(uint32_t* p, int32_t count, intptr_t step, uint32_t pixel, int32_t mode);

  int32_t m_nWidth;
  int32_t m_nHeight;
  int32_t m_nStride;
  int32_t m_nRowStep;
  int32_t m_nBytesPerPixel;
  uint8_t* m_pPixels;
  uint8_t* m_pFirstRow;
};

// Clips a pair of equally sized rectangles for a one-to-one blit: source
// against image (the picture's area), then destination against bounds (the
// target's area), moving the other rectangle's edges along. False (both
// cleared) when nothing is left.
bool ClipBlitRects(IntRect& dest, const IntRect& bounds, IntRect& source, const IntRect& image);

// The parts of a outside b (top band, left band, right band, bottom band, each
// only when not empty); returns their count, 0 when a and b do not meet.
int32_t SubtractRect(const IntRect& a, const IntRect& b, IntRect out[4]);

// The character byte of a key code as stored in a key event.
inline uint8_t KeyCodeToChar(uint32_t code) { return static_cast<uint8_t>(code & 0xFF); }
