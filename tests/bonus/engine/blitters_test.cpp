#include "bonus/engine/blitters.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "selvoscene.h"

namespace {

// The source format that a kind reads.
int FormatFor(int kind) {
  if (kind >= 16) return kind;
  if (kind == KIND_TABLE_ALPHA || kind == KIND_TABLE_ALPHA_OPACITY) return 12;
  if (kind == KIND_LIGHTEN || kind == KIND_SHADOW) return 14;
  return kind;
}

// A w x h source for the kind whose every pixel has the colour bytes c (a
// palette or table entry for the indexed kinds) and transparency t.
struct Source {
  Source(int kind, int w, int h, std::array<uint8_t, 3> c, int t, int32_t key = 0) {
    image = MakePicture(w, h, FormatFor(kind), 0, t);
    image->key = key;
    table.fill(0);
    if (image->IsPaletted()) {
      uint8_t* store = image->pixels->data;
      store[0] = 0x02;  // the index data begins at 770
      store[1] = 0x03;
      std::memcpy(store + 2 + 3 * 5, c.data(), 3);
      std::memset(store + 770, 5, static_cast<size_t>(w) * (h + 1));
    } else if (image->format == 12) {
      std::memset(image->pixels->data, 5, static_cast<size_t>(image->pixels->size));
      std::memcpy(table.data() + 5 * 4, c.data(), 3);
    } else if (image->pixels) {
      for (int i = 0; i < w * (h + 1); ++i) std::memcpy(image->pixels->data + i * 3, c.data(), 3);
    }
  }
  std::unique_ptr<CImage> image;
  std::array<uint8_t, 1024> table;
};

// The destination's first channel after a 1 x 1 blit (all three channels
// must agree).
int BlitOne(int kind, int s, int t, int opacity, int d) {
  const auto c = static_cast<uint8_t>(s);
  Source src(kind, 1, 1, {c, c, c}, t);
  auto dest = MakePicture(1, 1, 0, d);
  EXPECT_TRUE(BlitKind(kind, 0, dest.get(), src.image.get(), 0, 0, src.table.data(), opacity, nullptr));
  const uint8_t* p = dest->GetPixels();
  EXPECT_TRUE(p[0] == p[1] && p[1] == p[2]);
  return p[0];
}

TEST(SelvoBlitters, PixelRules) {
  struct Case {
    int kind, s, t, opacity, d, expect;
  } cases[] = {
      {7, 255, 0, 255, 0, 254},   // opacity never reaches the source
      {7, 0, 0, 255, 255, 0},
      {7, 255, 0, 0, 0, 0},       // opacity 0 leaves the destination
      {7, 200, 0, 128, 100, 150},
      {7, 100, 0, 128, 200, 150},
      {17, 200, 0, 128, 100, 150},
      {3, 255, 0, 255, 0, 253},   // t = 0 at full opacity is still not the source
      {3, 0, 0, 255, 255, 1},
      {3, 255, 255, 255, 7, 7},
      {21, 255, 0, 255, 0, 253},
      {10, 255, 0, 255, 0, 253},
      {2, 255, 1, 0, 0, 254},
      {2, 255, 254, 0, 0, 1},
      {2, 0, 254, 0, 255, 253},
      {2, 99, 0, 0, 7, 99},       // t = 0 copies exactly
      {2, 99, 255, 0, 7, 7},      // t = 255 leaves the destination
      {12, 255, 254, 0, 0, 1},
      {20, 0, 254, 0, 255, 253},
      {14, 0, 0, 0, 200, 0},      // a full shadow is black
      {14, 0, 128, 0, 200, 100},
      {14, 0, 255, 0, 200, 200},
      {13, 0, 255, 0, 0, 254},
      {13, 0, 128, 0, 100, 177},
      {13, 0, 0, 0, 100, 100},
      {0, 42, 0, 0, 7, 42},
      {16, 42, 0, 0, 7, 42},
      {1, 42, 0, 0, 7, 42},
      {8, 200, 0, 128, 100, 150},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BlitOne(c.kind, c.s, c.t, c.opacity, c.d), c.expect)
        << "kind " << c.kind << " s " << c.s << " t " << c.t << " a " << c.opacity << " d " << c.d;
  }
}

TEST(SelvoBlitters, KindsWithoutBlitterDrawNothing) {
  auto dest = MakePicture(1, 1, 0, 9);
  auto src = MakePicture(1, 1, 0, 200);
  for (int kind : {4, 5, 6, 9, 11, 15, 22, 255}) {
    EXPECT_FALSE(BlitKind(kind, 0, dest.get(), src.get(), 0, 0, nullptr, 255, nullptr)) << kind;
    EXPECT_FALSE(HasPlainBlitter(kind));
  }
  for (int kind : {0, 1, 7, 10, 12, 16}) EXPECT_FALSE(BlitSubpixelKind(kind, 0, dest.get(), src.get(), 0, 0, 1, 1, 255, nullptr));
  EXPECT_EQ(dest->GetPixels()[0], 9);
}

TEST(SelvoBlitters, ColourKeysCompareTheWholeKey) {
  struct Case {
    int kind;
    std::array<uint8_t, 3> colour;
    int32_t key;
    bool skipped;
  } cases[] = {
      {1, {255, 0, 255}, 0xFF00FF, true},
      {1, {255, 0, 254}, 0xFF00FF, false},
      {1, {0, 255, 255}, 0xFF00FF, false},
      {1, {0, 0, 0}, 0x1000000, false},  // a bit above the colour: nothing is skipped
      {8, {255, 0, 255}, 0xFF00FF, true},
      {18, {255, 0, 255}, 0xFF00FF, true},  // the palette entry's colour, not its index
      {18, {255, 0, 255}, 5, false},
      {19, {255, 0, 255}, 0xFF00FF, true},
  };
  for (const Case& c : cases) {
    Source src(c.kind, 1, 1, c.colour, 0, c.key);
    auto dest = MakePicture(1, 1, 0, 9);
    BlitKind(c.kind, 0, dest.get(), src.image.get(), 0, 0, nullptr, 255, nullptr);
    EXPECT_EQ(dest->GetPixels()[1] == 9, c.skipped) << c.kind << " key " << c.key;
  }
}

// A w x h picture whose pixel (x, y) has the bytes x, y, 7 and the same
// transparency x.
std::unique_ptr<CImage> Gradient(int w, int h, int format = 2) {
  auto image = MakePicture(w, h, format, 0, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = PixelAt(*image, x, y);
      p[0] = static_cast<uint8_t>(x);
      p[1] = static_cast<uint8_t>(y);
      p[2] = 7;
    }
  }
  return image;
}

TEST(SelvoBlitters, ClippingToTheDestination) {
  auto src = Gradient(10, 4, 0);
  auto dest = MakePicture(20, 8, 0, 200);
  BlitCopy(dest.get(), src.get(), -5, 0, nullptr);
  EXPECT_EQ(PixelAt(*dest, 0, 0)[0], 5);  // column 5 lands in column 0
  EXPECT_EQ(PixelAt(*dest, 4, 3)[0], 9);
  EXPECT_EQ(PixelAt(*dest, 5, 0)[0], 200);

  auto untouched = MakePicture(20, 8, 0, 200);
  BlitCopy(untouched.get(), src.get(), 20, 0, nullptr);
  BlitCopy(untouched.get(), src.get(), 0, 8, nullptr);
  BlitCopy(untouched.get(), src.get(), -10, 0, nullptr);
  for (int x = 0; x < 20; ++x) EXPECT_EQ(PixelAt(*untouched, x, 0)[0], 200);

  BlitCopy(dest.get(), src.get(), 15, 6, nullptr);  // cut at the right and bottom edges
  EXPECT_EQ(PixelAt(*dest, 19, 7)[0], 4);
  EXPECT_EQ(PixelAt(*dest, 19, 7)[1], 1);
}

TEST(SelvoBlitters, MirrorModes) {
  auto src = Gradient(10, 4, 0);
  auto dest = MakePicture(10, 4, 0, 200);
  BlitCopyMirrorX(dest.get(), src.get(), 0, 0, nullptr);
  EXPECT_EQ(PixelAt(*dest, 0, 0)[0], 9);  // column w - 1, its bytes in their stored order
  EXPECT_EQ(PixelAt(*dest, 0, 0)[1], 0);
  EXPECT_EQ(PixelAt(*dest, 0, 0)[2], 7);
  BlitCopyMirrorXY(dest.get(), src.get(), 0, 0, nullptr);
  EXPECT_EQ(PixelAt(*dest, 0, 0)[0], 9);
  EXPECT_EQ(PixelAt(*dest, 0, 0)[1], 3);
  BlitCopyMirrorY(dest.get(), src.get(), 0, 0, nullptr);
  EXPECT_EQ(PixelAt(*dest, 2, 0)[0], 2);
  EXPECT_EQ(PixelAt(*dest, 2, 0)[1], 3);
  // The alpha plane follows the same mirrored pixel.
  auto alpha = Gradient(10, 4, 2);
  for (int x = 0; x < 10; ++x) *PlaneAt(*alpha, x, 0) = x == 9 ? 0 : 255;
  auto under = MakePicture(10, 1, 0, 200);
  BlitAlphaMirrorX(under.get(), alpha.get(), 0, 0, nullptr);
  EXPECT_EQ(PixelAt(*under, 0, 0)[0], 9);
  EXPECT_EQ(PixelAt(*under, 1, 0)[0], 200);
}

TEST(SelvoBlitters, ClipsAreCutToTheSourceAsPlaced) {
  auto src = Gradient(10, 10, 0);
  auto dest = MakePicture(40, 40, 0, 200);
  CRect clip(0, 0, 39, 39);  // reaches far outside the picture at (5, 5)
  BlitCopy(dest.get(), src.get(), 5, 5, &clip);
  EXPECT_EQ(PixelAt(*dest, 4, 4)[0], 200);
  EXPECT_EQ(PixelAt(*dest, 5, 5)[0], 0);
  EXPECT_EQ(PixelAt(*dest, 14, 14)[0], 9);
  EXPECT_EQ(PixelAt(*dest, 15, 14)[0], 200);
  EXPECT_EQ(PixelAt(*dest, 14, 15)[0], 200);
  CRect inside(7, 7, 8, 8);
  auto fresh = MakePicture(40, 40, 0, 200);
  BlitCopy(fresh.get(), src.get(), 5, 5, &inside);
  EXPECT_EQ(PixelAt(*fresh, 7, 7)[0], 2);
  EXPECT_EQ(PixelAt(*fresh, 6, 7)[0], 200);
  EXPECT_EQ(PixelAt(*fresh, 9, 8)[0], 200);
  // A sub-pixel blit reads one pixel further, so its placed area is one less.
  auto alpha = Gradient(10, 10, 2);
  auto sub = MakePicture(40, 40, 0, 200);
  BlitSubpixelAlpha(sub.get(), alpha.get(), 5, 5, 0, 0, &clip);
  EXPECT_NE(PixelAt(*sub, 13, 13)[0], 200);
  EXPECT_EQ(PixelAt(*sub, 14, 13)[0], 200);
}

TEST(SelvoBlitters, PlainCoversTheSourceSubpixelOneLess) {
  auto src = MakePicture(10, 10, 2, 50, 0);
  auto plain = MakePicture(20, 20, 0, 200);
  auto sub = MakePicture(20, 20, 0, 200);
  BlitAlpha(plain.get(), src.get(), 0, 0, nullptr);
  BlitSubpixelAlpha(sub.get(), src.get(), 0, 0, 100, 100, nullptr);
  auto count = [](CImage& image) {
    int n = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) n += PixelAt(image, x, y)[0] != 200;
    return n;
  };
  EXPECT_EQ(count(*plain), 100);
  EXPECT_EQ(count(*sub), 81);
}

// The first destination pixel after a sub-pixel blit of a 2 x 2 source (in
// a 3 x 3 store) whose transparencies and first channels are given in the
// order P00, P10, P01, P11.
int Subpixel(int kind, int mirror, std::array<int, 4> t, std::array<int, 4> c, int fx, int fy, int opacity, int d) {
  auto src = MakePicture(3, 3, kind == 13 || kind == 14 ? 14 : 2, 0, 255);
  const int at[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (int i = 0; i < 4; ++i) {
    *PlaneAt(*src, at[i][0], at[i][1]) = static_cast<uint8_t>(t[i]);
    if (src->pixels) PixelAt(*src, at[i][0], at[i][1])[0] = static_cast<uint8_t>(c[i]);
  }
  auto dest = MakePicture(1, 1, 0, d);
  BlitSubpixelKind(kind, mirror, dest.get(), src.get(), 0, 0, fx, fy, opacity, nullptr);
  return dest->GetPixels()[0];
}

TEST(SelvoBlitters, SubpixelWeightsAndRules) {
  // Half-way: each sample weighs 16384; alphas 0, 0, 255, 255 give A = 127.
  EXPECT_EQ(Subpixel(2, 0, {0, 0, 255, 255}, {0, 0, 0, 0}, 128, 128, 255, 255), 126);
  // fx = fy = 255: the base pixel weighs 65025 (lighten sees S = 253).
  EXPECT_EQ(Subpixel(13, 0, {255, 0, 0, 0}, {}, 255, 255, 255, 0), 251);
  // ... and the diagonal one 1: a lone opaque diagonal sample blends nothing.
  EXPECT_EQ(Subpixel(13, 0, {0, 0, 0, 255}, {}, 255, 255, 255, 0), 0);
  // Four opaque samples copy the base pixel exactly, whatever the others hold.
  EXPECT_EQ(Subpixel(2, 0, {0, 0, 0, 0}, {10, 250, 250, 250}, 128, 128, 255, 0), 10);
  // Kind 3: the sampled colour at the sampled opacity.
  EXPECT_EQ(Subpixel(3, 0, {0, 0, 0, 0}, {255, 0, 0, 0}, 255, 255, 255, 0), 251);
  EXPECT_EQ(Subpixel(3, 0, {255, 255, 255, 255}, {255, 255, 255, 255}, 128, 128, 255, 9), 9);
  // Kind 14 darkens by the base pixel's own byte: 200 * 255 >> 8.
  EXPECT_EQ(Subpixel(14, 0, {255, 0, 0, 0}, {}, 128, 128, 255, 200), 199);
  EXPECT_EQ(Subpixel(14, 0, {255, 255, 255, 255}, {}, 128, 128, 255, 200), 200);
  // Fractions 0, 0 put all the weight on P11.
  EXPECT_EQ(Subpixel(3, 0, {0, 0, 0, 0}, {1, 2, 3, 77}, 0, 0, 255, 0), 76);
}

TEST(SelvoBlitters, MirroredSubpixelNeighbours) {
  // MirrorXY without a clip and with fractions 0, 0 shows pixel (w - 2, h - 2).
  auto src = Gradient(6, 5, 2);
  auto dest = MakePicture(8, 8, 0, 0);
  BlitSubpixelAlphaOpacityMirrorXY(dest.get(), src.get(), 0, 0, 0, 0, 255, nullptr);
  EXPECT_EQ(PixelAt(*dest, 0, 0)[0], (4 * 65025) >> 16);
  EXPECT_EQ(PixelAt(*dest, 0, 0)[1], (3 * 65025) >> 16);
  // Lighten mirrored left to right samples to the left of its base pixel.
  auto plane = MakePicture(3, 2, 14, 0, 0);
  *PlaneAt(*plane, 1, 1) = 255;
  auto lit = MakePicture(2, 1, 0, 0);
  BlitSubpixelLightenMirrorX(lit.get(), plane.get(), 0, 0, 0, 0, 255, nullptr);
  EXPECT_EQ(PixelAt(*lit, 0, 0)[0], 253);  // base (2, 0), P11 = (1, 1)
  EXPECT_EQ(PixelAt(*lit, 1, 0)[0], 0);    // base (1, 0), P11 = (0, 1)
  // So does kind 2: its neighbours stay inside the picture.
  auto half = MakePicture(3, 2, 2, 0, 255);
  *PlaneAt(*half, 1, 1) = 128;
  PixelAt(*half, 1, 1)[0] = 200;
  auto blended = MakePicture(2, 1, 0, 0);
  BlitSubpixelAlphaMirrorX(blended.get(), half.get(), 0, 0, 0, 0, nullptr);
  EXPECT_EQ(PixelAt(*blended, 0, 0)[0], 100);  // base (2, 0), P11 = (1, 1) half see-through
  EXPECT_EQ(PixelAt(*blended, 1, 0)[0], 0);    // P11 = (0, 1) is clear
}

TEST(SelvoBlitters, FillRect24ClipsToTheImage) {
  auto dest = MakePicture(30, 30, 0, 0);
  FillRect24(dest.get(), 0x123456, CRect(-10, -10, 9, 9));
  EXPECT_EQ(PixelAt(*dest, 0, 0)[0], 0x56);
  EXPECT_EQ(PixelAt(*dest, 0, 0)[1], 0x34);
  EXPECT_EQ(PixelAt(*dest, 0, 0)[2], 0x12);
  EXPECT_EQ(PixelAt(*dest, 9, 9)[0], 0x56);
  EXPECT_EQ(PixelAt(*dest, 10, 9)[0], 0);
  EXPECT_EQ(PixelAt(*dest, 9, 10)[0], 0);
  FillRect24(dest.get(), 0xFFFFFF, CRect(30, 0, 40, 5));  // right of the image
  FillRect24(dest.get(), 0xFFFFFF, CRect(0, 30, 5, 40));
  FillRect24(dest.get(), 0xFFFFFF, CRect(5, 5, 4, 4));
  for (int x = 0; x < 30; ++x) EXPECT_NE(PixelAt(*dest, x, 29)[0], 0xFF);
  FillRect24(dest.get(), 0x0000FF, CRect(25, 25, 100, 100));
  EXPECT_EQ(PixelAt(*dest, 29, 29)[0], 0xFF);
}

TEST(SelvoBlitters, MissingOrShortStoresDrawNothing) {
  auto dest = MakePicture(4, 4, 0, 9);
  CImage noPixels(4, 4, 0, 2);  // no stores at all
  BlitAlpha(dest.get(), &noPixels, 0, 0, nullptr);
  BlitShadow(dest.get(), &noPixels, 0, 0, nullptr);
  BlitTableAlpha(dest.get(), MakePicture(2, 2, 12, 0, 0).get(), 0, 0, nullptr, nullptr);  // no table
  // A store shared from a smaller picture.
  auto small = MakePicture(1, 1, 0, 200);
  std::unique_ptr<CImage> big(CreateImage(4, 4, 0, 0, small->pixels, nullptr));
  BlitCopy(dest.get(), big.get(), 0, 0, nullptr);
  // A paletted store whose index offset points past its end.
  auto pal = MakePicture(2, 2, 16, 0);
  pal->pixels->data[0] = 0xFF;
  pal->pixels->data[1] = 0x7F;
  BlitPalCopy(dest.get(), pal.get(), 0, 0, nullptr);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(PixelAt(*dest, x, y)[0], 9);
}

TEST(SelvoBlitters, RowsStepByEachImagesPitch) {
  CDrawingApplication app;
  CDibImage& buffer = *app.GetBackBuffer();
  EXPECT_EQ(buffer.GetPitch(), 2400);
  std::unique_ptr<CDibImage> odd(CreateDibImage(799, 2, 24));
  EXPECT_EQ(odd->GetPitch(), 2400);
  odd->Lock();
  auto src = Gradient(3, 2, 0);
  BlitCopy(odd.get(), src.get(), 797, 0, nullptr);
  EXPECT_EQ(odd->GetPixels()[2400 + 797 * 3 + 1], 1);  // row 1 of the source
  EXPECT_EQ(odd->GetPixels()[2400 + 798 * 3], 1);
  odd->Unlock();
  EXPECT_EQ(odd->GetPixels(), nullptr);
}

}  // namespace
