/*
 * Keeps a zero-filled 32-bit picture in one heap block and copies parts of it row by row into a
 * frame buffer. Draw clips both rectangles first and hands the result to BlitRows, which checks
 * nothing itself. The destructor frees the block.
 */
#include "kivlib/platform/bitmap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "kivlib/platform/framebuffer.h"

Bitmap::Bitmap(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return;
  m_nBytesPerPixel = 4;
  m_nStride = (width * m_nBytesPerPixel + 3) & ~3;
  m_pData = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(m_nStride) * height, 1));
  if (!m_pData) {
    m_nStride = m_nBytesPerPixel = 0;
    return;
  }
  // The sizes are set only once the block exists, so after a failed allocation the bitmap looks
  // the same as an empty one.
  m_nWidth = width;
  m_nHeight = height;
}

Bitmap::~Bitmap() { std::free(m_pData); }

uint8_t Bitmap::GetByte(int32_t x, int32_t y) {
  if (!m_pData || x < 0 || x >= m_nStride || y < 0 || y >= m_nHeight) return 0;
  return m_pData[static_cast<size_t>(y) * m_nStride + x];
}

// rowStep is signed: for a frame buffer stored bottom-up it is negative, and dst walks backwards
// through memory while src goes forward. The coordinates must already lie inside both pictures.
void Bitmap::BlitRows(FrameBuffer* frameBuffer, uint16_t destLeft, uint16_t destTop, uint16_t sourceLeft,
                      uint16_t sourceTop, uint16_t width, uint16_t height, int32_t rowStep, int32_t stride) {
  uint8_t* dst = frameBuffer->GetRow(destTop) + static_cast<size_t>(destLeft) * 4;
  const uint8_t* src = m_pData + static_cast<size_t>(sourceTop) * stride + static_cast<size_t>(sourceLeft) * 4;
  for (uint16_t i = 0; i < height; ++i, dst += rowStep, src += stride) std::memcpy(dst, src, static_cast<size_t>(width) * 4);
}

void Bitmap::Draw(FrameBuffer* frameBuffer, const IntRect& dest, const IntRect& source) {
  if (!m_pData || !frameBuffer) return;
  IntRect d = dest, s = source;
  if (!ClipBlitRects(d, {0, 0, frameBuffer->GetWidth(), frameBuffer->GetHeight()}, s, {0, 0, m_nWidth, m_nHeight}))
    return;
  // Rectangles of unequal size copy only what both hold.
  int32_t width = std::min(s.Width(), d.Width()), height = std::min(s.Height(), d.Height());
  BlitRows(frameBuffer, static_cast<uint16_t>(d.left), static_cast<uint16_t>(d.top), static_cast<uint16_t>(s.left),
           static_cast<uint16_t>(s.top), static_cast<uint16_t>(width), static_cast<uint16_t>(height),
           frameBuffer->GetRowStep(), m_nStride);
}
