/*
 * Draws and measures text with glyphs cut from a picture's alpha plane. Init reads the heights and
 * glyph measures out of the plane's own first bytes and marks which glyphs lie wholly inside it;
 * drawing and measuring skip the others. Both draw calls share Layout, which places and clips the
 * glyphs and passes each inked pixel to the caller's blend. The sheet is kept as a pointer and
 * read at every draw, so it must live as long as the font is used.
 */
#include "bonus/engine/font.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

void CFont::Init(const CImage* sheet, int16_t spaceWidth, uint8_t lastChar, uint8_t firstChar) {
  m_spaceWidth = spaceWidth;
  m_lastChar = lastChar;
  m_firstChar = firstChar;
  // A last character below the first gives 0 glyphs.
  m_count = static_cast<uint8_t>(std::clamp(lastChar - firstChar + 1, 0, 255));
  m_sheet = sheet;
  m_name.Empty();
  m_height = m_heightPart1 = m_heightPart2 = 0;
  // Cleared before the early return, so a font set up again with an unusable sheet draws no old
  // glyphs.
  std::fill(std::begin(m_usable), std::end(m_usable), false);
  const uint8_t* plane = sheet ? sheet->GetAlpha() : nullptr;
  if (!plane || sheet->width <= 0 || sheet->height <= 0) return;
  const int64_t bytes = sheet->alpha ? sheet->alpha->size : int64_t{sheet->width} * sheet->height;
  // The table's 16-bit values; 0 past the end of the plane.
  auto value = [&](int64_t i) -> int16_t {
    if (2 * i + 1 >= bytes) return 0;
    // Low byte first: the bytes 0x2C and 0x01 make 300.
    return static_cast<int16_t>(plane[2 * i] | plane[2 * i + 1] << 8);
  };
  m_heightPart1 = value(0);
  m_heightPart2 = value(1);
  m_height = static_cast<int16_t>(m_heightPart1 + m_heightPart2);
  // One row is taken off because the glyph rows start at row 1 of the sheet.
  const bool rowsFit = m_height > 0 && m_height <= sheet->height - 1;
  for (int k = 0; k < m_count; ++k) {
    Glyph& g = m_glyphs[k];
    // Two heights come first, then four values per character: glyph 1 takes values 6 to 9, which
    // are bytes 12 to 19.
    g = {value(2 + 4 * k), value(3 + 4 * k), value(4 + 4 * k), value(5 + 4 * k)};
    const bool inTable = 2 * (5 + 4 * int64_t{k}) + 1 < bytes;
    // sheetX counts from 1, so sheetX 1 and width 10 cover columns 0 to 9.
    const bool columnsFit = g.width >= 0 && g.sheetX >= 1 && g.sheetX - 2 + g.width <= sheet->width - 1;
    m_usable[k] = inTable && rowsFit && columnsFit;
  }
}

const CFont::Glyph* CFont::GlyphOf(uint8_t c) const {
  const int k = c - m_firstChar;
  if (k < 0 || k >= m_count || !m_usable[k]) return nullptr;
  return &m_glyphs[k];
}

// Stops at n characters or at the NUL, whichever comes first; characters without a usable glyph
// add nothing.
int16_t CFont::GetTextWidthN(const char* text, int32_t n) const {
  int width = 0;
  for (int32_t i = 0; text && i < n && text[i]; ++i) {
    const auto c = static_cast<uint8_t>(text[i]);
    if (c == ' ') {
      width += m_spaceWidth;
    } else if (c >= m_firstChar && c <= m_lastChar) {
      if (const Glyph* g = GlyphOf(c)) width += g->leftOffset + g->width + g->rightSpacing;
    }
  }
  return static_cast<int16_t>(width);
}

// Settles the visible rows once for the whole line, then walks a pen along the text and clips each
// glyph's columns. Only targets of three bytes per pixel are drawn on.
template <class Blend>
void CFont::Layout(CImage* target, int x, int y, const char* text, const CRect* clip, Blend blend) const {
  if (!target || !text || !m_sheet || !m_sheet->GetAlpha() || !target->GetPixels() ||
      target->GetBytesPerPixel() != 3) {
    return;
  }
  const int W = target->width, H = target->height;
  int left = 0, top = 0, right = W, bottom = H;
  if (clip && !(x >= W || y >= H || x < 0 || y < 0 || y + m_height > H)) {
    // Whatever the clip says, nothing lands outside the target.
    left = std::max<int>(clip->left, 0);
    top = std::max<int>(clip->top, 0);
    right = std::min<int>(clip->right, W);
    bottom = std::min<int>(clip->bottom, H);
  }
  if (bottom < y || y + m_height < top) return;
  int skipRows = 0;
  // Rows above the top edge are skipped in the sheet as well: y = -3 with top 0 starts at glyph
  // row 3 and draws three rows fewer.
  if (y < top) {
    skipRows = top - y;
    y = top;
  }
  int rows = m_height - skipRows;
  if (y + rows > bottom) rows = bottom - y;
  const uint8_t* plane = m_sheet->GetAlpha();
  const int sheetWidth = m_sheet->width;
  const int pitch = target->GetPitch();
  int pen = x;
  for (const char* p = text; *p; ++p) {
    const auto c = static_cast<uint8_t>(*p);
    if (c < m_firstChar && c != ' ') continue;
    // The first character of the font advances like a space and is not drawn.
    if (c == ' ' || c == m_firstChar) {
      pen += m_spaceWidth;
      continue;
    }
    const Glyph* g = GlyphOf(c);
    if (!g) continue;
    const int gx = pen + g->leftOffset;
    // The pen moves on before the clip tests, so a glyph hidden at the left still takes up its
    // room.
    pen = gx + g->width + g->rightSpacing;
    if (gx >= right) break;
    if (gx + g->width < left) continue;
    int skipCols = 0, start = gx, cols = g->width;
    // With left 20, a glyph of width 8 at 15 loses 5 columns and draws 3 from 20 on.
    if (gx < left) {
      skipCols = left - gx;
      cols -= skipCols;
      start = left;
    }
    cols = std::min(cols, right - start);  // never past the glyph's own columns
    if (cols <= 0 || rows <= 0) continue;
    const uint8_t* src = plane + static_cast<std::ptrdiff_t>(1 + skipRows) * sheetWidth + g->sheetX - 1 + skipCols;
    uint8_t* dst = target->GetPixels() + static_cast<std::ptrdiff_t>(y) * pitch + start * 3;
    for (int r = 0; r < rows; ++r, src += sheetWidth, dst += pitch) {
      for (int k = 0; k < cols; ++k) {
        // The plane holds inverted coverage: 255 leaves the target alone, 0 is full ink.
        if (src[k] != 255) blend(dst + k * 3, src[k]);
      }
    }
  }
}

void CFont::DrawText(CImage* target, int x, int y, const char* text, int32_t colour, int opacity,
                     const CRect* clip) const {
  const int channel[3] = {colour & 255, colour >> 8 & 255, colour >> 16 & 255};
  const int alpha = opacity & 255;
  Layout(target, x, y, text, clip, [&](uint8_t* v, int m) {
    // The weight is at most 255 * 255 = 65025 of 65536, so full opacity stops just short of the
    // colour: 0 moving towards 255 reaches 253. Only the low 8 bits of opacity count, so 256 acts
    // as 0.
    const int f = alpha * (255 - m);
    for (int k = 0; k < 3; ++k) v[k] = static_cast<uint8_t>(v[k] + (((channel[k] - v[k]) * f) >> 16));
  });
}

void CFont::DrawTextSolid(CImage* target, int x, int y, const char* text, int32_t colour, const CRect* clip) const {
  const int channel[3] = {colour & 255, colour >> 8 & 255, colour >> 16 & 255};
  Layout(target, x, y, text, clip, [&](uint8_t* v, int m) {
    for (int k = 0; k < 3; ++k) {
      // Full ink sets the colour exactly. Otherwise m / 256 of the distance to the old value
      // remains: 200 under colour 0 with m = 128 becomes 100.
      v[k] = static_cast<uint8_t>(m == 0 ? channel[k] : channel[k] + (((v[k] - channel[k]) * m) >> 8));
    }
  });
}
