/*
 * Encodes small TGA files in memory and checks decoding, the choice of file names, and the
 * collecting of a picture's loops and cels from disk. The same pixel table is the input to the
 * encoder and the expected output of the decoder, so most decoding checks are round trips. Tests
 * that touch the disk put the folder guard in place first, then write their files and call the
 * collector.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivlib/platform/textga.h"
#include "support/folderguard.h"

namespace {

// An uncompressed true-colour TGA; pixels given top row first as (r, g, b, a).
std::string Tga(int w, int h, int bits, bool topFirst, const std::vector<uint32_t>& rgba, int idLength = 0) {
  // The header starts as 18 zero bytes, so the colour map and origin fields that are not set below
  // read as 0.
  std::string out(18, '\0');
  out[0] = static_cast<char>(idLength);
  out[2] = 2;
  out[12] = static_cast<char>(w & 0xFF);
  out[13] = static_cast<char>(w >> 8);
  out[14] = static_cast<char>(h & 0xFF);
  out[15] = static_cast<char>(h >> 8);
  out[16] = static_cast<char>(bits);
  out[17] = topFirst ? 0x20 : 0;
  out.append(static_cast<size_t>(idLength), 'x');
  for (int row = 0; row < h; ++row) {
    // row counts rows in file order, y in picture order: with h = 2 and bottom row first, file row
    // 0 takes y = 1, which is pixels 3 to 5 of a width of 3.
    int y = topFirst ? row : h - 1 - row;
    for (int x = 0; x < w; ++x) {
      uint32_t p = rgba[static_cast<size_t>(y * w + x)];
      // A pixel word has red in its low byte, but the file wants blue first: 0x80030201 goes out
      // as 03 02 01 80.
      out += static_cast<char>((p >> 16) & 0xFF);  // blue
      out += static_cast<char>((p >> 8) & 0xFF);   // green
      out += static_cast<char>(p & 0xFF);          // red
      if (bits == 32) out += static_cast<char>(p >> 24);
    }
  }
  return out;
}

bool Read(const std::string& bytes, TgaImage& image) {
  return ReadTga(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image);
}

const std::vector<uint32_t> kPixels = {0x80030201u, 0xFF060504u, 0x00090807u, 0x400C0B0Au, 0xFF0F0E0Du, 0x01121110u};

TEST(ReadTga, BothRowOrdersAndDepths) {
  TgaImage image;
  ASSERT_TRUE(Read(Tga(3, 2, 32, false, kPixels, 5), image));
  EXPECT_EQ(image.width, 3);
  EXPECT_EQ(image.height, 2);
  EXPECT_EQ(image.pixels, kPixels);
  ASSERT_TRUE(Read(Tga(3, 2, 32, true, kPixels), image));
  EXPECT_EQ(image.pixels, kPixels);
  ASSERT_TRUE(Read(Tga(3, 2, 24, false, kPixels), image));
  // A 24-bit file stores no alpha, so the reader must make the pixels opaque whatever alpha the
  // table has.
  for (size_t i = 0; i < kPixels.size(); ++i) EXPECT_EQ(image.pixels[i], kPixels[i] | 0xFF000000u);
}

TEST(ReadTga, RefusesOtherKindsAndDamage) {
  TgaImage image;
  std::string good = Tga(3, 2, 32, false, kPixels);
  std::string rle = good;
  rle[2] = 10;
  std::string paletted = good;
  paletted[16] = 8;
  std::string noWidth = good;
  noWidth[12] = 0;
  std::string negative = good;
  // The height bytes become 02 80, which is -32766 when read as a signed 16-bit number.
  negative[15] = static_cast<char>(0x80);
  std::string idPastEnd = good;
  // The file has 18 + 24 = 42 bytes, so an id of 200 bytes puts the pixels past its end.
  idPastEnd[0] = static_cast<char>(200);
  for (const std::string& bad : {rle, paletted, noWidth, negative, idPastEnd, good.substr(0, good.size() - 1),
                                 good.substr(0, 17), std::string()}) {
    EXPECT_FALSE(Read(bad, image));
    EXPECT_TRUE(image.pixels.empty());
  }
}

TEST(TgaSourceNames, ByFileNameAndByNumber) {
  std::string first, second;
  TgaSourceNames("art\\card.tga", 0, 0, 0, first, second);
  EXPECT_EQ(first, "art\\card-l0c0.tga");
  EXPECT_EQ(second, "art\\card.tga");
  // A loop and cel suffix already in the name is replaced. The plain second name is offered for
  // loop 0, cel 0 only, so here it is empty.
  TgaSourceNames("art\\card-l0c0.tga", 0, 2, 11, first, second);
  EXPECT_EQ(first, "art\\card-l2c11.tga");
  EXPECT_EQ(second, "");
  TgaSourceNames("art-lx\\card-l3c1.tga", 0, 1, 0, first, second);  // first "-l" in a folder: kept
  EXPECT_EQ(first, "art-lx\\card-l3c1-l1c0.tga");
  TgaSourceNames("art\\card", 0, 1, 2, first, second);
  EXPECT_EQ(first, "art\\card-l1c2");
  TgaSourceNames("", 1234, 0, 0, first, second);
  EXPECT_EQ(first, "debug\\1234-l0c0.tga");
  EXPECT_EQ(second, "debug\\1234.tga");
}

TEST(CollectTgaPictures, LoopsCelsAndDescription) {
  TempFolder program, user;
  FolderGuard guard{program.Path(), user.Path()};
  const std::string one = Tga(3, 2, 32, false, kPixels);
  user.Write("art/55-l0c0.tga", one);
  user.Write("art/55-l0c1.tga", Tga(1, 1, 24, false, {0x00FFFFFFu}));
  user.Write("art/55-l0c3.tga", one);  // after a gap: not reached
  user.Write("art/55-l1c0.tga", one);
  user.Write("art/TEX.ini", "[exists]\nexists=1\n[55]\nl0c1-mode=16\nl0c1-x=-6\nl1c0-y=4\n");
  int32_t number = 0;
  TgaLoops loops;
  ASSERT_TRUE(CollectTgaPictures("art\\55.tga", number, loops));
  EXPECT_EQ(number, 55);
  ASSERT_EQ(loops.size(), 2u);
  ASSERT_EQ(loops[0].size(), 2u);
  ASSERT_EQ(loops[1].size(), 1u);
  EXPECT_EQ(loops[0][0].image.pixels, kPixels);
  EXPECT_EQ(loops[0][0].mode, 4);
  EXPECT_EQ(loops[0][1].mode, 16);
  EXPECT_EQ(loops[0][1].x, -6);
  EXPECT_EQ(loops[1][0].y, 4);
}

TEST(CollectTgaPictures, ByNumberInTheDebugFolderWithoutDescription) {
  TempFolder program, user;
  FolderGuard guard{program.Path(), user.Path()};
  // Only the plain name exists, so the picture is found through the second name and becomes loop
  // 0, cel 0.
  user.Write("debug/77.tga", Tga(3, 2, 32, false, kPixels));
  user.Write("debug/TEX.ini", "[exists]\nexists=0\n[77]\nl0c0-mode=16\n");  // says it does not count
  int32_t number = 77;
  TgaLoops loops;
  ASSERT_TRUE(CollectTgaPictures("", number, loops));
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_EQ(loops[0][0].mode, 4);
  // loops still holds the picture of the call before; a failed call must empty it.
  number = 78;
  EXPECT_FALSE(CollectTgaPictures("", number, loops));
  EXPECT_TRUE(loops.empty());
}

}  // namespace
