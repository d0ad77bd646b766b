/*
 * Holds the pixels the program draws into and does the drawing in software, along with the
 * rectangle arithmetic for copying and redrawing. Points and straight lines are brought inside the
 * buffer and then go through DrawSpan; slanted lines test each point and reuse one Ink. MakeInk
 * works out the colour for the mode once, and DrawInk applies it to a run of 32-bit pixels. Row
 * addresses take the storage direction into account, so drawing code can count y from the top.
 */
#include "kivlib/platform/framebuffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "kivlib/platform/bitmap.h"

FrameBuffer::FrameBuffer(int32_t width, int32_t height, int32_t bytesPerPixel, bool topDown)
    : m_nWidth(std::max(width, 0)),
      m_nHeight(std::max(height, 0)),
      m_nStride((std::max(width, 0) * bytesPerPixel + 3) & ~3),
      m_nRowStep(0),
      m_nBytesPerPixel(bytesPerPixel),
      m_pPixels(nullptr),
      m_pFirstRow(nullptr) {
  size_t bytes = static_cast<size_t>(m_nStride) * static_cast<size_t>(m_nHeight);
  // At least one byte is requested, so an empty buffer still gets a block of its own.
  m_pPixels = static_cast<uint8_t*>(std::calloc(bytes ? bytes : 1, 1));
  m_nRowStep = topDown ? m_nStride : -m_nStride;
  // Stored bottom-up, the top row is the last in memory and the step is negative: with 3 rows of
  // 12 bytes, the rows from the top start at 24, 12 and 0.
  m_pFirstRow = topDown || m_nHeight == 0 ? m_pPixels : m_pPixels + static_cast<size_t>(m_nHeight - 1) * m_nStride;
}

FrameBuffer::~FrameBuffer() { std::free(m_pPixels); }

namespace {

// The colour and alpha of one drawing call, with the per-channel factors of
// its mode worked out once.
struct Ink {
  uint32_t pixel;  // the converted colour word
  int alpha;
  uint32_t ch[3];  // blue, green, red: the addend (Add) or factor (Multiply)
};

Ink MakeInk(uint32_t colour, int32_t mode) {
  Ink ink{};
  ink.pixel = SwapRedBlue(colour);
  ink.alpha = static_cast<int>(ink.pixel >> 24);
  if (mode == DM_COPY) ink.alpha = 255;
  for (int i = 0; i < 3; ++i) {
    int s = static_cast<int>((ink.pixel >> (8 * i)) & 0xFF);
    // Full alpha is a case of its own because the shift divides by 256, not 255. At alpha 128 a
    // channel of 200 becomes the addend 100 in Add. In Multiply it becomes the factor 255 - (55 *
    // 128 >> 8) = 228, so a weaker alpha pulls the factor toward 255.
    if (mode == DM_ADD)
      ink.ch[i] = static_cast<uint32_t>(ink.alpha == 255 ? s : (s * ink.alpha) >> 8);
    else if (mode == DM_MULTIPLY)
      ink.ch[i] = static_cast<uint32_t>(ink.alpha == 255 ? s : 255 - (((255 - s) * ink.alpha) >> 8));
  }
  return ink;
}

// Keeps the destination's alpha byte and stops each channel at 255, so 200 + 100 does not carry
// into the next channel.
inline uint32_t AddInk(uint32_t d, const Ink& ink) {
  uint32_t out = d & 0xFF000000u;
  for (int i = 0; i < 3; ++i) {
    uint32_t v = ((d >> (8 * i)) & 0xFF) + ink.ch[i];
    out |= (v > 255 ? 255 : v) << (8 * i);
  }
  return out;
}

inline uint32_t MultiplyInk(uint32_t d, const Ink& ink) {
  uint32_t out = d & 0xFF000000u;
  for (int i = 0; i < 3; ++i) out |= ((((d >> (8 * i)) & 0xFF) * ink.ch[i]) >> 8) << (8 * i);
  return out;
}

// Draws count pixels from p, step words apart, with one ink in one mode.
void DrawInk(uint32_t* p, int32_t count, intptr_t step, const Ink& ink, int32_t mode) {
  switch (mode) {
    case DM_COPY:
      for (int32_t i = 0; i < count; ++i, p += step) *p = ink.pixel;
      break;
    case DM_BLEND:
      if (ink.alpha == 0) break;
      if (ink.alpha == 255) {
        for (int32_t i = 0; i < count; ++i, p += step) *p = ink.pixel;
      } else {
        uint32_t a = static_cast<uint32_t>(ink.alpha);
        for (int32_t i = 0; i < count; ++i, p += step) *p = pixelops::BlendWord(*p, ink.pixel, a);
      }
      break;
    case DM_ADD:
      for (int32_t i = 0; i < count; ++i, p += step) *p = AddInk(*p, ink);
      break;
    case DM_MULTIPLY:
      for (int32_t i = 0; i < count; ++i, p += step) *p = MultiplyInk(*p, ink);
      break;
    default:
      break;
  }
}

}  // namespace

void FrameBuffer::DrawSpan(uint32_t* p, int32_t count, intptr_t step, uint32_t colour, int32_t mode) {
  DrawInk(p, count, step, MakeInk(colour, mode), mode);
}

void FrameBuffer::SetPixel(int32_t x, int32_t y, uint32_t colour, int32_t mode) {
  if (x < 0 || x >= m_nWidth || y < 0 || y >= m_nHeight) return;
  DrawSpan(GetPixelRow(y) + x, 1, 1, colour, mode);
}

void FrameBuffer::DrawHorizontalLine(int32_t x1, int32_t x2, int32_t y, uint32_t colour, int32_t mode) {
  // The width test must come before the clamping, whose upper limit would be -1 in an empty
  // buffer.
  if (y < 0 || y >= m_nHeight || m_nWidth == 0) return;
  x1 = std::clamp(x1, 0, m_nWidth - 1);
  x2 = std::clamp(x2, 0, m_nWidth - 1);
  // The ends may come in either order and both are drawn: 12 to 3 in a buffer 10 wide becomes 3 to
  // 9, seven pixels.
  if (x1 > x2) std::swap(x1, x2);
  DrawSpan(GetPixelRow(y) + x1, x2 - x1 + 1, 1, colour, mode);
}

void FrameBuffer::DrawVerticalLine(int32_t x, int32_t y1, int32_t y2, uint32_t colour, int32_t mode) {
  if (x < 0 || x >= m_nWidth || m_nHeight == 0) return;
  y1 = std::clamp(y1, 0, m_nHeight - 1);
  y2 = std::clamp(y2, 0, m_nHeight - 1);
  if (y1 > y2) std::swap(y1, y2);
  // One row down is m_nRowStep bytes, given here in 32-bit words; the sign carries over for
  // bottom-up storage.
  DrawSpan(GetPixelRow(y1) + x, y2 - y1 + 1, m_nRowStep / 4, colour, mode);
}

void FrameBuffer::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, int32_t mode) {
  if (x1 == x2 && y1 == y2) return SetPixel(x1, y1, colour, mode);
  if (x1 == x2) return DrawVerticalLine(x1, y1, y2, colour, mode);
  if (y1 == y2) return DrawHorizontalLine(x1, x2, y1, colour, mode);

  // The minor coordinate advances late: the accumulator starts at 0 and the
  // comparisons are strict. The caller keeps both end points in the buffer;
  // a point outside is skipped rather than written out of bounds.
  Ink ink = MakeInk(colour, mode);
  int32_t dy = std::abs(y2 - y1), dx = std::abs(x2 - x1);
  int32_t ystep = y2 < y1 ? -1 : 1, xstep = x2 < x1 ? -1 : 1;
  int32_t x = x1, y = y1, e = 0;
  auto plot = [&]() {
    if (x >= 0 && x < m_nWidth && y >= 0 && y < m_nHeight) DrawInk(GetPixelRow(y) + x, 1, 1, ink, mode);
  };
  // The longer direction moves one pixel each round and e collects the shorter one. From (0,0) to
  // (4,2) the second loop plots (0,0), (1,0), (2,0), (3,1), (4,1), so the line can end one pixel
  // beside the given end point. Exact diagonals take the first loop.
  if (dy >= dx) {
    for (int32_t i = 0; i <= dy; ++i) {
      plot();
      y += ystep;
      if (e + dx > dy) {
        x += xstep;
        e = e + dx - dy;
      } else {
        e += dx;
      }
    }
  } else {
    for (int32_t i = 0; i <= dx; ++i) {
      plot();
      e += dy;
      if (e > dx) {
        y += ystep;
        e -= dx;
      }
      x += xstep;
    }
  }
}

void FrameBuffer::FillRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, int32_t mode) {
  for (int32_t y = y1; y <= y2; ++y) DrawHorizontalLine(x1, x2, y, colour, mode);
}

// Fills the bitmap's upper left part, as large as the scales say, with the whole frame buffer. It
// picks the nearest source pixel and does not average; the rest of the bitmap stays as it was.
void FrameBuffer::ScaleToBitmap(Bitmap* bitmap, double scaleX, double scaleY) {
  if (!bitmap || !bitmap->GetData() || m_nWidth == 0 || m_nHeight == 0) return;
  int32_t r = static_cast<int32_t>(bitmap->GetWidth() * scaleX - 1.0);
  int32_t b = static_cast<int32_t>(bitmap->GetHeight() * scaleY - 1.0);
  // The stepping needs a destination span of at least one step each way (a
  // span of 0 never lets the decision value fall), and stays inside the bitmap.
  r = std::min(r, bitmap->GetWidth() - 1);
  b = std::min(b, bitmap->GetHeight() - 1);
  if (r < 1 || b < 1) return;

  const int32_t n = b, m = m_nHeight - 1;
  const int32_t nx = r, mx = m_nWidth - 1;
  uint8_t* out = bitmap->GetData();
  const int32_t outStride = bitmap->GetStride();
  const int32_t outBpp = bitmap->GetBytesPerPixel();
  int32_t srcRow = 0;
  int32_t dv = 2 * m - n;
  for (int32_t row = 0; row <= n; ++row) {
    const uint32_t* src = GetPixelRow(srcRow);
    uint8_t* dst = out + static_cast<size_t>(row) * outStride;
    int32_t srcCol = 0;
    int32_t dh = 2 * mx - nx;
    for (int32_t col = 0; col <= nx; ++col) {
      std::memcpy(dst + static_cast<size_t>(col) * outBpp, src + srcCol, 4);
      // Integer stepping without division: 8 source columns onto 4 (mx 7, nx 3) take columns 0, 2,
      // 5 and 7. The first and last columns always meet, and the step after the last column is
      // never read. Rows work the same way with dv.
      while (dh >= 0) {
        dh -= 2 * nx;
        ++srcCol;
      }
      dh += 2 * mx;
    }
    while (dv >= 0) {
      dv -= 2 * n;
      ++srcRow;
    }
    dv += 2 * m;
  }
}

namespace {

IntRect Intersection(const IntRect& a, const IntRect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// Moves each edge of r by the amount that edge moved from before to after.
void MoveEdges(IntRect& r, const IntRect& before, const IntRect& after) {
  r.left += after.left - before.left;
  r.top += after.top - before.top;
  r.right += after.right - before.right;
  r.bottom += after.bottom - before.bottom;
}

}  // namespace

// Clips the source to the image first, then the destination to the bounds, passing each cut on to
// the other rectangle pixel for pixel. Source 0 to 100 drawn at -10 to 90 in bounds 0 to 80
// becomes source 10 to 90 and destination 0 to 80. When nothing is left, both are emptied.
bool ClipBlitRects(IntRect& dest, const IntRect& bounds, IntRect& source, const IntRect& image) {
  const IntRect s = Intersection(source, image);
  if (!s.IsEmpty()) {
    MoveEdges(dest, source, s);
    source = s;
    const IntRect d = Intersection(dest, bounds);
    if (!d.IsEmpty()) {
      MoveEdges(source, dest, d);
      dest = d;
      return true;
    }
  }
  dest = IntRect{};
  source = IntRect{};
  return false;
}

// Cuts what b leaves of a into at most four pieces that do not overlap: the outer bands take a's
// full width, the side pieces only the shared rows. A 10 by 10 square without its part from 3 to 6
// gives areas 30, 9, 12 and 40, together 91. A result of 0 means either that b covers a or that
// they do not meet, so the caller must tell these apart.
int32_t SubtractRect(const IntRect& a, const IntRect& b, IntRect out[4]) {
  if (a.left >= b.right || b.left >= a.right || a.top >= b.bottom || b.top >= a.bottom) return 0;
  int32_t count = 0;
  auto add = [&](IntRect r) {
    if (!r.IsEmpty()) out[count++] = r;
  };
  const int32_t top = std::max(a.top, b.top), bottom = std::min(a.bottom, b.bottom);
  if (a.top < b.top) add({a.left, a.top, a.right, b.top});
  if (a.left < b.left) add({a.left, top, b.left, bottom});
  if (b.right < a.right) add({b.right, top, a.right, bottom});
  if (b.bottom < a.bottom) add({a.left, b.bottom, a.right, a.bottom});
  return count;
}
