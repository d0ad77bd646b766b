// The back buffer: a 24-bit picture whose rows are padded to four bytes,
// with the spare row every picture store has, reachable for drawing only
// between Lock and Unlock.
#pragma once

#include <cstdint>

#include "bonus/engine/image.h"

class CDibImage : public CImage {
 public:
  CDibImage(int16_t width, int16_t height) : CImage(width, height, 0, 0) {}
  ~CDibImage() override;

  // Makes the pixel memory: rows of pitch bytes, height + 1 of them, black.
  void CreateSection(int bitsPerPixel);

  uint8_t* GetPixels() const override { return m_lockedPixels; }
  uint8_t* GetAlpha() const override { return nullptr; }
  int32_t GetPitch() const override { return m_pitch; }

  void Lock() {
    m_lockedPixels = m_bits;
    ++m_lockCount;
  }
  void Unlock() { m_lockedPixels = nullptr; }
  // How often the buffer was locked: a frame that changed nothing takes no lock.
  int32_t GetLockCount() const { return m_lockCount; }
  // The memory whatever the lock, for presenting it.
  const uint8_t* GetBits() const { return m_bits; }

 private:
  uint8_t* m_bits = nullptr;
  uint8_t* m_lockedPixels = nullptr;
  int32_t m_pitch = 0;
  int32_t m_lockCount = 0;
};

// A new back buffer with its memory; null without memory.
CDibImage* CreateDibImage(int16_t width, int16_t height, int bitsPerPixel);
