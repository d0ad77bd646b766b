// A plain 32-bit picture owned by the program (the saved game's thumbnail),
// filled from the frame buffer and drawn back into it one to one.
#pragma once

#include <cstdint>

#include "kivlib/platform/geometry.h"
#include "kivlib/platform/object.h"

class FrameBuffer;

class Bitmap : public Object {
 public:
  // With either size 0 the bitmap is empty: no data, every field 0.
  Bitmap(int32_t width, int32_t height);
  ~Bitmap() override;
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  // The byte at byte column x of row y.
  virtual uint8_t GetByte(int32_t x, int32_t y);
  virtual int32_t Spare2() { return 0; }
  virtual int32_t Spare3() { return 0; }
  // Copies height rows of width pixels from the bitmap's (sourceLeft,
  // sourceTop) to the frame buffer's (destLeft, destTop), plainly (alpha
  // bytes copied, nothing blended).
  virtual void BlitRows(FrameBuffer* frameBuffer, uint16_t destLeft, uint16_t destTop, uint16_t sourceLeft,
                        uint16_t sourceTop, uint16_t width, uint16_t height, int32_t rowStep, int32_t stride);

  int32_t GetWidth() const { return m_nWidth; }
  int32_t GetHeight() const { return m_nHeight; }
  int32_t GetStride() const { return m_nStride; }
  int32_t GetBytesPerPixel() const { return m_nBytesPerPixel; }
  uint8_t* GetData() const { return m_pData; }

  // Copies a part of the bitmap into the frame buffer, clipped to both.
  void Draw(FrameBuffer* frameBuffer, const IntRect& dest, const IntRect& source);

 private:
  uint8_t* m_pData = nullptr;
  int32_t m_nWidth = 0;
  int32_t m_nHeight = 0;
  int32_t m_nStride = 0;
  int32_t m_nBytesPerPixel = 0;
};
