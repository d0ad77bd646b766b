#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "kivlib/platform/sprite.h"
#include "kivlib/platform/tex.h"
#include "kivlib/platform/texbuilder.h"
#include "support/folderguard.h"

namespace {

using Pixels = std::vector<uint32_t>;

// A picture pixel: bytes red, green, blue, alpha.
constexpr uint32_t Px(uint32_t r, uint32_t g, uint32_t b, uint32_t a = 255) { return r | g << 8 | b << 16 | a << 24; }
constexpr uint32_t kWhite = Px(255, 255, 255), kBlack = Px(0, 0, 0);

// The builder's bytes, loaded as a sprite.
struct Built {
  explicit Built(const TEX& tex) : bytes(tex.Write()) {
    sprite = std::make_unique<TSprite>(RT_TEX, 1, bytes.data(), static_cast<int32_t>(bytes.size()), nullptr);
  }
  // The pixel's colour as red, green, blue (alpha in the top byte), or 0 for
  // a transparent pixel.
  uint32_t At(int loop, int cel, int x, int y) const {
    uint32_t colour = 0;
    int32_t kind = 0;
    sprite->GetPixel(loop, cel, x, y, colour, kind);
    return kind == tex::RK_SKIP ? 0 : colour;
  }
  std::vector<uint8_t> bytes;
  std::unique_ptr<TSprite> sprite;
};

// A picture whose every pixel has its own colour: n colours in a row.
Pixels DistinctColours(int n) {
  Pixels p;
  for (int i = 0; i < n; ++i) p.push_back(Px(static_cast<uint32_t>(i % 16) * 16, static_cast<uint32_t>(i / 16) * 16, 77));
  return p;
}

TEST(TexBuilder, NewObjectHasTheColourCubeAndOneEmptyLoop) {
  TEX tex;
  ASSERT_EQ(tex.GetPaletteCount(), 256);
  const uint8_t* pal = tex.GetPalette();
  EXPECT_EQ(std::vector<int>(pal, pal + 3), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(std::vector<int>(pal + 3, pal + 6), (std::vector<int>{0, 0, 85}));
  EXPECT_EQ(std::vector<int>(pal + 765, pal + 768), (std::vector<int>{255, 255, 255}));
  EXPECT_EQ(pal[3 * 4 + 1], 36);  // green 1 of 7: trunc(255 / 7)
  EXPECT_EQ(tex.GetEncodedSize(), 780);
  const std::vector<uint8_t> bytes = tex.Write();
  ASSERT_EQ(bytes.size(), 780u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "tex 1001");
  EXPECT_EQ(tex::ReadI16(bytes.data() + tex::LOOP_COUNT_OFFSET), 1);
  EXPECT_EQ(tex::ReadI16(bytes.data() + tex::HEADER_SIZE), 0);
}

TEST(TexBuilder, EncodedSizeCountsLoopsCelsAndRows) {
  TEX tex;
  Pixels picture(5 * 3, Px(10, 20, 30));
  tex.GatherColours(picture.data(), 5, 3);
  tex.FinishPalette();
  tex.EncodeImage(picture.data(), 5, 3, 4, false);
  tex.AddLoop();
  tex.EncodeImage(picture.data(), 5, 3, 4, false);
  // Each row of five equal opaque pixels is one literal run: 3 + 5 bytes.
  EXPECT_EQ(tex.GetEncodedSize(), 778 + 2 * 2 + 2 * (12 + 3 * (2 + 8)));
  EXPECT_EQ(static_cast<int32_t>(tex.Write().size()), tex.GetEncodedSize());
}

TEST(TexBuilder, FewColoursBecomeThePaletteExactly) {
  for (int n : {1, 255}) {
    TEX tex;
    Pixels picture = DistinctColours(n);
    tex.GatherColours(picture.data(), n, 1);
    tex.FinishPalette();
    ASSERT_EQ(tex.GetPaletteCount(), n);
    // In order of first appearance.
    EXPECT_EQ(tex.GetPalette()[3 * (n - 1)], ((n - 1) % 16) * 16);
    tex.EncodeImage(picture.data(), n, 1, 4, false);
    Built built(tex);
    for (int x = 0; x < n; ++x) EXPECT_EQ(built.At(0, 0, x, 0), picture[static_cast<size_t>(x)]) << x;
  }
}

TEST(TexBuilder, TwoHundredFiftySixColoursGoThroughTheMedianCut) {
  TEX tex;
  Pixels picture = DistinctColours(256);
  tex.GatherColours(picture.data(), 256, 1);
  EXPECT_EQ(tex.GetPaletteCount(), 256);
  tex.FinishPalette();
  // Each colour lies alone in its histogram cell, so the cut ends with 256
  // boxes of one cell each, whose means are the cell centres.
  std::set<std::vector<int>> entries;
  for (int i = 0; i < 256; ++i) {
    const uint8_t* e = tex.GetPalette() + 3 * i;
    entries.insert({e[0], e[1], e[2]});
    EXPECT_EQ(e[0] % 16, 2) << i;
    EXPECT_EQ(e[2], 76) << i;  // blue 77 lies in cell 9, centre 76
  }
  EXPECT_EQ(entries.size(), 256u);
}

TEST(TexBuilder, MedianCutStopsWhenNoBoxCanBeSplit) {
  // 256 colours in only two histogram cells: two boxes; the other entries
  // keep the colours collected.
  TEX tex;
  Pixels picture;
  for (uint32_t r = 0; r < 8; ++r)  // red cells 0 and 1
    for (uint32_t g = 0; g < 4; ++g)
      for (uint32_t b = 0; b < 8; ++b) picture.push_back(Px(r, g, b));
  ASSERT_EQ(picture.size(), 256u);
  tex.GatherColours(picture.data(), 256, 1);
  const uint8_t lastCollected[3] = {tex.GetPalette()[765], tex.GetPalette()[766], tex.GetPalette()[767]};
  tex.FinishPalette();
  const uint8_t* pal = tex.GetPalette();
  EXPECT_EQ(std::vector<int>(pal, pal + 3), (std::vector<int>{2, 2, 4}));
  EXPECT_EQ(std::vector<int>(pal + 3, pal + 6), (std::vector<int>{6, 2, 4}));
  EXPECT_EQ(std::vector<int>(pal + 765, pal + 768),
            (std::vector<int>{lastCollected[0], lastCollected[1], lastCollected[2]}));
}

TEST(TexBuilder, SerpentineDitheringWithLimitedErrors) {
  // Palette: black, then white 255 times. A grey of 100 dithers, worked by
  // hand: row 0 left to right gives black, white, black, black; row 1 right
  // to left gives (from the left) white, black, black, white.
  TEX tex;
  std::vector<uint8_t> palette(768, 255);
  palette[0] = palette[1] = palette[2] = 0;
  tex.SetPalette(palette.data(), 256);
  Pixels grey(4 * 2, Px(100, 100, 100));
  tex.EncodeImage(grey.data(), 4, 2, 4, false);
  Built built(tex);
  const uint32_t W = kWhite, B = kBlack;
  const std::vector<uint32_t> expected = {B, W, B, B, W, B, B, W};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(built.At(0, 0, x, y), expected[static_cast<size_t>(y * 4 + x)]) << x << "," << y;
}

TEST(TexBuilder, DitheringIsDeterministicAndKeepsTheAverage) {
  // A smooth 64 x 48 gradient of 3072 colours.
  Pixels picture;
  for (uint32_t y = 0; y < 48; ++y)
    for (uint32_t x = 0; x < 64; ++x) picture.push_back(Px(x * 4, y * 5, 255 - x * 2));
  auto build = [&]() {
    TEX tex;
    tex.GatherColours(picture.data(), 64, 48);
    tex.FinishPalette();
    tex.EncodeImage(picture.data(), 64, 48, 4, false);
    return tex.Write();
  };
  const std::vector<uint8_t> first = build();
  EXPECT_EQ(first, build());
  TEX again;
  again.GatherColours(picture.data(), 64, 48);
  again.FinishPalette();
  again.EncodeImage(picture.data(), 64, 48, 4, false);
  Built built(again);
  // Every 8 x 8 block keeps its average colour within a few levels.
  for (int by = 0; by < 6; ++by)
    for (int bx = 0; bx < 8; ++bx) {
      int sum[3] = {0, 0, 0}, want[3] = {0, 0, 0};
      for (int y = by * 8; y < by * 8 + 8; ++y)
        for (int x = bx * 8; x < bx * 8 + 8; ++x) {
          uint32_t got = built.At(0, 0, x, y), src = picture[static_cast<size_t>(y * 64 + x)];
          for (int c = 0; c < 3; ++c) {
            sum[c] += static_cast<int>((got >> (8 * c)) & 0xFF);
            want[c] += static_cast<int>((src >> (8 * c)) & 0xFF);
          }
        }
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(sum[c] / 64.0, want[c] / 64.0, 4.0) << bx << "," << by << " " << c;
    }
}

TEST(TexBuilder, AlphaRulesOfTheModes) {
  // Mode 4: a picture without alpha is opaque; all black and transparent is
  // an empty cel.
  TEX tex;
  Pixels clear(6, Px(0, 0, 0, 0));
  tex.SetPalette(std::vector<uint8_t>{0, 0, 0, 255, 255, 255, 128, 128, 128}.data(), 3);
  tex.EncodeImage(clear.data(), 3, 2, 4, false);
  clear[4] = Px(255, 255, 255, 0);
  tex.EncodeImage(clear.data(), 3, 2, 4, false);
  // Mode 32 leaves white out, mode 14 grey.
  Pixels mixed = {kWhite, kBlack, Px(128, 128, 128)};
  tex.EncodeImage(mixed.data(), 3, 1, 32, false);
  tex.EncodeImage(mixed.data(), 3, 1, 14, false);
  Built built(tex);
  ASSERT_EQ(built.sprite->GetCelCount(0), 4);
  EXPECT_EQ(built.sprite->GetWidth(0, 0), 0);
  EXPECT_EQ(built.sprite->GetHeight(0, 0), 0);
  EXPECT_EQ(built.sprite->GetWidth(0, 1), 3);
  EXPECT_EQ(built.At(0, 1, 0, 0), kBlack);  // made opaque
  EXPECT_EQ(built.At(0, 1, 1, 1), kWhite);
  int32_t kind = 0;
  uint32_t colour = 0;
  const int32_t expectedKinds32[3] = {tex::RK_SKIP, tex::RK_MULTIPLY, tex::RK_MULTIPLY};
  const int32_t expectedKinds14[3] = {tex::RK_SOFTLIGHT, tex::RK_SOFTLIGHT, tex::RK_SKIP};
  for (int x = 0; x < 3; ++x) {
    built.sprite->GetPixel(0, 2, x, 0, colour, kind);
    EXPECT_EQ(kind, expectedKinds32[x]) << x;
    built.sprite->GetPixel(0, 3, x, 0, colour, kind);
    EXPECT_EQ(kind, expectedKinds14[x]) << x;
  }
}

// A picture of the given height whose rows are numbered by their red value,
// with separator rows (white and black alternating) at the given rows.
Pixels Strip(int width, int height, const std::set<int>& separators) {
  Pixels p;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      p.push_back(separators.count(y) ? ((x & 1) ? kBlack : kWhite) : Px(static_cast<uint32_t>(10 + y), 0, 0));
  return p;
}

TEST(TexBuilder, SeparatorRowsCutAStripIntoCels) {
  struct Case {
    int height;
    std::vector<int> celHeights;
  };
  // A strip whose height is not a whole number of pieces ends with a short
  // piece instead of reading past the picture.
  for (const Case& c : {Case{10, {4, 4}}, Case{9, {4, 4}}, Case{11, {4, 4, 1}}, Case{7, {4, 2}}}) {
    TEX tex;
    Pixels strip = Strip(4, c.height, {4, 9});
    tex.GatherColours(strip.data(), 4, c.height);
    tex.FinishPalette();
    tex.EncodeImage(strip.data(), 4, c.height, 4, false);
    Built built(tex);
    ASSERT_EQ(built.sprite->GetCelCount(0), static_cast<int>(c.celHeights.size())) << c.height;
    for (size_t i = 0; i < c.celHeights.size(); ++i) {
      EXPECT_EQ(built.sprite->GetHeight(0, static_cast<int>(i)), c.celHeights[i]) << c.height;
      EXPECT_EQ(built.At(0, static_cast<int>(i), 0, 0) & 0xFF, 10u + 5u * i) << c.height;  // first row of the piece
    }
  }
}

TEST(TexBuilder, TrimTurnsTheTransparentBorderIntoOffsets) {
  TEX tex;
  Pixels picture(6 * 5, Px(0, 0, 0, 0));
  picture[1 * 6 + 2] = Px(200, 0, 0);
  picture[3 * 6 + 4] = Px(0, 200, 0, 128);
  tex.SetPalette(std::vector<uint8_t>{200, 0, 0, 0, 200, 0}.data(), 2);
  tex.EncodeImage(picture.data(), 6, 5, 4, true);
  tex.SetCelOffset(-7, 9);
  tex.EncodeImage(picture.data(), 6, 5, 4, true);
  tex.EncodeImage(picture.data(), 6, 5, 4, false);
  Built built(tex);
  EXPECT_EQ(built.sprite->GetWidth(0, 0), 3);
  EXPECT_EQ(built.sprite->GetHeight(0, 0), 3);
  EXPECT_EQ(built.sprite->GetCelX(0, 0), -7);
  EXPECT_EQ(built.sprite->GetCelY(0, 0), 9);
  EXPECT_EQ(built.sprite->GetCelX(0, 1), 2);
  EXPECT_EQ(built.sprite->GetCelY(0, 1), 1);
  EXPECT_EQ(built.At(0, 1, 0, 0), Px(200, 0, 0));
  EXPECT_EQ(built.At(0, 1, 2, 2), Px(0, 200, 0, 128));
  EXPECT_EQ(built.sprite->GetWidth(0, 2), 6);
  EXPECT_EQ(built.sprite->GetCelX(0, 2), 0);
}

TEST(TexBuilder, PendingPicturesSplitAtSeparatorsAndShareOnePalette) {
  // Glyph-sheet style: pieces between rows of light and dark pixels, each
  // trimmed with its offsets kept.
  TEX tex;
  const uint32_t light = Px(240, 235, 250), dark = Px(20, 10, 0), none = Px(0, 0, 0, 0);
  Pixels sheet = {
      none, Px(9, 9, 9), none,  //
      light, dark, light,       //
      light, dark, light,       // an empty piece between two separators
      none, none, none,         //
      none, none, Px(50, 60, 70, 200),
  };
  tex.AddPendingImage(sheet.data(), 3, 5, 4, false, false);
  tex.EncodePendingImages(4);
  Built built(tex);
  ASSERT_EQ(built.sprite->GetCelCount(0), 3);
  EXPECT_EQ(built.sprite->GetWidth(0, 0), 1);
  EXPECT_EQ(built.sprite->GetCelX(0, 0), 1);
  EXPECT_EQ(built.At(0, 0, 0, 0), Px(9, 9, 9));
  EXPECT_EQ(built.sprite->GetWidth(0, 1), 0);
  EXPECT_EQ(built.sprite->GetCelX(0, 2), 2);
  EXPECT_EQ(built.sprite->GetCelY(0, 2), 1);
  EXPECT_EQ(built.At(0, 2, 0, 0), Px(50, 60, 70, 200));
  EXPECT_EQ(tex.GetPaletteCount(), 2);
}

// A 32-bit TGA (pixels top row first as red, green, blue, alpha).
std::string Tga(int w, int h, const Pixels& rgba) {
  std::string out(18, '\0');
  out[2] = 2;
  out[12] = static_cast<char>(w);
  out[14] = static_cast<char>(h);
  out[16] = 32;
  out[17] = 0x20;
  for (uint32_t p : rgba) out += {static_cast<char>(p >> 16), static_cast<char>(p >> 8), static_cast<char>(p),
                                  static_cast<char>(p >> 24)};
  return out;
}

TEST(TexBuilder, SpritesAreBuiltFromTgaPictures) {
  TempFolder program, user;
  FolderGuard guard{program.Path(), user.Path()};
  // Cel 0 is stored without alpha: it is opaque and keeps its colours.
  user.Write("debug/4321-l0c0.tga", Tga(2, 1, {Px(10, 20, 30, 0), Px(40, 50, 60, 0)}));
  user.Write("debug/4321-l0c1.tga", Tga(1, 1, {Px(70, 80, 90, 100)}));
  user.Write("debug/4321-l1c0.tga", Tga(1, 2, {Px(1, 2, 3), Px(0, 0, 0)}));
  user.Write("debug/TEX.ini", "[exists]\nexists=1\n[4321]\nl0c1-x=-6\nl1c0-mode=16\nl1c0-y=3\n");
  TSprite sprite(RT_TEX, 4321);
  ASSERT_TRUE(sprite.HasImage());
  ASSERT_EQ(sprite.GetLoopCount(), 2);
  ASSERT_EQ(sprite.GetCelCount(0), 2);
  uint32_t colour = 0;
  int32_t kind = 0;
  sprite.GetPixel(0, 0, 1, 0, colour, kind);
  EXPECT_EQ(colour, Px(40, 50, 60));
  sprite.GetPixel(0, 1, 0, 0, colour, kind);
  EXPECT_EQ(colour, Px(70, 80, 90, 100));
  EXPECT_EQ(sprite.GetCelX(0, 1), -6);
  EXPECT_EQ(sprite.GetCelY(1, 0), 3);
  sprite.GetPixel(1, 0, 0, 0, colour, kind);
  EXPECT_EQ(kind, tex::RK_ADD);
  sprite.GetPixel(1, 0, 0, 1, colour, kind);
  EXPECT_EQ(kind, tex::RK_SKIP);  // black adds nothing
}

}  // namespace
