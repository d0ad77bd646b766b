/*
 * Maps the engine's font numbers to their resources and turns TrueType faces into glyph sheets.
 * GetFontTableEntry finds a font's row, GetFontTableKind tells from it how the font is stored, and
 * GetFTFontInfo finds the settings row of a TrueType font. RenderTrueTypeSheet draws 256
 * characters with FreeType into cels of equal height and passes them to EncodeGlyphSheet, which
 * packs them into tex bytes. The font table is built once, on first use, and stays constant
 * afterwards.
 */
#include "kivlib/kivfont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cstring>

#include "kivlib/kivtext.h"
#include "kivlib/platform/framebuffer.h"
#include "kivlib/platform/osutil.h"
#include "kivlib/platform/tex.h"

namespace {

using FontTable = std::array<FontTableEntry, FONT_TABLE_SIZE>;

// The glyph-sheet and TrueType rows; every other number is a bitmap font
// whose "FONT" resource carries the font's own number.
FontTable BuildFontTable() {
  // Zeroed, so a font without a row below keeps resource number 0, which GetFontTableKind reads as
  // a bitmap font.
  FontTable table{};
  // A glyph sheet's resource number follows from its font number, and extra fills two fields of
  // the row. The line height must not be negative, since that marks a TrueType row.
  auto sheet = [&](std::initializer_list<int> fonts, int extra, int spacing, int lineHeight) {
    for (int f : fonts)
      table[static_cast<size_t>(f)] = {FONT_RESOURCE_BASE + f, static_cast<uint16_t>(extra),
                                       static_cast<uint16_t>(extra), static_cast<int16_t>(spacing),
                                       static_cast<int16_t>(lineHeight)};
  };
  auto range = [](int first, int last) {
    std::vector<int> v;
    for (int f = first; f <= last; ++f) v.push_back(f);
    return v;
  };
  auto sheets = [&](const std::vector<int>& fonts, int extra, int spacing, int lineHeight) {
    for (int f : fonts) sheet({f}, extra, spacing, lineHeight);
  };
  sheet({23, 25, 70, 71, 106}, 0, -3, 17);
  sheet({24}, 0, -4, 17);
  sheet({26, 27, 103}, 0, 1, 12);
  sheet({28, 29, 35, 65}, 1, 1, 14);
  sheet({31, 66, 69, 76}, 0, 0, 14);
  sheet({47, 67, 68}, 1, 0, 14);
  sheets(range(72, 75), 0, 0, 20);
  sheet({77}, 0, 0, 12);
  sheet({78, 169}, 0, -1, 12);
  sheet({138, 139}, 0, -3, 15);
  sheets(range(140, 144), 0, 0, 15);
  sheets(range(171, 174), 0, 0, 15);
  sheet({145, 162}, 0, -1, 19);
  sheet({146}, 0, -3, 19);
  sheet({147, 150}, 0, -2, 21);
  sheet({148}, 0, -4, 21);
  sheet({149, 151, 154}, 0, 0, 26);
  sheet({152, 153, 155}, 0, 0, 32);
  sheet({156, 175}, 0, 0, 19);
  sheet({157, 159}, 0, -2, 19);
  sheet({158}, 0, -2, 13);
  sheet({160}, 0, -2, 15);
  sheet({161}, 0, -3, 21);
  sheet({163}, 0, -12, 15);
  sheet({164, 165}, 0, -11, 15);
  sheet({166}, 0, -13, 26);
  sheet({167}, 0, -10, 26);
  // A line height of 0 still counts as a glyph sheet.
  sheet({170}, 0, -3, 0);

  // The line height of -1 is what marks the row as TrueType. Several fonts can share one resource
  // and differ only in their info id and spacing.
  auto trueType = [&](int font, int resource, int info, int spacing) {
    table[static_cast<size_t>(font)] = {FONT_RESOURCE_BASE + resource, static_cast<uint16_t>(info), 0,
                                        static_cast<int16_t>(spacing), -1};
  };
  trueType(79, 80, 10, 0);
  trueType(80, 80, 0, 0);
  // Fonts 81 to 89 share one resource with info ids 1 to 9; 84, 85 and 86 also get a spacing of 2.
  for (int f = 81; f <= 89; ++f) trueType(f, 81, f - 80, f >= 84 && f <= 86 ? 2 : 0);
  trueType(90, 90, 90, 0);
  trueType(91, 90, 91, 0);
  for (int f = 92; f <= 97; ++f) trueType(f, 92, f, 0);
  trueType(98, 80, 98, 0);
  trueType(99, 80, 99, 0);
  return table;
}

const FontTable& Table() {
  // Built on the first call, so code that runs during static initialisation also gets a complete
  // table.
  static const FontTable table = BuildFontTable();
  return table;
}

// GetFTFontInfo searches by the first value, so the rows need no order, except that the last one
// must stay last: it is the fallback for an unknown id.
constexpr FTFontInfo INFO_TABLE[] = {
    {10, 11, 191, 253, 91, 1, 1},  {1, 17, 255, 0, 0, 1, 1},     {2, 17, 0, 174, 239, 1, 1},
    {3, 17, 237, 184, 58, 1, 1},   {4, 19, 255, 242, 0, 1, 1},   {5, 19, 227, 0, 0, 1, 1},
    {6, 19, 32, 0, 64, 1, 1},      {7, 17, 255, 242, 0, 1, 1},   {8, 17, 255, 255, 255, 1, 1},
    {9, 10, 0, 0, 0, 1, 1},        {90, 14, 82, 227, 255, 1, 1}, {91, 12, 0, 255, 0, 1, 1},
    {92, 10, 16, 32, 64, 1, 1},    {93, 10, 116, 132, 164, 1, 1}, {94, 10, 133, 96, 168, 1, 1},
    {95, 10, 45, 45, 70, 1, 1},    {96, 10, 242, 101, 34, 1, 1}, {97, 10, 0, 113, 53, 1, 1},
    {98, 12, 0, 0, 0, 1, 1},       {99, 11, 91, 31, 6, 1, 1},    {-1, 0, 0, 0, 0, 0, 1},
};

// Windows-1252 from 0x80 to 0x9F; 0xFFFE where the engine asks for nothing.
constexpr uint16_t CP1252_HIGH[32] = {
    0xFFFE, 0xFFFE, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFE, 0xFFFE, 0xFFFE, 0xFFFE, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFE, 0xFFFE, 0x0178,
};

// Rounds a 26.6 fixed-point value to whole pixels, halves away from zero.
int Nearest64(long v) { return static_cast<int>(v >= 0 ? (v + 32) / 64 : (v - 32) / 64); }

}  // namespace

// A number outside the table gets an all-zero row, which counts as a bitmap font, so callers need
// no check of their own. The reference stays valid for the whole run.
const FontTableEntry& GetFontTableEntry(int fontNumber) {
  static const FontTableEntry none{};
  if (fontNumber < 0 || fontNumber >= FONT_TABLE_SIZE) return none;
  return Table()[static_cast<size_t>(fontNumber)];
}

kivFontKind GetFontTableKind(const FontTableEntry& entry) {
  // Tested first, because a zeroed row has line height 0 and would otherwise pass for a glyph
  // sheet.
  if (entry.resourceNumber == 0) return FONT_KIND_BITMAP;
  return entry.lineHeight < 0 ? FONT_KIND_TRUETYPE : FONT_KIND_GLYPH_SHEET;
}

const FTFontInfo& GetFTFontInfo(int id) {
  for (const FTFontInfo& row : INFO_TABLE)
    if (row.iFTInfoID == id) return row;
  // An unknown id is reported, yet the caller still gets a usable row.
  Assert("false", __FILE__, __LINE__);
  return INFO_TABLE[std::size(INFO_TABLE) - 1];
}

uint32_t Cp1252ToUnicode(uint8_t code) {
  // Only 0x80 to 0x9F differ from Unicode; 0x93 is entry 19, giving 0x201C, the left double
  // quotation mark.
  if (code >= 0x80 && code < 0xA0) return CP1252_HIGH[code - 0x80];
  return code;
}

// Packs the font into the top 8 bits, then the size and each colour channel into 6 bits apiece.
// Font 80 at size 12 in colour (255, 128, 0) gives 0x5033F800. Channels lose their lowest two
// bits, so 128 and 131 yield the same key.
uint32_t kivTextFontCacheKey(int fontNumber, int pointSize, uint8_t red, uint8_t green, uint8_t blue) {
  return (static_cast<uint32_t>(fontNumber) << 24) + ((static_cast<uint32_t>(pointSize) % 64u) << 18) +
         (static_cast<uint32_t>(red / 4) << 12) + (static_cast<uint32_t>(green / 4) << 6) +
         static_cast<uint32_t>(blue / 4);
}

// ---------------------------------------------------------------------------
FontSprite::FontSprite(ResourceType type, int32_t number, const void* bytes, int32_t size, ResourceManager* manager)
    : TSprite(type, number, bytes, size, manager) {}

FontSprite::~FontSprite() = default;

// ---------------------------------------------------------------------------
std::vector<uint8_t> EncodeGlyphSheet(const std::vector<GlyphPicture>& cels) {
  // The palette: every colour that shows, in order of first appearance.
  std::vector<uint32_t> colours;
  // Set when a 257th visible colour turns up, since a palette index is one byte. Pixel colours are
  // then stored directly and the palette stays zero.
  bool trueColour = false;
  auto colourOf = [](const uint8_t* px) {
    return static_cast<uint32_t>(px[0]) | static_cast<uint32_t>(px[1]) << 8 | static_cast<uint32_t>(px[2]) << 16;
  };
  for (const GlyphPicture& cel : cels) {
    for (size_t p = 0; p + 3 < cel.rgba.size() && !trueColour; p += 4) {
      // Fully transparent pixels take up no palette entry.
      if (cel.rgba[p + 3] == 0) continue;
      const uint32_t c = colourOf(&cel.rgba[p]);
      if (std::find(colours.begin(), colours.end(), c) != colours.end()) continue;
      if (colours.size() == 256)
        trueColour = true;
      else
        colours.push_back(c);
    }
  }

  std::vector<uint8_t> out(tex::HEADER_SIZE, 0);
  std::memcpy(out.data(), "tex 1001", 8);
  if (!trueColour) {
    for (size_t i = 0; i < colours.size(); ++i) {
      out[tex::PALETTE_OFFSET + 3 * i] = static_cast<uint8_t>(colours[i]);
      out[tex::PALETTE_OFFSET + 3 * i + 1] = static_cast<uint8_t>(colours[i] >> 8);
      out[tex::PALETTE_OFFSET + 3 * i + 2] = static_cast<uint8_t>(colours[i] >> 16);
    }
  }
  // Low byte first.
  auto put16 = [&](int v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
  };
  out[tex::LOOP_COUNT_OFFSET] = 1;
  put16(static_cast<int>(cels.size()));

  std::vector<uint8_t> indices, alpha;
  uint32_t lastColour = 0xFFFFFFFFu;  // no colour yet: palette colours have 24 bits
  uint8_t lastIndex = 0;
  // Each cel is written as width, height and four zero words, then its rows, each preceded by its
  // encoded length in bytes. The cel's rgba must hold width * height * 4 bytes, as rows are read
  // straight from it.
  for (const GlyphPicture& cel : cels) {
    const int w = std::max(cel.width, 0), h = std::max(cel.height, 0);
    put16(w);
    put16(h);
    put16(0);
    put16(0);
    put16(0);
    put16(0);
    indices.assign(static_cast<size_t>(w), 0);
    alpha.assign(static_cast<size_t>(w), 0);
    for (int y = 0; y < h; ++y) {
      const uint8_t* row = cel.rgba.data() + static_cast<size_t>(y) * w * 4;
      for (int x = 0; x < w; ++x) {
        const uint8_t* px = row + 4 * x;
        alpha[static_cast<size_t>(x)] = px[3];
        // Alpha is kept for every pixel, but a transparent one keeps index 0.
        if (trueColour || px[3] == 0) continue;
        const uint32_t c = colourOf(px);
        // Neighbouring pixels often share a colour, so the palette is searched only when it
        // changes. The search finds its colour because the first pass collected all visible ones.
        if (c != lastColour) {
          lastIndex = static_cast<uint8_t>(std::find(colours.begin(), colours.end(), c) - colours.begin());
          lastColour = c;
        }
        indices[static_cast<size_t>(x)] = lastIndex;
      }
      std::vector<uint8_t> runs =
          trueColour ? tex::EncodeRow(row, w, alpha.data(), tex::MODE_TRUECOLOUR)
                     : tex::EncodeRow(indices.data(), w, alpha.data(), DM_BLEND);
      put16(static_cast<int>(runs.size()));
      out.insert(out.end(), runs.begin(), runs.end());
      // Transparent pixels skip the index write, so without this they would carry over the
      // previous row's indices.
      std::fill(indices.begin(), indices.end(), 0);
    }
  }
  return out;
}

// ---------------------------------------------------------------------------
bool RenderTrueTypeSheet(FT_Face face, uint32_t colour, bool smoothing, TrueTypeSheet& sheet) {
  // The face must already have its pixel size set, as glyphs are rendered at the face's current
  // size.
  if (!face) return false;
  const FT_Int32 flags = FT_LOAD_RENDER | (smoothing ? 0 : FT_LOAD_MONOCHROME);

  // Each glyph is rendered once; its bitmap is kept for the second pass.
  struct Glyph {
    int left = 0, top = 0, rows = 0, width = 0, cellWidth = 0;
    bool mono = false;
    std::vector<uint8_t> bits;  // rows of (mono ? (width + 7) / 8 : width) bytes
  };
  // Two passes are needed: the common cell height is known only after all 256 characters have been
  // measured.
  std::array<Glyph, 256> glyphs;
  int heightAboveBase = 0, depth = 0, widest = 0;
  for (int code = 0; code < 256; ++code) {
    Glyph& g = glyphs[static_cast<size_t>(code)];
    int advance = 0, metricsHeight = 0;
    // A character that fails to load keeps zero sizes and ends up as a blank cel one pixel wide.
    if (FT_Load_Char(face, Cp1252ToUnicode(static_cast<uint8_t>(code)), flags) == 0) {
      const FT_GlyphSlot slot = face->glyph;
      const FT_Bitmap& bitmap = slot->bitmap;
      g.left = slot->bitmap_left;
      g.top = slot->bitmap_top;
      g.rows = static_cast<int>(bitmap.rows);
      g.width = static_cast<int>(bitmap.width);
      g.mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
      // Only 1-bit and 8-bit grey bitmaps are read; any other format leaves an empty picture but
      // keeps its advance.
      if (!g.mono && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) g.rows = g.width = 0;
      advance = Nearest64(slot->advance.x);
      metricsHeight = Nearest64(slot->metrics.height);
      const int rowBytes = g.mono ? (g.width + 7) / 8 : g.width;
      // FreeType may pad rows and, with a negative pitch, store them bottom up. The copy is packed
      // and top down. It has to be made now, because the next load overwrites the slot.
      const int pitch = bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch;
      g.bits.resize(static_cast<size_t>(rowBytes) * g.rows);
      for (int r = 0; r < g.rows && rowBytes > 0; ++r) {
        const int source = bitmap.pitch < 0 ? g.rows - 1 - r : r;
        std::memcpy(&g.bits[static_cast<size_t>(r) * rowBytes], bitmap.buffer + static_cast<size_t>(source) * pitch,
                    static_cast<size_t>(rowBytes));
      }
    }
    heightAboveBase = std::max(heightAboveBase, g.top);
    // Together with heightAboveBase and the 1 added below, this covers the glyph's rows: height 12
    // with top 9 gives depth 2, and 9 + 1 + 2 = 12.
    depth = std::max(depth, metricsHeight - g.top - 1);
    // Only a left overhang is stored, as zero or a negative number that fits in 8 bits. A positive
    // offset is drawn into the cel instead, through firstColumn.
    const int8_t bearing = static_cast<int8_t>(std::clamp(g.left < 0 ? g.left : 0, -128, 0));
    sheet.leftBearings[code] = bearing;
    // With left -2, advance 8 and width 9 the bearing is -2, so the cell is the larger of 10 and
    // 11, within the cap of 13. Characters without a picture, such as the space, skip the cap and
    // keep their advance.
    int cellWidth = std::max(advance - bearing, g.width - bearing + std::max(g.left, 0));
    if (g.width != 0) cellWidth = std::min(cellWidth, g.width + 2 - bearing);
    g.cellWidth = cellWidth;
    widest = std::max(widest, cellWidth);
  }
  const int cellHeight = heightAboveBase + 1 + depth;
  if (cellHeight <= 0) {
    Assert("iHeight", __FILE__, __LINE__);
    return false;
  }
  // One pixel more than the cels, so consecutive lines do not touch.
  sheet.lineHeight = static_cast<int16_t>(cellHeight + 1);

  const uint8_t red = static_cast<uint8_t>(colour), green = static_cast<uint8_t>(colour >> 8),
                blue = static_cast<uint8_t>(colour >> 16);
  std::vector<GlyphPicture> cels(256);
  for (int code = 0; code < 256; ++code) {
    const Glyph& g = glyphs[static_cast<size_t>(code)];
    GlyphPicture& cel = cels[static_cast<size_t>(code)];
    int width = g.cellWidth;
    // Every cel gets at least one column, so all 256 codes stay in the sheet and a cel's index
    // equals its character code.
    if (width < 1) {
      Assert("iWidth > 0", __FILE__, __LINE__);
      width = 1;
    }
    cel.width = width;
    cel.height = cellHeight;
    cel.rgba.assign(static_cast<size_t>(width) * cellHeight * 4, 0);
    const int rowBytes = g.mono ? (g.width + 7) / 8 : g.width;
    const int firstColumn = std::max(g.left, 0);
    for (int r = 0; r < g.rows; ++r) {
      // Lines all glyphs up on one baseline: with heightAboveBase 9, a glyph whose top is 7 starts
      // at row 2.
      const int y = heightAboveBase - g.top + r;
      if (y < 0 || y >= cellHeight) continue;
      const uint8_t* bits = &g.bits[static_cast<size_t>(r) * rowBytes];
      for (int k = 0; k < g.width; ++k) {
        const int x = firstColumn + k;
        if (x >= width) break;
        // Mono rows hold eight pixels a byte, leftmost in the highest bit: column 10 is mask 0x20
        // of byte 1. Set bits become full coverage, so both formats end up as alpha.
        const uint8_t coverage = g.mono ? ((bits[k >> 3] & (0x80 >> (k & 7))) ? 255 : 0) : bits[k];
        if (coverage == 0) continue;
        uint8_t* px = &cel.rgba[(static_cast<size_t>(y) * width + x) * 4];
        px[0] = red;
        px[1] = green;
        px[2] = blue;
        px[3] = coverage;
      }
    }
  }
  // Visible pixels differ only in alpha, so the encoder needs a single palette colour.
  sheet.texBytes = EncodeGlyphSheet(cels);
  return true;
}

// ---------------------------------------------------------------------------
void PreloadFonts(const int* fontNumbers, int count) {
  if (!fontNumbers) return;
  // A text set to each font leaves the font's resources (and a TrueType
  // font's rendered sheet) in the resource cache when it goes.
  for (int i = 0; i < count; ++i) {
    // Never initialised, so it joins no plane; its destructor takes it off pendingFeatures at the
    // end of each pass.
    kivText text;
    text.SetFont(fontNumbers[i], -1, KIV_DEFAULT_TEXT_COLOR);
  }
}

// By the font table, 2 is a bitmap font, 80 is TrueType and the others are glyph sheets.
void PreloadFonts() {
  // The main menu's labels, title and menus, message boxes, buttons and the
  // login dialog's name text.
  static const int fonts[] = {2, 31, 66, 69, 72, 73, 74, 75, 77, 80};
  PreloadFonts(fonts, static_cast<int>(std::size(fonts)));
}
