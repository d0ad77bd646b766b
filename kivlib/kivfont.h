// The engine's fonts: the font table that maps a font number to a bitmap
// font, a glyph-sheet image or a TrueType face; the TrueType info table
// (point size, colour, smoothing); the byte-to-code-point mapping of the
// Windows-1252 code page; the cache key of a rendered TrueType sheet; and the
// rendering of a TrueType face into a sheet of 256 cels, cached as an "FNTS"
// resource and drawn like any glyph sheet.
#pragma once

#include <cstdint>
#include <vector>

#include "kivlib/platform/sprite.h"

typedef struct FT_FaceRec_* FT_Face;

// What kind of font a text uses.
enum kivFontKind : int32_t {
  FONT_KIND_NONE = 0,
  FONT_KIND_BITMAP = 1,
  FONT_KIND_GLYPH_SHEET = 2,
  FONT_KIND_TRUETYPE = 3,
};

// The colour (127, 127, 127), packed red in the low byte: the default text
// colour, and passed to SetFont it means "the font's own colour".
constexpr uint32_t KIV_DEFAULT_TEXT_COLOR = 0x7F7F7F;

constexpr int FONT_TABLE_SIZE = 176;
constexpr int FONT_RESOURCE_BASE = 2100000;
// The font of every new text, and the fallback of a TrueType font that
// cannot be opened.
constexpr int DEFAULT_FONT = 31;
// The bitmap font used when a "FONT" resource is missing.
constexpr int FALLBACK_BITMAP_FONT = 2;

// One row of the font table (12 bytes). In a TrueType row the extra cell
// width holds the TrueType info id.
struct FontTableEntry {
  int32_t resourceNumber = 0;
  uint16_t extraCellWidth = 0;
  uint16_t extraCellHeight = 0;
  int16_t spacing = 0;
  int16_t lineHeight = 0;
};

// The row of a font number; an all-zero row (a bitmap font) for numbers
// outside the table.
const FontTableEntry& GetFontTableEntry(int fontNumber);
// The kind a row describes: resource 0 a bitmap font, a negative line height
// a TrueType font, any other a glyph sheet.
kivFontKind GetFontTableKind(const FontTableEntry& entry);

// One row of the TrueType info table (16 bytes).
struct FTFontInfo {
  int32_t iFTInfoID = -1;
  int32_t iPointSize = 0;
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t smoothing = 0;
  int32_t reserved = 0;
};
static_assert(sizeof(FTFontInfo) == 16, "FTFontInfo is kept as a 16-byte record");

// The row with that id; asserts and gives the table's end row (id -1, size 0,
// black, one-bit glyphs) when there is none.
const FTFontInfo& GetFTFontInfo(int id);

// The code point FreeType is asked for a byte: 128 to 159 through the
// Windows-1252 code page, every other byte itself. The five bytes the code
// page leaves unassigned give 0xFFFE, and so do 0x80, 0x8E and 0x9E.
uint32_t Cp1252ToUnicode(uint8_t code);

// The number of the cached sheet of a TrueType font at a point size and
// colour: font × 2^24 + (size mod 64) × 2^18 + red/4 × 2^12 + green/4 × 2^6 +
// blue/4, in unsigned 32 bits (font numbers from 128 on set the top bit).
uint32_t kivTextFontCacheKey(int fontNumber, int pointSize, uint8_t red, uint8_t green, uint8_t blue);

// The sprite of a rendered TrueType sheet, an "FNTS" resource.
class FontSprite : public TSprite {
 public:
  FontSprite(ResourceType type, int32_t number, const void* bytes, int32_t size, ResourceManager* manager);
  ~FontSprite() override;
};

// A picture of 32-bit pixels, bytes red, green, blue, alpha, top row first.
struct GlyphPicture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> rgba;
};

// TEX bytes of one loop holding the pictures as cels in order, offsets 0. Up
// to 256 distinct colours become the palette and the pixels are coded
// exactly in mode 4; more are coded in true colour.
std::vector<uint8_t> EncodeGlyphSheet(const std::vector<GlyphPicture>& cels);

// A TrueType face rendered into 256 cels, one per byte code.
struct TrueTypeSheet {
  std::vector<uint8_t> texBytes;
  int8_t leftBearings[256] = {};
  int16_t lineHeight = 0;
};

// Renders the 256 byte codes of a face already sized, each cel holding its
// glyph in the colour (red in the low byte) with the glyph's coverage as
// alpha (one-bit coverage without smoothing). False when the face gives no
// cell height.
bool RenderTrueTypeSheet(FT_Face face, uint32_t colour, bool smoothing, TrueTypeSheet& sheet);

// Loads the fonts the first screens show before they are needed: glyph-sheet
// and bitmap fonts are read into the resource cache, TrueType fonts are
// rendered into their cached sheets at their own size and colour. The
// second form takes the fonts of the programs' first screens.
void PreloadFonts(const int* fontNumbers, int count);
void PreloadFonts();
