// Bitmap fonts: a glyph sheet whose transparency plane holds the metrics
// in its first row and the glyph masks below; texts measured and drawn in
// one colour into a 24-bit image.
#pragma once

#include <cstdint>

#include "bonus/engine/image.h"
#include "bonus/engine/rect.h"
#include "bonus/engine/text.h"

class CFont {
 public:
  struct Glyph {
    int16_t sheetX = 0, leftOffset = 0, width = 0, rightSpacing = 0;
  };

  CFont() = default;

  // Reads the line height and the glyph entries from the sheet. A missing
  // sheet, or glyphs reaching outside it, draw nothing and measure 0.
  void Init(const CImage* sheet, int16_t spaceWidth, uint8_t lastChar, uint8_t firstChar);
  void SetName(const char* text) { m_name = CString(text); }
  CString GetName() const { return m_name; }
  int16_t GetHeight() const { return m_height; }

  int16_t GetTextWidth(const char* text) const { return GetTextWidthN(text, INT32_MAX); }
  // The width of at most the first n bytes.
  int16_t GetTextWidthN(const char* text, int32_t n) const;
  // (x, y) is the top-left of the first glyph box. The clip's right and
  // bottom lie one past the drawn area; nothing is ever drawn outside the
  // target, with a clip or without.
  void DrawText(CImage* target, int x, int y, const char* text, int32_t colour, int opacity, const CRect* clip) const;
  void DrawTextSolid(CImage* target, int x, int y, const char* text, int32_t colour, const CRect* clip) const;

 private:
  template <class Blend>
  void Layout(CImage* target, int x, int y, const char* text, const CRect* clip, Blend blend) const;
  // The glyph of the byte, or null when the font has no usable one.
  const Glyph* GlyphOf(uint8_t c) const;

  int16_t m_spaceWidth = 0;
  int16_t m_height = 0;
  int16_t m_heightPart1 = 0, m_heightPart2 = 0;
  uint8_t m_lastChar = 0;
  uint8_t m_count = 0;
  uint8_t m_firstChar = 0;
  Glyph m_glyphs[255];
  bool m_usable[255] = {};
  const CImage* m_sheet = nullptr;
  CString m_name;
};
