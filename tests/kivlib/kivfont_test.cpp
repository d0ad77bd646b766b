/*
 * Checks how a font number becomes a usable font: the table row selects a glyph sheet, a bitmap
 * font with its record or a TrueType face, and a missing resource leads to a fallback. TrueType
 * faces are rendered into a sprite of 256 cels, cached under a key made of font, size and colour.
 * FontTest loads one real face under two numbers before the shell starts and lets tests add
 * further resources before they call SetFont. The tables, the cache key and the renderer are also
 * tested without that fixture.
 */
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "kivlib/kivfont.h"
#include "kivlib/kivtext.h"
#include "kivlib/platform/resourcemanager.h"
#include "texttesting.h"

namespace {

using texttest::TextTest;

// Has to exist on the machine running the tests; if not, ReadFile returns no bytes and the
// fixture's emptiness check fails.
const char* const DEJAVU_SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FontTables, Windows1252Mapping) {
  // 0xFFFE is the answer for codes without a mapping. Below 0x80 and from 0xA0 on, the samples map
  // to themselves.
  struct Case {
    int code;
    uint32_t expected;
  } cases[] = {
      {0x00, 0x00},     {0x41, 0x41},     {0x7F, 0x7F},     {0x80, 0xFFFE},   {0x81, 0xFFFE},
      {0x82, 0x201A},   {0x83, 0x0192},   {0x85, 0x2026},   {0x8A, 0x0160},   {0x8C, 0x0152},
      {0x8D, 0xFFFE},   {0x8E, 0xFFFE},   {0x8F, 0xFFFE},   {0x90, 0xFFFE},   {0x91, 0x2018},
      {0x96, 0x2013},   {0x99, 0x2122},   {0x9C, 0x0153},   {0x9D, 0xFFFE},   {0x9E, 0xFFFE},
      {0x9F, 0x0178},   {0xA0, 0xA0},     {0xE9, 0xE9},     {0xFF, 0xFF},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp1252ToUnicode(static_cast<uint8_t>(c.code)), c.expected) << c.code;
}

TEST(FontTables, CacheKeyPacksFontSizeAndColourInThirtyTwoUnsignedBits) {
  // Font in the top 8 bits, size in the next 6, then 6 bits per channel with the low two dropped:
  // 255 gives 63 and 242 gives 60.
  EXPECT_EQ(kivTextFontCacheKey(84, 19, 255, 242, 0), (84u << 24) + (19u << 18) + (63u << 12) + (60u << 6) + 0u);
  // High font numbers set the top bit: the key is no negative number.
  const uint32_t high = kivTextFontCacheKey(200, 63, 255, 255, 255);
  EXPECT_EQ(high, 0xC8FFFFFFu);
  EXPECT_GT(high, static_cast<uint32_t>(INT32_MAX));
  // Sizes wrap at 64; colours differing in their two low bits share a key.
  EXPECT_EQ(kivTextFontCacheKey(80, 65, 0, 0, 0), kivTextFontCacheKey(80, 1, 0, 0, 0));
  // Without their low two bits 4 and 7 both give 1, 8 and 11 give 2, 12 and 15 give 3; a red of 8
  // gives 2 and so another key.
  EXPECT_EQ(kivTextFontCacheKey(80, 11, 4, 8, 12), kivTextFontCacheKey(80, 11, 7, 11, 15));
  EXPECT_NE(kivTextFontCacheKey(80, 11, 4, 8, 12), kivTextFontCacheKey(80, 11, 8, 8, 12));
}

TEST(FontTables, RowsAndTrueTypeInfo) {
  EXPECT_EQ(GetFontTableKind(GetFontTableEntry(31)), FONT_KIND_GLYPH_SHEET);
  EXPECT_EQ(GetFontTableEntry(31).resourceNumber, 2100031);
  EXPECT_EQ(GetFontTableKind(GetFontTableEntry(168)), FONT_KIND_BITMAP);
  EXPECT_EQ(GetFontTableKind(GetFontTableEntry(4)), FONT_KIND_BITMAP);
  const FontTableEntry& bold = GetFontTableEntry(85);
  EXPECT_EQ(GetFontTableKind(bold), FONT_KIND_TRUETYPE);
  EXPECT_EQ(bold.resourceNumber, 2100081);
  EXPECT_EQ(bold.extraCellWidth, 5);  // the info id
  EXPECT_EQ(bold.spacing, 2);
  EXPECT_EQ(GetFontTableEntry(163).spacing, -12);
  const FTFontInfo& info = GetFTFontInfo(90);
  EXPECT_EQ(info.iPointSize, 14);
  EXPECT_EQ(info.blue, 255);
  EXPECT_EQ(GetFTFontInfo(12345).iFTInfoID, -1);  // unknown: the end row
  // Every TrueType row's info id is in the info table.
  for (int f = 0; f < FONT_TABLE_SIZE; ++f) {
    const FontTableEntry& row = GetFontTableEntry(f);
    // For TrueType rows this field carries the info id; rows with zero have none to look up.
    if (GetFontTableKind(row) == FONT_KIND_TRUETYPE && row.extraCellWidth != 0) {
      EXPECT_EQ(GetFTFontInfo(row.extraCellWidth).iFTInfoID, row.extraCellWidth) << f;
    }
  }
}

class FontTest : public TextTest {
 protected:
  void BeforeShellInit() override {
    TextTest::BeforeShellInit();
    const std::vector<uint8_t> face = ReadFile(DEJAVU_SANS);
    ASSERT_FALSE(face.empty());
    // Two numbers for the same face; 2100090 stays absent, which the fallback test for font 90
    // relies on.
    for (int resource : {80, 81}) Add(RT_TTF, FONT_RESOURCE_BASE + resource, face);
  }
  void Add(ResourceType type, int number, const std::vector<uint8_t>& bytes) {
    ResourceManager* m = m_poApp->m_poResourceManager;
    // Sprites need the TSprite class to be read as cels; other types are stored as plain
    // resources.
    if (type == RT_TEX)
      m->AddResource(new TSprite(type, number, bytes.data(), static_cast<int32_t>(bytes.size()), m));
    else
      m->AddResource(new Resource(type, number, bytes.data(), static_cast<int32_t>(bytes.size()), m));
  }
  int CountCached(ResourceType type) {
    ResourceManager* m = m_poApp->m_poResourceManager;
    int count = 0;
    for (int32_t key : m_aKeys)
      if (m->FindByNumber(type, key)) ++count;
    return count;
  }
  // Cache keys to look for, filled in by the test before CountCached. The keys are unsigned but
  // resource numbers are signed, hence the casts.
  std::vector<int32_t> m_aKeys;
};

TEST_F(FontTest, TrueTypeFontTakesItsInfoRowOrTheGivenSizeAndColour) {
  kivText own;
  // -1 and the default colour take both values from the info row: 19 points and 255, 242, 0 for
  // font 84.
  own.SetFont(84, -1, KIV_DEFAULT_TEXT_COLOR);
  ASSERT_EQ(own.GetFontKind(), FONT_KIND_TRUETYPE);
  EXPECT_EQ(own.GetTrueTypePointSize(), 19);
  ASSERT_NE(own.GetFontSprite(), nullptr);
  EXPECT_EQ(own.GetFontSprite()->GetCelCount(0), 256);
  EXPECT_EQ(own.GetFontRecord().extraCellWidth, 0);  // the info id is no width
  // The cel of 'H' holds the info row's colour (255, 242, 0) as coverage.
  uint32_t colour = 0;
  int kind = 0;
  const TSprite* sheet = own.GetFontSprite();
  bool found = false;
  // Testing found in both loops stops the scan at once, so colour keeps the fully covered pixel
  // that ended it.
  for (int y = 0; y < sheet->GetHeight(0, 'H') && !found; ++y)
    for (int x = 0; x < sheet->GetWidth(0, 'H') && !found; ++x) {
      sheet->GetPixel(0, 'H', x, y, colour, kind);
      found = (colour >> 24) == 255;
    }
  ASSERT_TRUE(found);
  // Red sits in the low byte: 255 is FF, 242 is F2 above it, and blue is 00.
  EXPECT_EQ(colour & 0xFFFFFFu, 0x00F2FFu);
  // Cells are as high as the line less one; the advance of the blank is its cel.
  EXPECT_EQ(own.GetCharHeight('H') + 1, own.GetLineHeight());
  EXPECT_EQ(own.GetAdvance(' '), sheet->GetWidth(0, ' ') + 2);  // font 84 spaces by 2

  kivText given;
  given.SetFont(84, 13, 0x102030);
  EXPECT_EQ(given.GetTrueTypePointSize(), 13);
  EXPECT_LT(given.GetLineHeight(), own.GetLineHeight());
}

TEST_F(FontTest, TextsOfOneFontSizeAndColourShareOneSheet) {
  // Font 80's own size is 11 and its colour 127, 127, 127; the second key is for the 12 points
  // that other asks for.
  m_aKeys = {static_cast<int32_t>(kivTextFontCacheKey(80, 11, 127, 127, 127)),
             static_cast<int32_t>(kivTextFontCacheKey(80, 12, 127, 127, 127))};
  kivText first, second, other;
  first.SetFont(80, -1, KIV_DEFAULT_TEXT_COLOR);
  second.SetFont(80, -1, KIV_DEFAULT_TEXT_COLOR);
  EXPECT_EQ(first.GetFontSprite(), second.GetFontSprite());
  EXPECT_EQ(CountCached(RT_FNTS), 1);
  other.SetFont(80, 12, KIV_DEFAULT_TEXT_COLOR);
  EXPECT_NE(other.GetFontSprite(), first.GetFontSprite());
  EXPECT_EQ(CountCached(RT_FNTS), 2);
  EXPECT_EQ(second.GetLineHeight(), first.GetLineHeight());
}

TEST_F(FontTest, MissingTrueTypeFaceFallsBackToTheDefaultFont) {
  kivText text;
  text.SetFont(90, -1, KIV_DEFAULT_TEXT_COLOR);  // no "TTF " 2100090 here
  EXPECT_EQ(text.GetFont(), DEFAULT_FONT);
  EXPECT_EQ(text.GetFontKind(), FONT_KIND_GLYPH_SHEET);
}

TEST_F(FontTest, SetFontKeepsTheSameSheetFontWhateverTheColour) {
  kivText text;
  const TSprite* sprite = text.GetFontSprite();
  // A fresh text already has the default font; neither -1 nor the font's own number with another
  // size and colour swaps the sheet.
  text.SetFont(-1, -1, 0);
  text.SetFont(DEFAULT_FONT, 12, 0x0000FF);
  EXPECT_EQ(text.GetFont(), DEFAULT_FONT);
  EXPECT_EQ(text.GetFontSprite(), sprite);
}

// A bitmap font: a "FONT" record and its one-cel sheet.
std::vector<uint8_t> FontRecord(int sheet, int spacing, int lineHeight, int glyphs) {
  // A header of six 16-bit values, low byte first, then four values per glyph. The right edge is
  // inclusive here: 0 to 2 is 3 wide.
  std::vector<uint8_t> out;
  auto put = [&](int v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
  };
  put(sheet);
  put(0);
  put(0);
  put(spacing);
  put(lineHeight);
  put(glyphs);
  for (int i = 0; i < glyphs; ++i) {
    put(0);          // top
    put(i * 4);      // left
    put(9);          // bottom
    put(i * 4 + 2);  // right: 3 wide
  }
  return out;
}

TEST_F(FontTest, BitmapFontTakesItsRecordFromItsFontResourceAndFallsBackToFontTwo) {
  Add(RT_FONT, 168, FontRecord(30001, 1, 16, 137));
  Add(RT_FONT, 2, FontRecord(30002, 0, 12, 137));
  kivText text;
  text.SetFont(168, -1, KIV_DEFAULT_TEXT_COLOR);
  EXPECT_EQ(text.GetFontKind(), FONT_KIND_BITMAP);
  EXPECT_EQ(text.GetFont(), 168);
  EXPECT_EQ(text.GetFontRecord().resourceNumber, 30001);
  EXPECT_EQ(text.GetLineHeight(), 16);
  EXPECT_EQ(text.GetCharWidth('a'), 3);
  // Width 3 plus the record's spacing of 1.
  EXPECT_EQ(text.GetAdvance('a'), 4);
  // The record has 137 glyphs, 0 to 136, so these codes are translated rather than used as they
  // are, and 0xE9 falls to glyph 0.
  EXPECT_EQ(text.MapChar(0xA9), 131);
  EXPECT_EQ(text.MapChar(0x8E), 127);
  EXPECT_EQ(text.MapChar(0xE9), 0);

  kivText missing;
  missing.SetFont(40, -1, KIV_DEFAULT_TEXT_COLOR);  // no "FONT" 40
  // The fallback is font 2, added above, with its line height of 12.
  EXPECT_EQ(missing.GetFont(), 2);
  EXPECT_EQ(missing.GetLineHeight(), 12);
}

TEST_F(FontTest, DamagedOrMissingFontTwoLeavesNoFont) {
  Add(RT_FONT, 2, {1, 2, 3});  // shorter than its header
  Add(RT_FONT, 21, FontRecord(30001, 0, 12, 137));
  std::vector<uint8_t> overcounted = FontRecord(30001, 0, 12, 4);
  // Byte 10 is the low byte of the glyph count, the sixth header value: 200 claimed, 4 present.
  overcounted[10] = 200;  // counts more rectangles than it holds
  Add(RT_FONT, 40, overcounted);
  kivText text;
  // Font 40 is rejected and so is the fallback font 2, which leaves no font at all. A later
  // request for a good font still works.
  text.SetFont(40, -1, KIV_DEFAULT_TEXT_COLOR);
  EXPECT_EQ(text.GetFontKind(), FONT_KIND_NONE);
  EXPECT_EQ(text.GetCharWidth('a'), 0);
  EXPECT_FALSE(text.CanDraw());
  text.SetFont(21, -1, KIV_DEFAULT_TEXT_COLOR);
  EXPECT_EQ(text.GetFontKind(), FONT_KIND_BITMAP);
}

TEST(TrueTypeSheet, CelsHoldTheGlyphsInCodeOrderInTheFontColour) {
  const std::vector<uint8_t> face = ReadFile(DEJAVU_SANS);
  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  FT_Face ftFace = nullptr;
  ASSERT_EQ(FT_New_Memory_Face(library, face.data(), static_cast<FT_Long>(face.size()), 0, &ftFace), 0);
  // FreeType takes sizes in 64ths of a point.
  FT_Set_Char_Size(ftFace, 17 * 64, 0, 0, 0);
  TrueTypeSheet smooth, mono;
  ASSERT_TRUE(RenderTrueTypeSheet(ftFace, 0x0000FF, true, smooth));
  ASSERT_TRUE(RenderTrueTypeSheet(ftFace, 0x0000FF, false, mono));
  // The sheets hold their own bytes and are used after face and library are gone.
  FT_Done_Face(ftFace);
  FT_Done_FreeType(library);

  TSprite sprite(RT_FNTS, 1, smooth.texBytes.data(), static_cast<int32_t>(smooth.texBytes.size()), nullptr);
  ASSERT_EQ(sprite.GetCelCount(0), 256);
  EXPECT_EQ(sprite.GetHeight(0, 'g'), smooth.lineHeight - 1);
  EXPECT_GT(sprite.GetWidth(0, 'W'), sprite.GetWidth(0, 'i'));
  EXPECT_GT(sprite.GetWidth(0, ' '), 0);
  // Smoothing gives partly covered pixels; one-bit glyphs only full ones.
  auto alphas = [](const TSprite& s, int cel) {
    int partial = 0, full = 0;
    for (int y = 0; y < s.GetHeight(0, cel); ++y)
      for (int x = 0; x < s.GetWidth(0, cel); ++x) {
        uint32_t colour = 0;
        int kind = 0;
        s.GetPixel(0, cel, x, y, colour, kind);
        const uint32_t a = colour >> 24;
        if (a == 255) {
          ++full;
          EXPECT_EQ(colour & 0xFFFFFFu, 0x0000FFu);
        } else if (a != 0) {
          ++partial;
        }
      }
    return std::pair{partial, full};
  };
  EXPECT_GT(alphas(sprite, 'O').first, 0);
  TSprite monoSprite(RT_FNTS, 2, mono.texBytes.data(), static_cast<int32_t>(mono.texBytes.size()), nullptr);
  auto [partial, full] = alphas(monoSprite, 'O');
  EXPECT_EQ(partial, 0);
  EXPECT_GT(full, 0);
  // Nothing reaches left of the pen in this face's letters.
  EXPECT_EQ(smooth.leftBearings['A'], 0);
}

}  // namespace
