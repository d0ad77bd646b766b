// The loaded form of a TEX image: loops of cels drawn into the frame buffer.
#pragma once

#include <cstdint>
#include <vector>

#include "kivlib/platform/geometry.h"
#include "kivlib/platform/resource.h"

class FrameBuffer;

// What TSprite::Draw draws: a cel, where (frame-buffer pixels) and which part
// of it (cel pixels), both right and bottom exclusive; alpha 0..255; an integer
// magnification (1 = none); the coloured flag shows translucent and special
// pixels in fixed colours.
struct SpriteDrawRequest {
  int32_t loop = 0;
  int32_t cel = 0;
  FrameBuffer* frameBuffer = nullptr;
  IntRect destRect;
  IntRect sourceRect;
  int32_t alpha = 255;
  int32_t scale = 1;
  uint8_t coloured = 0;
};

class TSprite : public Resource {
 public:
  TSprite(ResourceType type, int32_t number, ResourceManager* manager = nullptr);
  TSprite(ResourceType type, const char* name, ResourceManager* manager = nullptr);
  TSprite(ResourceType type, int32_t number, const void* bytes, int32_t size, ResourceManager* manager);
  ~TSprite() override;

  // False when the bytes are no TEX image (or a damaged one): every count,
  // size and offset is then 0 and nothing is drawn.
  bool HasImage() const { return m_bHasTables; }
  int32_t GetLoopCount() const { return m_nLoopCount; }
  int32_t GetCelCount(int32_t loop) const;
  int32_t GetWidth(int32_t loop, int32_t cel) const;
  int32_t GetHeight(int32_t loop, int32_t cel) const;
  int32_t GetCelX(int32_t loop, int32_t cel) const;
  int32_t GetCelY(int32_t loop, int32_t cel) const;

  void Draw(const SpriteDrawRequest& request);

  // True when the cel's pixel at (x, y) is opaque, or translucent with an
  // alpha of at least threshold.
  bool IsPixelHit(int32_t loop, int32_t cel, int32_t x, int32_t y, int32_t threshold) const;
  // The pixel's colour in the engine's order (red in the low byte) with its
  // alpha in the top byte, and the kind of run it lies in (1 outside the cel).
  void GetPixel(int32_t loop, int32_t cel, int32_t x, int32_t y, uint32_t& colour, int32_t& kind) const;

  // Palette word i, in the frame buffer's pixel layout with alpha 255.
  uint32_t GetPaletteEntry(int32_t i) const { return m_aPalette[i & 0xFF]; }
  static void PaletteWordToRGB(uint32_t word, uint8_t& red, uint8_t& green, uint8_t& blue);

  // The overdraw counter: the area of every cel drawn, for the frame-rate
  // display.
  static int64_t GetDrawnArea() { return ms_nDrawnArea; }
  static void ResetDrawnArea() { ms_nDrawnArea = 0; }

 protected:
  struct Cel {
    int16_t width = 0;
    int16_t height = 0;
    int16_t reserved1 = 0;
    int16_t reserved2 = 0;
    int16_t xOffset = 0;
    int16_t yOffset = 0;
    std::vector<const uint8_t*> rows;  // first run of each row, inside the resource bytes
  };
  struct Loop {
    int16_t celCount = 0;
    std::vector<Cel> cels;
  };

  // Builds the tables and palette from the bytes (building the bytes from
  // TGA pictures first when they are no TEX image).
  void Parse();
  // The development build of TEX bytes from TGA pictures.
  void BuildFromTga();
  const Cel* FindCel(int32_t loop, int32_t cel) const;
  // The run holding pixel (x, y) and its kind, index and alpha.
  const uint8_t* LocatePixel(const Cel& cel, int32_t x, int32_t y, int32_t& offset) const;

  int32_t m_nLoopCount = 0;
  std::vector<Loop> m_aLoops;
  bool m_bHasTables = false;
  const uint8_t* m_pHeader = nullptr;
  uint32_t m_aPalette[256] = {};

  static int64_t ms_nDrawnArea;
};
