/*
 * Allocates the zeroed pixel memory of a back buffer and frees it with the image.
 */
#include "bonus/engine/dibimage.h"

#include <cstring>
#include <new>

CDibImage::~CDibImage() {
  delete[] m_bits;
  m_bits = nullptr;
  m_lockedPixels = nullptr;
}

void CDibImage::CreateSection(int bitsPerPixel) {
  if (width <= 0 || height <= 0 || bitsPerPixel <= 0) return;
  // Rounds a row up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, rounded to 128, or 16
  // bytes.
  m_pitch = ((width * bitsPerPixel + 31) & ~31) / 8;
  const size_t bytes = static_cast<size_t>(height + 1) * static_cast<size_t>(m_pitch);
  m_bits = new (std::nothrow) uint8_t[bytes];
  if (m_bits) std::memset(m_bits, 0, bytes);
}

CDibImage* CreateDibImage(int16_t width, int16_t height, int bitsPerPixel) {
  CDibImage* image = new (std::nothrow) CDibImage(width, height);
  if (image) image->CreateSection(bitsPerPixel);
  return image;
}
