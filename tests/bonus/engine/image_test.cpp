/*
 * Checks how picture stores are sized, shared and released, and how picture names are cut.
 * CreateImage either makes the stores a format needs or takes buffers from the caller, and each
 * image holds a count on the buffers it uses. The size functions give the bytes, with one spare
 * row and a few spare bytes behind it.
 */
#include "bonus/engine/image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

TEST(SelvoImage, StoresAreSizedByFormat) {
  struct Case {
    uint8_t format;
    int32_t pixelBytes, alphaBytes, pitch, bytesPerPixel;
  } cases[] = {
      {0, 153, 0, 30, 3},   // 10 x 5 x 3 + 3, one spare row
      {2, 153, 51, 30, 3},  // with an alpha plane of 10 x 5 + 1
      {20, 821, 51, 10, 1}, // paletted: 10 x 5 + 771
      {14, 0, 51, 30, 3},   // an alpha plane only
      {16, 821, 0, 10, 1},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CImage> image(CreateImage(10, 4, 0, c.format, nullptr, nullptr));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetPitch(), c.pitch) << int{c.format};
    EXPECT_EQ(image->GetBytesPerPixel(), c.bytesPerPixel);
    // The table's byte counts only say here whether a store exists; the exact sizes are checked by
    // the three size functions below.
    EXPECT_EQ(image->pixels != nullptr, c.pixelBytes != 0);
    EXPECT_EQ(image->alpha != nullptr, c.alphaBytes != 0);
    EXPECT_EQ(image->GetPixels() == nullptr, c.pixelBytes == 0);
  }
  EXPECT_EQ(ColourStoreSize(10, 4), 153);
  EXPECT_EQ(PalettedStoreSize(10, 4), 821);
  EXPECT_EQ(PlaneStoreSize(10, 4), 51);
  // 32767 x 32768 x 3 + 3 is 3221127171, more than a signed 32-bit size can hold.
  EXPECT_EQ(ColourStoreSize(32767, 32767), -1);  // beyond 32 bits: no store
  std::unique_ptr<CImage> paletted(CreateImage(10, 4, 0, 20, nullptr, nullptr));
  EXPECT_EQ(paletted->GetPixels()[0] | paletted->GetPixels()[1] << 8, 770);
}

TEST(SelvoImage, SharedAlphaPlaneOutlivesItsFirstImage) {
  CImageBuffer* plane = CreateImageBuffer(PlaneStoreSize(3, 2), nullptr);
  ASSERT_NE(plane, nullptr);
  // PlaneStoreSize(3, 2) is 3 x 3 + 1 = 10, so this fills the whole store and index 9 is its last
  // byte.
  std::memset(plane->data, 0x5A, 10);
  CImage* first = CreateImage(3, 2, 0, 2, nullptr, plane);
  CImage* second = CreateImage(3, 2, 0, 2, nullptr, plane);
  // Two images make a count of 2: creating the buffer counts for nothing, and only images hold it.
  EXPECT_EQ(plane->refcount, 2);
  delete first;
  EXPECT_EQ(plane->refcount, 1);
  EXPECT_EQ(second->GetAlpha()[9], 0x5A);
  delete second;  // the last holder frees the plane (the sanitizer build sees a leak otherwise)
}

TEST(SelvoImage, WrappedMemoryIsNotFreed) {
  uint8_t bytes[16] = {};
  CImageBuffer* wrapped = CreateImageBuffer(16, bytes);
  EXPECT_EQ(wrapped->owns, 0);
  delete CreateImage(2, 2, 0, 0, wrapped, nullptr);
  bytes[0] = 1;  // still ours
}

TEST(SelvoImage, NamesKeepNineteenCharacters) {
  CImage image;
  image.SetName("abcdefghijklmnopqrstuvwxy");
  // The letters a to s are 19.
  EXPECT_STREQ(image.name, "abcdefghijklmnopqrs");
  image.SetName(nullptr);
  EXPECT_STREQ(image.name, "");
}

}  // namespace
