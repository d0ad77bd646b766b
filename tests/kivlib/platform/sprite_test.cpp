/*
 * Checks how TSprite parses a TEX image held in memory, draws its cels and answers questions about
 * single pixels. The images are assembled in code, so the palette index at each position is known
 * beforehand. A plain draw goes into a FrameBuffer and IndexAt turns the result back into indexes,
 * which makes a wrong offset show up as a wrong number; blended draws are compared with
 * pixelops::BlendWord instead. The last test shortens or patches a good image and expects it to be
 * refused whole.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kivlib/platform/framebuffer.h"
#include "kivlib/platform/globals.h"
#include "kivlib/platform/sprite.h"
#include "tools/common/texbytes.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::unique_ptr<TSprite> MakeSprite(const Bytes& bytes) {
  return std::make_unique<TSprite>(RT_TEX, 1234, bytes.data(), static_cast<int32_t>(bytes.size()), nullptr);
}

// A 10 x 10 cel whose pixel (x, y) has palette index x + 10 * y.
texbytes::Cel NumberedCel(int x = 0, int y = 0) {
  Bytes idx(100);
  for (int i = 0; i < 100; ++i) idx[i] = static_cast<uint8_t>(i);
  return texbytes::EncodeOpaqueCel(idx, 10, 10, DM_BLEND, x, y);
}

// Loop 0 holds a numbered cel and an empty one, loop 1 a single numbered cel. The offsets differ
// and include negative values, so a lost sign or a mix-up of loops shows.
Bytes TwoLoopImage() {
  texbytes::Cel empty;  // width and height 0, no rows
  return texbytes::Assemble(texbytes::RampPalette(), {{NumberedCel(-3, 7), empty}, {NumberedCel(5, -6)}});
}

TEST(TSprite, ParsesLoopsCelsOffsetsAndPalette) {
  auto s = MakeSprite(TwoLoopImage());
  ASSERT_TRUE(s->HasImage());
  EXPECT_EQ(s->GetLoopCount(), 2);
  EXPECT_EQ(s->GetCelCount(0), 2);
  EXPECT_EQ(s->GetCelCount(1), 1);
  EXPECT_EQ(s->GetWidth(0, 0), 10);
  EXPECT_EQ(s->GetHeight(0, 0), 10);
  EXPECT_EQ(s->GetCelX(0, 0), -3);
  EXPECT_EQ(s->GetCelY(0, 0), 7);
  EXPECT_EQ(s->GetCelY(1, 0), -6);
  EXPECT_EQ(s->GetWidth(0, 1), 0);
  // The ramp palette gives entry i the colour (i, 255 - i, i / 2), so entry 10 is (10, 245, 5) and
  // entry 200 is (200, 55, 100).
  EXPECT_EQ(s->GetPaletteEntry(10), MakePixel(10, 245, 5));
  uint8_t r, g, b;
  TSprite::PaletteWordToRGB(s->GetPaletteEntry(200), r, g, b);
  EXPECT_EQ(r, 200);
  EXPECT_EQ(g, 55);
  EXPECT_EQ(b, 100);
}

TEST(TSprite, VersionIsNotTested) {
  Bytes bytes = TwoLoopImage();
  std::memcpy(bytes.data() + 4, "0999", 4);
  EXPECT_EQ(MakeSprite(bytes)->GetLoopCount(), 2);
}

TEST(TSprite, NotATexImageHasNoTables) {
  Bytes junk = {'G', 'I', 'F', '8', 0, 1, 2, 3};
  auto s = MakeSprite(junk);
  EXPECT_FALSE(s->HasImage());
  EXPECT_EQ(s->GetLoopCount(), 0);
  EXPECT_EQ(s->GetCelCount(0), 0);
  EXPECT_EQ(s->GetWidth(0, 0), 0);
  EXPECT_EQ(s->GetCelX(0, 0), 0);
  FrameBuffer fb(8, 8, 4, false);
  // The request lists loop, cel, buffer, destination and source rectangles as left, top, right,
  // bottom, then alpha and magnification. Right and bottom are exclusive.
  s->Draw({0, 0, &fb, {0, 0, 8, 8}, {0, 0, 8, 8}, 255, 1, 0});
  EXPECT_EQ(fb.GetPixelRow(0)[0], 0u);
}

// The palette index drawn at (x, y), or -1 for an untouched pixel.
int IndexAt(const TSprite& s, const FrameBuffer& fb, int x, int y) {
  uint32_t px = fb.GetPixelRow(y)[x];
  if (px == 0) return -1;
  // Red equals the index in the ramp palette, so no two entries match the same word. A result of
  // -2 means that something was drawn that is no plain palette colour, such as a blend.
  for (int i = 0; i < 256; ++i)
    if (s.GetPaletteEntry(i) == px) return i;
  return -2;
}

TEST(TSprite, DrawClipsAtTheBufferEdge) {
  auto s = MakeSprite(TwoLoopImage());
  FrameBuffer fb(20, 20, 4, false);
  // The drawn area is a static total over all sprites, so it has to start from zero here.
  TSprite::ResetDrawnArea();
  // Four columns and rows fall outside the buffer, so pixel (0, 0) shows cel pixel (4, 4), index
  // 44. What remains is 6 x 6, the 36 counted below.
  s->Draw({0, 0, &fb, {-4, -4, 6, 6}, {0, 0, 10, 10}, 255, 1, 0});
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(IndexAt(*s, fb, x, y), x < 6 && y < 6 ? (x + 4) + 10 * (y + 4) : -1);
  EXPECT_EQ(TSprite::GetDrawnArea(), 36);
}

TEST(TSprite, DrawPartOfACel) {
  auto s = MakeSprite(TwoLoopImage());
  FrameBuffer fb(20, 20, 4, true);
  // Source (6, 2) lands on (10, 10), giving 6 + 10 * 2 = 26, and (12, 11) shows source (8, 3),
  // index 38.
  s->Draw({0, 0, &fb, {10, 10, 13, 12}, {6, 2, 9, 4}, 255, 1, 0});
  EXPECT_EQ(IndexAt(*s, fb, 10, 10), 26);
  EXPECT_EQ(IndexAt(*s, fb, 12, 11), 38);
  EXPECT_EQ(IndexAt(*s, fb, 13, 11), -1);
  EXPECT_EQ(IndexAt(*s, fb, 10, 12), -1);
}

TEST(TSprite, UnequalRectanglesDrawWhatBothHold) {
  auto s = MakeSprite(TwoLoopImage());
  FrameBuffer fb(30, 30, 4, true);
  // Nothing is stretched: the 10 x 10 source fills just the top left of the larger destination.
  s->Draw({0, 0, &fb, {0, 0, 20, 20}, {0, 0, 10, 10}, 255, 1, 0});
  EXPECT_EQ(IndexAt(*s, fb, 9, 9), 99);
  EXPECT_EQ(IndexAt(*s, fb, 10, 9), -1);
  EXPECT_EQ(IndexAt(*s, fb, 9, 10), -1);
  // Now the destination is the smaller one, 3 x 2. Pixel (22, 21) shows source (7, 6), index 67.
  s->Draw({0, 0, &fb, {20, 20, 23, 22}, {5, 5, 10, 10}, 255, 1, 0});
  EXPECT_EQ(IndexAt(*s, fb, 22, 21), 67);
  EXPECT_EQ(IndexAt(*s, fb, 23, 21), -1);
}

TEST(TSprite, MagnifiedDrawDropsAPartlyFittingColumn) {
  auto s = MakeSprite(TwoLoopImage());
  FrameBuffer fb(800, 30, 4, false);
  // Five buffer columns remain from x = 795. Two doubled columns use four of them, and the third
  // would need x = 799 and 800, so it is left out entirely.
  s->Draw({0, 0, &fb, {795, 0, 805, 10}, {0, 0, 10, 10}, 255, 2, 0});
  // Columns 0 and 1 as 2 x 2 blocks over x = 795..798, blended at alpha 255.
  for (int y = 0; y < 22; ++y) {
    for (int x = 795; x < 800; ++x) {
      uint32_t px = fb.GetPixelRow(y)[x];
      if (x == 799 || y >= 20) {
        EXPECT_EQ(px, 0u) << x << "," << y;
      } else {
        int index = (x - 795) / 2 + 10 * (y / 2);
        EXPECT_EQ(px, pixelops::BlendWord(0, s->GetPaletteEntry(index), 255)) << x << "," << y;
      }
    }
  }
}

TEST(TSprite, MagnifiedDrawClippedAtTheLeftTruncatesTheSourceColumn) {
  auto s = MakeSprite(TwoLoopImage());
  FrameBuffer fb(40, 40, 4, false);
  // The cut of 3 divided by the magnification 2 gives 1 in whole numbers, so one source column is
  // skipped. The nine left cover x = 0 to 17.
  s->Draw({0, 0, &fb, {-3, 0, 7, 10}, {0, 0, 10, 10}, 255, 2, 0});
  // Three magnified pixels are cut: the source starts at column 1, drawn from x = 0.
  EXPECT_EQ(fb.GetPixelRow(0)[0], pixelops::BlendWord(0, s->GetPaletteEntry(1), 255));
  EXPECT_EQ(fb.GetPixelRow(0)[2], pixelops::BlendWord(0, s->GetPaletteEntry(2), 255));
  EXPECT_EQ(fb.GetPixelRow(19)[17], pixelops::BlendWord(0, s->GetPaletteEntry(99), 255));
  EXPECT_EQ(fb.GetPixelRow(0)[18], 0u);
}

TEST(TSprite, FadedAndColouredDraws) {
  Bytes idx = {5, 6};
  Bytes alpha = {255, 200};
  Bytes bytes = texbytes::Assemble(texbytes::RampPalette(), {{texbytes::EncodeCel(idx.data(), alpha.data(), 2, 1, 4)}});
  auto s = MakeSprite(bytes);
  FrameBuffer fb(2, 1, 4, false);
  // The draw's alpha scales the alpha stored for each pixel: 255 stays at 128, and 200 becomes 200
  // * 128 / 255, about 100.
  s->Draw({0, 0, &fb, {0, 0, 2, 1}, {0, 0, 2, 1}, 128, 1, 0});
  EXPECT_EQ(fb.GetPixelRow(0)[0], pixelops::BlendWord(0, s->GetPaletteEntry(5), 128));
  EXPECT_EQ(fb.GetPixelRow(0)[1], pixelops::BlendWord(0, s->GetPaletteEntry(6), 100));

  FrameBuffer fb2(2, 1, 4, false);
  // With this global set, the partly transparent pixel takes a fixed marker colour in place of
  // palette entry 6 but keeps its alpha of 200. It is reset straight after the draw, since other
  // tests share it.
  g_bShowColoredAlpha = true;
  s->Draw({0, 0, &fb2, {0, 0, 2, 1}, {0, 0, 2, 1}, 255, 1, 0});
  g_bShowColoredAlpha = false;
  EXPECT_EQ(fb2.GetPixelRow(0)[1], pixelops::BlendWord(0, MakePixel(248, 39, 242), 200));
}

TEST(TSprite, RequestOutsideTheCelDrawsNothing) {
  auto s = MakeSprite(TwoLoopImage());
  FrameBuffer fb(30, 30, 4, false);
  // Unlike a destination over the buffer's edge, which is clipped, this source rectangle reaching
  // beyond the 10 x 10 cel makes the whole magnified draw do nothing.
  s->Draw({0, 0, &fb, {0, 0, 8, 8}, {4, 4, 12, 12}, 255, 2, 0});  // source past the cel
  s->Draw({5, 0, &fb, {0, 0, 8, 8}, {0, 0, 8, 8}, 255, 1, 0});    // no such loop
  s->Draw({0, 9, &fb, {0, 0, 8, 8}, {0, 0, 8, 8}, 255, 1, 0});    // no such cel
  s->Draw({0, 1, &fb, {0, 0, 8, 8}, {0, 0, 8, 8}, 255, 1, 0});    // empty cel
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) ASSERT_EQ(fb.GetPixelRow(y)[x], 0u) << x << "," << y;
  // Magnified to exactly the buffer's size: drawn to the last pixel.
  s->Draw({0, 0, &fb, {0, 0, 10, 10}, {0, 0, 10, 10}, 255, 3, 0});
  EXPECT_EQ(fb.GetPixelRow(29)[29], pixelops::BlendWord(0, s->GetPaletteEntry(99), 255));
}

Bytes KindsImage() {
  // One row: fill of 10, kind 16, kind 4 (alpha 100), kind 32, kind 64, skip.
  Bytes row = {8, 10, 0, 3, 16, 1, 0, 4, 4, 1, 0, 5, 100, 32, 1, 0, 6, 64, 1, 0, 7, 1, 1, 0};
  texbytes::Cel cel;
  // The runs must add up to the width: 10 + 1 + 1 + 1 + 1 + 1 = 15. The fill covers x = 0 to 9,
  // and the kinds 16, 4, 32, 64 and the skip follow at x = 10 to 14.
  cel.width = 15;
  cel.height = 1;
  cel.rows.push_back(row);
  return texbytes::Assemble(texbytes::RampPalette(), {{cel}});
}

TEST(TSprite, PixelHitThresholds) {
  auto s = MakeSprite(KindsImage());
  EXPECT_TRUE(s->IsPixelHit(0, 0, 0, 0, 255));    // fill
  EXPECT_TRUE(s->IsPixelHit(0, 0, 9, 0, 255));
  // Kind 16 misses even at threshold 0, although GetPixel reports alpha 255 for it. For kind 4 the
  // stored alpha decides, and a threshold equal to it still hits.
  EXPECT_FALSE(s->IsPixelHit(0, 0, 10, 0, 0));    // kind 16
  EXPECT_TRUE(s->IsPixelHit(0, 0, 11, 0, 100));   // kind 4, alpha 100
  EXPECT_FALSE(s->IsPixelHit(0, 0, 11, 0, 101));
  EXPECT_FALSE(s->IsPixelHit(0, 0, 14, 0, 0));    // skip
  EXPECT_FALSE(s->IsPixelHit(0, 0, 15, 0, 0));    // outside
  EXPECT_FALSE(s->IsPixelHit(0, 0, 0, 1, 0));
}

TEST(TSprite, GetPixelReportsKindColourAndAlpha) {
  auto s = MakeSprite(KindsImage());
  struct Case {
    int x;
    int kind;
    uint32_t alpha;
    int index;
  } cases[] = {{3, 8, 255, 3}, {10, 16, 255, 4}, {11, 4, 100, 5}, {12, 32, 255, 6},
               {13, 64, 0, 7}, {14, 1, 0, 0},    {20, 1, 0, 0}};
  for (const Case& c : cases) {
    // Both start at values that no case expects, so GetPixel must write them even for a skip or a
    // position outside the cel.
    uint32_t colour = 1;
    int32_t kind = 0;
    s->GetPixel(0, 0, c.x, 0, colour, kind);
    EXPECT_EQ(kind, c.kind) << c.x;
    EXPECT_EQ(colour >> 24, c.alpha) << c.x;
    // Red in the low byte: the ramp palette's red is the index.
    EXPECT_EQ(colour & 0xFF, static_cast<uint32_t>(c.index)) << c.x;
    EXPECT_EQ((colour >> 16) & 0xFF, static_cast<uint32_t>(c.index / 2)) << c.x;
  }
}

TEST(TSprite, EmptyCelAnswersSkip) {
  auto s = MakeSprite(TwoLoopImage());
  uint32_t colour;
  int32_t kind;
  s->GetPixel(0, 1, 0, 0, colour, kind);
  EXPECT_EQ(kind, 1);
  EXPECT_FALSE(s->IsPixelHit(0, 1, 0, 0, 0));
}

// Every prefix of a good image and a table of damaged fields: each is refused
// whole (no tables) and drawing it touches nothing.
TEST(TSprite, DamagedImageIsRefused) {
  const Bytes good = TwoLoopImage();
  auto expectRefused = [](const Bytes& bytes, const char* what) {
    auto s = MakeSprite(bytes);
    EXPECT_FALSE(s->HasImage()) << what;
    EXPECT_EQ(s->GetLoopCount(), 0) << what;
    FrameBuffer fb(16, 16, 4, false);
    // In the good image pixel (1, 1) has index 11, so a draw that still went through would leave a
    // mark there.
    s->Draw({0, 0, &fb, {0, 0, 10, 10}, {0, 0, 10, 10}, 255, 1, 0});
    uint32_t colour;
    int32_t kind;
    s->GetPixel(0, 0, 1, 1, colour, kind);
    EXPECT_EQ(kind, 1) << what;
    EXPECT_EQ(fb.GetPixelRow(1)[1], 0u) << what;
  };
  // The first four bytes stay whole, and the longest cut lacks a single byte, so even the end of
  // the last row is needed.
  for (size_t n = 4; n < good.size(); ++n) {
    Bytes cut(good.begin(), good.begin() + static_cast<long>(n));
    expectRefused(cut, "truncated");
  }
  // The header is followed by loop 0's two-byte cel count, then by its first cel.
  const size_t cel0 = tex::HEADER_SIZE + 2;           // first cel header
  const size_t row0 = cel0 + tex::CEL_HEADER_SIZE;    // first row's length
  struct Patch {
    const char* what;
    size_t at;
    // Values are little-endian: {3, 0} claims three loops where there are two, {0xF6, 0xFF} is a
    // width of -10, and {2, 11, 0} is a run of 11 in a row 10 wide.
    Bytes bytes;
  } patches[] = {
      {"loop count too large", tex::LOOP_COUNT_OFFSET, {3, 0}},
      {"negative loop count", tex::LOOP_COUNT_OFFSET, {0xFF, 0xFF}},
      {"cel count too large", tex::HEADER_SIZE, {0xFF, 0x7F}},
      {"negative width", cel0, {0xF6, 0xFF}},
      {"height beyond the rows", cel0 + 2, {0x00, 0x70}},
      {"row length beyond the data", row0, {0xFF, 0xFF}},
      {"run past its row", row0 + 2, {2, 11, 0}},
      {"unknown run kind", row0 + 2, {3}},
      {"runs shorter than the width", cel0, {11, 0}},
  };
  for (const Patch& p : patches) {
    // Each patch goes onto a fresh copy, so a refusal is due to that one field alone.
    Bytes bad = good;
    std::copy(p.bytes.begin(), p.bytes.end(), bad.begin() + static_cast<long>(p.at));
    expectRefused(bad, p.what);
  }
}

}  // namespace
