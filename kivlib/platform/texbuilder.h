// The TEX image builder: turns 32-bit pictures into TEX bytes. It collects
// their colours, chooses a palette of at most 256 entries (the colours
// themselves when they fit, else a median cut with serpentine error
// diffusion), codes every row into cels and loops and writes the file.
//
// Picture pixels are 32-bit words whose bytes are red, green, blue and alpha
// (red in the low byte); a pixel takes part in colour statistics only when its
// alpha is not 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kivlib/platform/object.h"

class TEX : public Object {
 public:
  // Cells of the colour histogram: red >> 2, green >> 2, blue >> 3.
  static constexpr int32_t HISTOGRAM_CELLS = 64 * 64 * 32;

  // One empty loop and the default colour cube as palette.
  TEX();
  ~TEX() override;
  TEX(const TEX&) = delete;
  TEX& operator=(const TEX&) = delete;

  // Later cels go into the new, last loop.
  void AddLoop();

  // Counts the picture's colours; the first call empties the palette, which
  // then collects every new colour in order of appearance up to 256.
  void GatherColours(const uint32_t* pixels, int32_t width, int32_t height);
  // With 256 colours collected the palette becomes the median cut of
  // everything gathered; otherwise the collected colours stay.
  void FinishPalette();

  // Codes the picture as the next cel of the last loop (or as several cels,
  // when rows of alternating white and black pixels cut it into strips). trim
  // drops the transparent border and turns it into the cel's offsets.
  void EncodeImage(const uint32_t* pixels, int32_t width, int32_t height, int32_t mode, bool trim);
  // Offsets of the last cel of the last loop.
  void SetCelOffset(int32_t x, int32_t y);

  // Keeps the picture (or its pieces, between separator rows) for
  // EncodePendingImages.
  void AddPendingImage(const uint32_t* pixels, int32_t width, int32_t height, int32_t mode, bool trim,
                       bool keepOffsets);
  // Makes the pending pictures the cels of the last loop, with a palette chosen
  // from their colours, and drops them.
  void EncodePendingImages(int32_t mode);

  // colours: count entries of red, green, blue.
  void SetPalette(const uint8_t* colours, int32_t count);

  int32_t GetEncodedSize() const;
  // Writes the file bytes into buffer (GetEncodedSize bytes) and returns their
  // number.
  int32_t Write(uint8_t* buffer) const;
  std::vector<uint8_t> Write() const;

  int32_t GetPaletteCount() const { return m_nPaletteCount; }
  const uint8_t* GetPalette() const { return m_aPalette; }
  int32_t GetLoopCount() const { return static_cast<int32_t>(m_aLoops.size()); }
  int32_t GetCelCount(int32_t loop) const;

  // Alpha set-up of a picture before coding (in place). In modes 4 and 128 a
  // picture without any alpha but with a colour other than black becomes
  // opaque (in mode 128 only when opaqueTrueColour is set); in the special
  // modes the mode's neutral colour becomes transparent and every other pixel
  // opaque.
  static void PrepareAlpha(uint32_t* pixels, size_t count, int32_t mode, bool opaqueTrueColour = true);

 private:
  struct Cel {
    int32_t width = 0;
    int32_t height = 0;
    int32_t x = 0;
    int32_t y = 0;
    std::vector<std::vector<uint8_t>> rows;
  };
  struct Loop {
    std::vector<Cel> cels;
  };
  struct Pending {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> pixels;
  };
  // A box of histogram cells for the median cut, bounds inclusive.
  struct Box {
    int32_t lo[3] = {};
    int32_t hi[3] = {};
    int64_t volume = 0;
    int32_t colours = 0;
  };

  // Steps 1 to 8 of EncodeImage for one picture (no strips).
  void EncodeCel(std::vector<uint32_t> pixels, int32_t width, int32_t height, int32_t mode, bool trim);
  // Codes a prepared picture into cel (its offsets and size already set).
  void CodeCel(Cel& cel, const uint32_t* pixels, int32_t stride, int32_t mode);
  void MapExact(const uint32_t* pixels, int32_t stride, int32_t width, int32_t height, uint8_t* index,
                uint8_t* alpha);
  void MapDithered(const uint32_t* pixels, int32_t stride, int32_t width, int32_t height, uint8_t* index,
                   uint8_t* alpha);
  // The palette index + 1 stored for a histogram cell, filling its block first
  // when it is empty.
  int32_t InverseLookup(int32_t cell);
  void FillInverseBlock(int32_t cell);
  void MedianCut();
  void ShrinkBox(Box& box) const;
  void ClearHistogram();

  uint8_t m_aPalette[768] = {};
  uint16_t m_nPaletteCount = 0;
  std::vector<Loop> m_aLoops;
  std::vector<Pending> m_aPending;
  std::vector<int32_t> m_aHistogram;  // empty until first needed
};
