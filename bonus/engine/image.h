// The bitmap every picture of the bonus program lives in, and the counted
// pixel stores that several pictures may share.
#pragma once

#include <cstdint>

class CImageBuffer {
 public:
  CImageBuffer(uint8_t* data, int32_t size, uint8_t owns) : data(data), owns(owns), size(size) {}
  ~CImageBuffer();
  CImageBuffer(const CImageBuffer&) = delete;
  CImageBuffer& operator=(const CImageBuffer&) = delete;

  void AddRef() { ++refcount; }
  // True when no holder is left; the caller then deletes the buffer.
  bool Release() { return --refcount <= 0; }

  uint8_t* data;
  int16_t refcount = 0;
  uint8_t owns;
  int32_t size;  // bytes of data, so that readers can check a shared store fits
};

// With data, wraps that memory without owning it; with null, allocates size
// bytes (not cleared) and owns them. Null when memory runs out.
CImageBuffer* CreateImageBuffer(int32_t size, uint8_t* data);
// Drops one holder and deletes the buffer when it was the last.
void ReleaseImageBuffer(CImageBuffer* buffer);

// Store sizes: every store has one spare row and spare bytes behind it, for
// the drawing routines that read one pixel past the edge. -1 when the size
// does not fit in 32 bits.
int32_t ColourStoreSize(int32_t width, int32_t height);    // 24-bit
int32_t PalettedStoreSize(int32_t width, int32_t height);  // with a full palette
int32_t PlaneStoreSize(int32_t width, int32_t height);     // one byte per pixel

// The offset of the first index byte in a paletted store: a full palette.
constexpr int32_t FULL_PALETTE_OFFSET = 770;

class CImage {
 public:
  CImage() = default;
  CImage(int16_t width, int16_t height, int32_t key, uint8_t format)
      : width(width), height(height), key(key), format(format) {}
  // Virtual so that the back buffer, which derives from it, is freed whole.
  virtual ~CImage();
  CImage(const CImage&) = delete;
  CImage& operator=(const CImage&) = delete;

  virtual uint8_t* GetPixels() const { return pixels ? pixels->data : nullptr; }
  virtual uint8_t* GetAlpha() const { return alpha ? alpha->data : nullptr; }
  virtual int32_t GetPitch() const { return IsPaletted() ? width : width * 3; }
  virtual int32_t GetBytesPerPixel() const { return IsPaletted() ? 1 : 3; }

  // Attaches the given stores, or allocates the ones the format calls for.
  void AllocBuffers(CImageBuffer* pixelStore, CImageBuffer* alphaStore);
  // At most 19 characters are kept.
  void SetName(const char* text);
  bool IsPaletted() const { return format >= 16 && format <= 21; }
  // Whether the format carries an alpha plane of its own.
  static bool FormatHasAlpha(uint8_t format);

  int16_t width = 0;
  int16_t height = 0;
  int32_t key = 0;
  uint8_t format = 0;
  char name[20] = {};
  CImageBuffer* pixels = nullptr;
  CImageBuffer* alpha = nullptr;
};

// A new image with its stores (given or allocated); null without memory.
CImage* CreateImage(int16_t width, int16_t height, int32_t key, uint8_t format, CImageBuffer* pixels,
                    CImageBuffer* alpha);
