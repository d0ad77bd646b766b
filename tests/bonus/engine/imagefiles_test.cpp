/*
 * Checks the loaders that turn single numbered picture files into dynamic pictures of a pack. Put
 * writes the bytes of a file into folder D, and a loader then reads it by its number and stores
 * the picture in the slot the caller names. A slot of 0x8000 asks for the first free one, and the
 * loader writes the slot it used back through the pointer. The fixture's pack has three dynamic
 * slots and no pictures of its own, so whatever a slot holds came from a loader.
 */
#include "bonus/engine/imagefiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bonus/engine/filekeys.h"
#include "bonus/engine/imagepack.h"
#include "selvofolders.h"
#include "tools/selvopack/jpegcodec.h"
#include "tools/selvopack/packwrite.h"

namespace {

class SelvoImageFiles : public ::testing::Test {
 protected:
  SelvoImageFiles() {
    // Four zero bytes are an index without records, so no data file is needed beside it.
    folders.user.Write("P/bmst.bin", std::string(4, '\0'));
    pack.Load("P", 3, 0);  // dynamic slots only
  }
  // A failed ASSERT leaves only this helper; the test that called it goes on.
  void Put(int number, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(WriteDataFile(folders.user / "D", number, bytes));
  }
  // The values climb in steps of 5 and wrap at 256, so neighbouring bytes differ and a shifted or
  // swapped channel shows.
  std::vector<uint8_t> Rgb(int width, int height) {
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 5 % 256);
    return rgb;
  }

  SelvoFolders folders;
  CImagePack pack;
};

TEST_F(SelvoImageFiles, TgaPicturesByKind) {
  // 2 x 2, top row first: blue, green, red, alpha.
  const uint8_t bgra[] = {1, 2, 3, 255, 4, 5, 6, 0, 7, 8, 9, 10, 11, 12, 13, 128};
  Put(1, MakeTga(2, 2, 32, bgra));
  int16_t slot = static_cast<int16_t>(0x8000);
  ASSERT_EQ(LoadTgaImage(1, &slot, &pack, "D"), 1);
  EXPECT_EQ(slot, 0);
  const CImage* upright = pack.GetDynamicImage(0);
  EXPECT_EQ(upright->format, 2);
  // The fourth byte of each pixel leaves the colour store, which keeps three bytes a pixel, and
  // goes into the plane.
  EXPECT_EQ(std::vector<uint8_t>(upright->GetPixels(), upright->GetPixels() + 12),
            (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13}));
  // The plane holds 255 minus the file's alpha: 255 gives 0, 10 gives 245 and 128 gives 127.
  EXPECT_EQ(std::vector<uint8_t>(upright->GetAlpha(), upright->GetAlpha() + 4),
            (std::vector<uint8_t>{0, 255, 245, 127}));  // alpha 255 is opaque

  const uint8_t bgr[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  Put(2, MakeTga(2, 2, 24, bgr));
  ASSERT_EQ(LoadTgaImage(2, &slot, &pack, "D"), 1);  // replaces slot 0
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(pack.GetDynamicImage(0)->format, 0);
  EXPECT_EQ(pack.GetDynamicImage(0)->GetPixels()[11], 12);  // file order

  const uint8_t grey[] = {9, 8, 7, 6};
  Put(3, MakeTga(2, 2, 8, grey));
  // Slot 0 is still in use, so asking for a free one must give slot 1.
  slot = static_cast<int16_t>(0x8000);
  ASSERT_EQ(LoadTgaImage(3, &slot, &pack, "D"), 1);
  EXPECT_EQ(slot, 1);
  EXPECT_EQ(pack.GetDynamicImage(1)->format, 14);
  // An 8-bit file becomes a plane without colours, and its bytes are taken as they are, not turned
  // round like the alpha of a 32-bit file.
  EXPECT_EQ(pack.GetDynamicImage(1)->GetAlpha()[3], 6);
}

TEST_F(SelvoImageFiles, TgaFilesThatAreRefused) {
  const uint8_t pixels[16] = {};
  std::vector<uint8_t> sixteen = MakeTga(2, 2, 32, pixels);
  // Byte 16 of a TGA header is the number of bits per pixel, byte 0 the length of an
  // identification text and byte 1 the colour map type. Each case spoils one of these or the
  // file's length.
  sixteen[16] = 16;
  std::vector<uint8_t> greyColour = MakeTga(2, 2, 8, pixels);
  greyColour[16] = 24;
  std::vector<uint8_t> named = MakeTga(2, 2, 24, pixels);
  named[0] = 3;
  std::vector<uint8_t> mapped = MakeTga(2, 2, 24, pixels);
  mapped[1] = 1;
  std::vector<uint8_t> shortFile = MakeTga(2, 2, 24, pixels);
  shortFile.pop_back();
  // A picture of 0 x 0 has no pixel bytes, so the file is the 18-byte header alone until one byte
  // goes.
  std::vector<uint8_t> header = MakeTga(0, 0, 24, pixels);
  header.pop_back();  // 17 bytes
  const std::vector<uint8_t> cases[] = {sixteen, greyColour, named, mapped, shortFile, header};
  for (const auto& bytes : cases) {
    Put(4, bytes);
    int16_t slot = static_cast<int16_t>(0x8000);
    EXPECT_EQ(LoadTgaImage(4, &slot, &pack, "D"), 0);
    // No refused file may leave a picture behind, so slot 0 stays empty through all the cases.
    EXPECT_EQ(pack.GetDynamicImage(0), nullptr);
  }
  int16_t slot = 0;
  EXPECT_EQ(LoadTgaImage(99, &slot, &pack, "D"), 0);  // missing
}

TEST_F(SelvoImageFiles, JpmPictures) {
  const std::vector<uint8_t> jpeg = EncodeJpeg(Rgb(20, 12).data(), 20, 12, 3);
  std::vector<uint8_t> plane(20 * 12);
  for (size_t i = 0; i < plane.size(); ++i) plane[i] = static_cast<uint8_t>(i);
  Put(5, MakeJpm(20, 12, jpeg, plane, filekeys::PACK_JPEG));
  // A slot named by its number is used even though slots 0 and 1 are free.
  int16_t slot = 2;
  ASSERT_EQ(LoadJpmImage(5, &slot, &pack, "D", filekeys::PACK_JPEG), 1);
  EXPECT_EQ(slot, 2);
  const CImage* picture = pack.GetDynamicImage(2);
  EXPECT_EQ(picture->format, 2);
  // The plane of this format is copied unchanged: byte 239, the last of 20 x 12, still holds 239.
  EXPECT_EQ(picture->GetAlpha()[239], 239);
  DecodedJpeg reference;
  ASSERT_TRUE(DecodeJpegReference(jpeg, &reference));
  // The picture stores blue first and the reference red first, so byte 3i is compared with byte 3i
  // + 2. The tolerance of 1 allows for rounding that differs between the two decoders.
  for (int i = 0; i < 240; ++i) EXPECT_NEAR(picture->GetPixels()[3 * i], reference.pixels[3 * i + 2], 1);

  struct Bad {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // A whole file is built for each fault, so that apart from the damage named the loader meets
  // valid data.
  std::vector<uint8_t> magic = MakeJpm(20, 12, jpeg, plane, filekeys::PACK_JPEG);
  magic[2] = 'G';
  std::vector<uint8_t> shortPlane = MakeJpm(20, 12, jpeg, plane, filekeys::PACK_JPEG);
  shortPlane.pop_back();
  const Bad cases[] = {
      {"magic", magic},
      {"short plane", shortPlane},
      {"header larger than the picture", MakeJpm(21, 12, jpeg, std::vector<uint8_t>(21 * 12), filekeys::PACK_JPEG)},
      {"wrong start value", MakeJpm(20, 12, jpeg, plane, filekeys::PACK_JPEG + 1)},
      {"short header", std::vector<uint8_t>(magic.begin(), magic.begin() + 19)},
  };
  for (const Bad& c : cases) {
    Put(6, c.bytes);
    int16_t other = 1;
    EXPECT_EQ(LoadJpmImage(6, &other, &pack, "D", filekeys::PACK_JPEG), 0) << c.what;
    EXPECT_EQ(pack.GetDynamicImage(1), nullptr) << c.what;
  }
}

TEST_F(SelvoImageFiles, SelfKeyedJpegPictures) {
  const std::vector<uint8_t> jpeg = EncodeJpeg(Rgb(9, 17).data(), 9, 17, 3);
  Put(7, MakeSelfKeyedJpeg(jpeg));
  int16_t slot = static_cast<int16_t>(0x8000);
  // Unlike LoadJpmImage, this loader is given no start value, so the file alone must be enough to
  // read it.
  ASSERT_EQ(LoadJpegImage(7, &slot, &pack, "D"), 1);
  EXPECT_EQ(pack.GetDynamicImage(slot)->width, 9);
  EXPECT_EQ(pack.GetDynamicImage(slot)->height, 17);
  EXPECT_EQ(pack.GetDynamicImage(slot)->format, 0);
  Put(8, jpeg);  // not scrambled
  int16_t other = static_cast<int16_t>(0x8000);
  EXPECT_EQ(LoadJpegImage(8, &other, &pack, "D"), 0);
}

TEST_F(SelvoImageFiles, DataStreamStartsWithFF) {
  for (uint8_t first : {0x00, 0x37, 0xFF}) {
    // Three bytes are read in portions: 2 of 2 without the end mark, then 1 of the 8 asked for
    // with it, then 0. The first byte comes out as 0xFF whatever the file holds there, and 0xFF is
    // also how a JPEG begins.
    Put(9, {first, 0x10, 0x20});
    std::unique_ptr<CDataFileStream> stream(CreateDataFileStream(1));
    ASSERT_EQ(stream->Open(9, "D"), 1);
    uint8_t bytes[8] = {};
    int32_t end = 0;
    EXPECT_EQ(stream->Read(bytes, 2, &end), 2);  // never more than asked for
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(end, 0);
    EXPECT_EQ(stream->Read(bytes, 8, &end), 1);
    EXPECT_EQ(end, 1);
    EXPECT_EQ(stream->Read(bytes, 8, &end), 0);
  }
  std::unique_ptr<CDataFileStream> stream(CreateDataFileStream(1));
  EXPECT_EQ(stream->Open(99, "D"), 0);
}

TEST_F(SelvoImageFiles, FullDynamicTableRefusesPictures) {
  const uint8_t pixels[12] = {};
  Put(1, MakeTga(2, 2, 24, pixels));
  // These loads take slots 0, 1 and 2, all the fixture's pack has.
  for (int i = 0; i < 3; ++i) {
    int16_t slot = static_cast<int16_t>(0x8000);
    ASSERT_EQ(LoadTgaImage(1, &slot, &pack, "D"), 1);
  }
  int16_t slot = static_cast<int16_t>(0x8000);
  EXPECT_EQ(LoadTgaImage(1, &slot, &pack, "D"), 0);
  // A full table is told apart by the slot, which comes back as -1.
  EXPECT_EQ(slot, -1);
}

// Flipped bits and cut files are read or refused, never read past the file
// or written past a picture (the sanitizer build checks).
TEST_F(SelvoImageFiles, DamagedFilesNeverBreakBounds) {
  const std::vector<uint8_t> jpeg = EncodeJpeg(Rgb(16, 8).data(), 16, 8, 3);
  const std::vector<uint8_t> files[] = {MakeJpm(16, 8, jpeg, std::vector<uint8_t>(128, 1), filekeys::PACK_JPEG),
                                        MakeSelfKeyedJpeg(jpeg), MakeTga(4, 4, 32, Rgb(8, 8).data())};
  // A fixed seed makes every run damage the same bits, so a failure can be repeated.
  uint32_t seed = 11;
  for (int round = 0; round < 150; ++round) {
    std::vector<uint8_t> bytes = files[round % 3];
    seed = seed * 1103515245u + 12345u;
    bytes[(seed >> 8) % bytes.size()] ^= static_cast<uint8_t>(1u << ((seed >> 4) % 8));
    // Every fifth round also cuts the file, to between 1 byte and its full length. As 3 and 5
    // share no factor, the 30 cuts fall on each of the three kinds 10 times.
    if (round % 5 == 0) bytes.resize((seed >> 2) % bytes.size() + 1);
    Put(10, bytes);
    int16_t slot = 0;
    // Every loader gets every file, also those of another kind. Results are ignored because a
    // flipped bit may leave a readable picture, and slot is set again each time because a loader
    // may change it.
    LoadTgaImage(10, &slot, &pack, "D");
    slot = 0;
    LoadJpmImage(10, &slot, &pack, "D", filekeys::PACK_JPEG);
    slot = 0;
    LoadJpegImage(10, &slot, &pack, "D");
  }
}

}  // namespace
