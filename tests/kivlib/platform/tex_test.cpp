/*
 * Checks the run coding of image rows in both directions. A run is a kind byte, a 16-bit count
 * with the low byte first, and a payload whose size depends on the kind. The encoder tests compare
 * exact bytes, and the decoder tests draw hand-written runs into pixel words and compare those
 * with the blending arithmetic. Faded drawing also needs a table of effective alphas, taken from a
 * small shared cache whose replacement order has its own test. The validity tests at the end cover
 * rows that are cut short or do not fit their width.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kivlib/platform/framebuffer.h"
#include "kivlib/platform/tex.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Codes a palette row given as indices and alpha bytes.
Bytes Encode(const Bytes& indices, const Bytes& alpha, int mode = DM_BLEND) {
  // The row's width is taken from the indices, and no length is passed for the alpha bytes, so
  // there must be at least as many of them.
  return tex::EncodeRow(indices.data(), static_cast<int>(indices.size()), alpha.data(), mode);
}

TEST(EncodeRow, WorkedExample) {
  Bytes idx, alpha;
  for (int i = 0; i < 5; ++i) idx.push_back(0), alpha.push_back(0);
  for (int i = 0; i < 12; ++i) idx.push_back(3), alpha.push_back(255);
  for (int i = 0; i < 2; ++i) idx.push_back(7), alpha.push_back(255);
  // Five clear pixels become a skip (kind 1, no payload), twelve equal opaque ones a fill (kind 8,
  // one index), and the last two a literal run (kind 2, one index per pixel).
  EXPECT_EQ(Encode(idx, alpha), (Bytes{1, 5, 0, 8, 12, 0, 3, 2, 2, 0, 7, 7}));
}

TEST(EncodeRow, NineEqualPixelsStayLiteralTenBecomeAFill) {
  Bytes nine = {1, 2, 5, 5, 5, 5, 5, 5, 5, 5, 5};
  EXPECT_EQ(Encode(nine, Bytes(nine.size(), 255)), (Bytes{2, 11, 0, 1, 2, 5, 5, 5, 5, 5, 5, 5, 5, 5}));
  Bytes ten = {1, 2, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
  EXPECT_EQ(Encode(ten, Bytes(ten.size(), 255)), (Bytes{2, 2, 0, 1, 2, 8, 10, 0, 5}));
  // A fill stops at the first pixel of another colour; literals go on.
  Bytes mid = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 6, 4};
  // The eleven fours fill, and the 6 and the last 4 share one literal run.
  EXPECT_EQ(Encode(mid, Bytes(mid.size(), 255)), (Bytes{8, 11, 0, 4, 2, 2, 0, 6, 4}));
}

TEST(EncodeRow, TranslucentPixelSplitsOpaqueRuns) {
  Bytes idx = {1, 2, 3, 4, 5};
  Bytes alpha = {255, 255, 100, 255, 255};
  // A translucent run (kind 4) stores an index and an alpha byte per pixel, here 3 and 100.
  EXPECT_EQ(Encode(idx, alpha), (Bytes{2, 2, 0, 1, 2, 4, 1, 0, 3, 100, 2, 2, 0, 4, 5}));
}

TEST(EncodeRow, SpecialModesNeverFill) {
  // Twelve equal opaque pixels would be a fill in blend mode. Here the clear first pixel becomes a
  // skip and the other eleven are written out one by one.
  Bytes idx(12, 9);
  Bytes alpha(12, 255);
  alpha[0] = 0;
  Bytes expect = {1, 1, 0, 16, 11, 0};
  expect.insert(expect.end(), 11, 9);
  EXPECT_EQ(Encode(idx, alpha, DM_ADD), expect);
  // Byte 3 is the kind of the second run, after the three bytes of the skip; only this byte
  // differs between the two modes.
  expect[3] = 64;
  EXPECT_EQ(Encode(idx, alpha, DM_ADDPRODUCT), expect);
}

TEST(EncodeRow, TrueColourStoresBlueGreenRed) {
  // Image pixels hold red, green, blue and an ignored byte.
  std::vector<uint8_t> px;
  // The fourth byte changes from pixel to pixel, yet the ten must still count as equal and form a
  // fill.
  for (int i = 0; i < 10; ++i) px.insert(px.end(), {10, 20, 30, static_cast<uint8_t>(i)});
  px.insert(px.end(), {1, 2, 3, 0});
  px.insert(px.end(), {4, 5, 6, 0});
  Bytes alpha(12, 255);
  alpha[11] = 50;
  EXPECT_EQ(tex::EncodeRow(px.data(), 12, alpha.data(), tex::MODE_TRUECOLOUR),
            (Bytes{136, 10, 0, 30, 20, 10, 130, 1, 0, 3, 2, 1, 132, 1, 0, 6, 5, 4, 50}));
}

TEST(EncodeRow, LongStretchesSplitIntoSixteenBitRuns) {
  const int w = 70000;
  Bytes idx(w, 1), alpha(w, 0);
  // A count holds at most 65535, so 70000 splits into 65535 and 4465, which is 0x1171, stored as
  // 0x71, 0x11.
  EXPECT_EQ(Encode(idx, alpha), (Bytes{1, 0xFF, 0xFF, 1, 0x71, 0x11}));
  Bytes wide(w, 2), opaque(w, 255);
  Bytes row = Encode(wide, opaque);
  EXPECT_TRUE(tex::IsRowValid(row.data(), row.size(), w));
}

TEST(EncodeRow, RowsLongerThanFourKilobytesAreWhole) {
  // Translucent and opaque pixels taking turns: 9 bytes per two pixels.
  const int w = 2000;
  Bytes idx(w), alpha(w);
  for (int i = 0; i < w; ++i) idx[i] = static_cast<uint8_t>(i), alpha[i] = i % 2 ? 255 : 77;
  Bytes row = Encode(idx, alpha);
  // A translucent pixel takes 3 + 2 bytes and an opaque one 3 + 1, so 1000 pairs give 9000 bytes.
  EXPECT_EQ(row.size(), 9u * w / 2);
  EXPECT_TRUE(tex::IsRowValid(row.data(), row.size(), w));
  EXPECT_EQ((Bytes{row.end() - 4, row.end()}), (Bytes{2, 1, 0, static_cast<uint8_t>(w - 1)}));
}

// Runs drawn over a row of pixel words.
std::vector<uint32_t> DecodePlain(const Bytes& row, int start, int n, const uint32_t* palette, uint32_t background) {
  // One extra word on each side keeps the background, so a write just outside the n pixels shows
  // up in the comparison.
  std::vector<uint32_t> out(static_cast<size_t>(n) + 2, background);
  tex::DecodeRowPlain(out.data() + 1, row.data(), start, n, palette);
  return out;
}

// Gives different indices different words, so that decoding through a wrong index is noticed.
struct Palette {
  uint32_t words[256];
  Palette() {
    for (int i = 0; i < 256; ++i) words[i] = MakePixel(static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 77);
  }
};

TEST(DecodeRow, PositioningSkipsWholeRuns) {
  Palette pal;
  Bytes row = {1, 5, 0, 2, 4, 0, 10, 11, 12, 13};
  // Pixel 7 lies two into the literal run that starts at pixel 5, so drawing must begin with its
  // third index, 12.
  auto out = DecodePlain(row, 7, 2, pal.words, 0xAA000000u);
  EXPECT_EQ(out, (std::vector<uint32_t>{0xAA000000u, pal.words[12], pal.words[13], 0xAA000000u}));
  out = DecodePlain(row, 3, 4, pal.words, 0xAA000000u);  // two skipped, two drawn
  EXPECT_EQ(out, (std::vector<uint32_t>{0xAA000000u, 0xAA000000u, 0xAA000000u, pal.words[10], pal.words[11],
                                        0xAA000000u}));
}

TEST(DecodeRow, CountZeroEndsTheRow) {
  Palette pal;
  // The run after the zero count would draw pixel 1 if decoding went on.
  Bytes row = {2, 1, 0, 9, 2, 0, 0, 2, 1, 0, 9};
  auto out = DecodePlain(row, 0, 3, pal.words, 5);
  EXPECT_EQ(out, (std::vector<uint32_t>{5, pal.words[9], 5, 5, 5}));
}

TEST(DecodeRow, PlainKindsFollowTheirArithmetic) {
  Palette pal;
  const uint32_t d = 0x11803C90u;  // alpha byte 0x11 must survive every blending kind
  const uint32_t s = pal.words[200];
  using namespace pixelops;
  // True-colour payload bytes 1, 2, 3 become 0xFF030201: the first byte, blue, lands lowest and
  // the alpha byte is set to 255. Unlike the blending kinds, a plain store therefore replaces the
  // background's alpha.
  struct Case {
    Bytes row;
    uint32_t expect;
  } cases[] = {
      {{1, 1, 0}, d},
      {{2, 1, 0, 200}, s},
      {{8, 1, 0, 200}, s},
      {{4, 1, 0, 200, 77}, BlendWord(d, s, 77)},
      {{14, 1, 0, 200}, Channels<SoftLight>(d, s, 255)},
      {{15, 1, 0, 200}, Channels<Screen>(d, s, 255)},
      {{16, 1, 0, 200}, Channels<Add>(d, s, 255)},
      {{32, 1, 0, 200}, Channels<Multiply>(d, s, 255)},
      {{64, 1, 0, 200}, Channels<AddProduct>(d, s, 255)},
      {{130, 1, 0, 1, 2, 3}, 0xFF030201u},
      {{136, 1, 0, 1, 2, 3}, 0xFF030201u},
      {{132, 1, 0, 1, 2, 3, 99}, BlendWord(d, 0xFF030201u, 99)},
  };
  // Element 1 is the drawn pixel, behind the leading extra word. The cast prints the kind as a
  // number instead of a character.
  for (const Case& c : cases) EXPECT_EQ(DecodePlain(c.row, 0, 1, pal.words, d)[1], c.expect) << int(c.row[0]);
}

TEST(DecodeRow, SpecialKindArithmetic) {
  using namespace pixelops;
  for (int d = 0; d < 256; ++d) {
    // A source of 128 is the neutral value of soft light, whatever the alpha.
    EXPECT_EQ(SoftLight(d, 128, 255), d);
    EXPECT_EQ(SoftLight(d, 128, 90), d);
    // The shift by 8 divides by 256, not 255, so a full screen over 0 gives 254.
    EXPECT_EQ(Screen(d, 255, 255), d + ((255 * (255 - d)) >> 8));
  }
  EXPECT_EQ(SoftLight(100, 228, 255), 100 + ((100 * 100) >> 7));
  // Darkening: (128 * 55) >> 8 is 27, the source lies 128 below neutral, and 200 drops by 27 to
  // 173.
  EXPECT_EQ(SoftLight(200, 0, 128), 200 + ((-128 * ((128 * 55) >> 8)) >> 7));
  EXPECT_EQ(Screen(100, 200, 128), 100 + ((((128 * 200) >> 8) * 155) >> 8));
  // Add product: the multiply of s by d, then added with the same alpha.
  EXPECT_EQ(AddProduct(100, 200, 255), 100 + ((100 * 200) >> 8));
  // In steps: 155 at alpha 128 gives 77, 255 - 77 = 178, 200 times that gives 139, half of it is
  // 69, and the result is 169.
  EXPECT_EQ(AddProduct(100, 200, 128), 100 + ((((200 * (255 - (((255 - 100) * 128) >> 8))) >> 8) * 128) >> 8));
  // The sum would be 250 + 244, so it must stop at 255.
  EXPECT_EQ(AddProduct(250, 250, 255), 255);
}

TEST(DecodeRow, FadedUsesTheEffectiveAlpha) {
  Palette pal;
  const uint8_t* table = tex::GetEffectiveAlphaTable(128);
  // 200 * 128 / 255, rounded down. The blend below must use this 100, not the row's own 200.
  EXPECT_EQ(table[200], 100);
  Bytes row = {4, 1, 0, 50, 200};
  uint32_t px = 0xFF000000u;
  tex::DecodeRowFaded(&px, row.data(), 0, 1, pal.words, 128, 1, table);
  EXPECT_EQ(px, pixelops::BlendWord(0xFF000000u, pal.words[50], 100));
}

TEST(DecodeRow, MagnifiedDrawBlendsInsteadOfStoring) {
  uint32_t palette[256] = {};
  palette[0] = 0xFF000000u;  // black
  Bytes row = {2, 1, 0, 0};
  uint32_t plain = 0xFFFFFFFFu;
  tex::DecodeRowPlain(&plain, row.data(), 0, 1, palette);
  EXPECT_EQ(plain, 0xFF000000u);
  uint32_t magnified[3] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
  tex::DecodeRowFaded(magnified, row.data(), 0, 1, palette, 255, 2, tex::GetEffectiveAlphaTable(255));
  // Even at full alpha, blending black over white leaves 1 in each colour channel, where the plain
  // decoder stores exact black.
  EXPECT_EQ(magnified[0], 0xFF010101u);
  EXPECT_EQ(magnified[1], 0xFF010101u);
  // One source pixel at scale 2 covers two words; the third must stay untouched.
  EXPECT_EQ(magnified[2], 0xFFFFFFFFu);
}

TEST(DecodeRow, ScaledSkipAndFillCoverKPixelsEach) {
  Palette pal;
  Bytes row = {1, 2, 0, 8, 2, 0, 7};
  std::vector<uint32_t> out(8, 0);
  // Start and count are in source pixels. Pixel 1 is the rest of the skip and passes over three
  // words, pixel 2 is the first of the fill and writes three, and the last two words lie beyond
  // the count.
  tex::DecodeRowFaded(out.data(), row.data(), 1, 2, pal.words, 255, 3, tex::GetEffectiveAlphaTable(255));
  const uint32_t f = pixelops::BlendWord(0, pal.words[7], 255);
  EXPECT_EQ(out, (std::vector<uint32_t>{0, 0, 0, f, f, f, 0, 0}));
}

TEST(DecodeRow, ColouredShowsSpecialPixelsInFixedColours) {
  Palette pal;
  struct Case {
    uint8_t kind;
    uint32_t colour;
  } cases[] = {{14, MakePixel(138, 243, 44)}, {15, MakePixel(45, 242, 242)}, {16, MakePixel(247, 66, 40)},
               {32, MakePixel(238, 243, 44)}, {64, MakePixel(48, 43, 244)}};
  for (const Case& c : cases) {
    Bytes row = {c.kind, 1, 0, 3};
    uint32_t got = 0xFF406080u, special = 0xFF406080u;
    tex::DecodeRowColoured(&got, row.data(), 0, 1, pal.words, 255, 1, tex::GetEffectiveAlphaTable(255));
    Bytes ref = {c.kind, 1, 0, 0};
    // The reference draws the same kind through the faded decoder with the fixed colour as palette
    // entry 0. Equal results show that only the colour is replaced, not the arithmetic.
    uint32_t palette[256] = {c.colour};
    tex::DecodeRowFaded(&special, ref.data(), 0, 1, palette, 255, 1, tex::GetEffectiveAlphaTable(255));
    EXPECT_EQ(got, special) << int(c.kind);
  }
  Bytes row = {4, 1, 0, 3, 128};
  uint32_t got = 0;
  tex::DecodeRowColoured(&got, row.data(), 0, 1, pal.words, 255, 1, tex::GetEffectiveAlphaTable(255));
  // Translucent pixels get a fixed colour too, but keep their own alpha of 128.
  EXPECT_EQ(got, pixelops::BlendWord(0, MakePixel(248, 39, 242), 128));
}

TEST(EffectiveAlpha, TwoTablesReplacedAlternately) {
  const uint8_t* a = tex::GetEffectiveAlphaTable(10);
  const uint8_t* b = tex::GetEffectiveAlphaTable(20);
  EXPECT_NE(a, b);
  EXPECT_EQ(tex::GetEffectiveAlphaTable(10), a);
  const uint8_t* c = tex::GetEffectiveAlphaTable(30);  // replaces the one not used last (20)
  EXPECT_EQ(c, b);
  // The table for 10 survives because it was asked for more recently than 20. The pointer b now
  // reads the values for 30, so a caller must not hold a table across requests for other alphas.
  EXPECT_EQ(tex::GetEffectiveAlphaTable(10), a);
  EXPECT_EQ(c[255], 30);
  // Integer division rounds down: 7620 / 255 gives 29.
  EXPECT_EQ(c[254], 254 * 30 / 255);
}

TEST(IsRowValid, RefusesRunsThatLeaveTheRow) {
  // Payload sizes decide several cases: two translucent pixels need four bytes, while a
  // true-colour fill needs three whatever its count. A run of count 0 makes a row valid even when
  // it covers only 2 of 9 pixels.
  struct Case {
    Bytes row;
    int width;
    bool valid;
  } cases[] = {
      {{1, 5, 0}, 5, true},
      {{1, 5, 0}, 6, false},                 // the runs end before the width
      {{2, 3, 0, 1, 2}, 3, false},           // payload past the row
      {{4, 2, 0, 1, 2, 3}, 2, false},
      {{3, 1, 0}, 1, false},                 // no such kind
      {{1, 2}, 2, false},                    // header cut short
      {{1, 2, 0, 0, 0, 0}, 9, true},         // ended by a run of count 0
      {{136, 9, 0, 1, 2, 3}, 9, true},
      {{136, 9, 0, 1, 2}, 9, false},
      {{}, 0, true},
  };
  for (const Case& c : cases) EXPECT_EQ(tex::IsRowValid(c.row.data(), c.row.size(), c.width), c.valid);
}

}  // namespace
