/*
 * Creates pictures and the counted byte stores behind them. CreateImage builds the object, and
 * AllocBuffers attaches or allocates its stores and takes one hold on each. The destructor gives
 * the holds back, and a store goes with its last holder. The size functions feed
 * CreateImageBuffer, which turns their -1 into null.
 */
#include "bonus/engine/image.h"

#include <cstdint>
#include <cstring>
#include <new>

CImageBuffer::~CImageBuffer() {
  if (owns) delete[] data;
}

// The new buffer starts with a count of 0, so whoever keeps it must call AddRef.
CImageBuffer* CreateImageBuffer(int32_t size, uint8_t* data) {
  if (data) return new (std::nothrow) CImageBuffer(data, size, 0);
  if (size < 0) return nullptr;
  uint8_t* bytes = new (std::nothrow) uint8_t[static_cast<size_t>(size)];
  if (!bytes) return nullptr;
  CImageBuffer* buffer = new (std::nothrow) CImageBuffer(bytes, size, 1);
  if (!buffer) delete[] bytes;
  return buffer;
}

void ReleaseImageBuffer(CImageBuffer* buffer) {
  if (buffer && buffer->Release()) delete buffer;
}

namespace {

// -1 (no store can be made) for a negative size or one beyond 32 bits.
int32_t StoreSize(int32_t width, int32_t height, int64_t bytesPerPixel, int64_t spare) {
  if (width < 0 || height < 0) return -1;
  // Computed in 64 bits so that a large picture is caught by the range check. A 10 by 4 colour
  // picture needs 10 * 5 * 3 + 3 = 153 bytes.
  int64_t size = int64_t{width} * (height + 1) * bytesPerPixel + spare;
  return size <= INT32_MAX ? static_cast<int32_t>(size) : -1;
}

}  // namespace

int32_t ColourStoreSize(int32_t width, int32_t height) { return StoreSize(width, height, 3, 3); }
int32_t PalettedStoreSize(int32_t width, int32_t height) { return StoreSize(width, height, 1, 771); }
int32_t PlaneStoreSize(int32_t width, int32_t height) { return StoreSize(width, height, 1, 1); }

bool CImage::FormatHasAlpha(uint8_t format) {
  return (format >= 2 && format <= 5) || format == 14 || format == 20 || format == 21;
}

CImage::~CImage() {
  ReleaseImageBuffer(pixels);
  ReleaseImageBuffer(alpha);
}

// Meant for a fresh image, as stores already attached are not released. A failed allocation leaves
// the pointer null, which callers have to check.
void CImage::AllocBuffers(CImageBuffer* pixelStore, CImageBuffer* alphaStore) {
  pixels = pixelStore;
  if (!pixels && format != 14) {
    if (format < 16) {
      pixels = CreateImageBuffer(ColourStoreSize(width, height), nullptr);
    } else {
      pixels = CreateImageBuffer(PalettedStoreSize(width, height), nullptr);
      if (pixels) {
        // The offset is kept low byte first: 770 is 0x0302, so the bytes are 2 and 3.
        pixels->data[0] = FULL_PALETTE_OFFSET & 0xFF;
        pixels->data[1] = FULL_PALETTE_OFFSET >> 8;
      }
    }
  }
  if (pixels) pixels->AddRef();
  alpha = alphaStore;
  if (!alpha && FormatHasAlpha(format)) alpha = CreateImageBuffer(PlaneStoreSize(width, height), nullptr);
  if (alpha) alpha->AddRef();
}

void CImage::SetName(const char* text) {
  std::strncpy(name, text ? text : "", sizeof name - 1);
  name[sizeof name - 1] = '\0';
}

CImage* CreateImage(int16_t width, int16_t height, int32_t key, uint8_t format, CImageBuffer* pixels,
                    CImageBuffer* alpha) {
  CImage* image = new (std::nothrow) CImage(width, height, key, format);
  if (image) image->AllocBuffers(pixels, alpha);
  return image;
}
