// The font set on the built interface pack: every font of the table, in its
// order, found by name; indexes with bit 15 set name nothing; the work image.
#include "bonus/ui/fontset.h"

#include <gtest/gtest.h>

#include <string>

#include "bonus/engine/fontlist.h"
#include "bonus/engine/imagepack.h"

namespace {

TEST(SelvoFontSet, HoldsTheElevenFontsOfTheInterfacePack) {
  CImagePack pack;
  PackFailure failure;
  ASSERT_TRUE(pack.TryLoad(PELLOR_BIN_DIR "/800x600/INTERFACE", 4, 0, &failure)) << failure.message;
  CFontSet fonts;
  ASSERT_TRUE(fonts.Init(&pack));
  ASSERT_EQ(fonts.GetCount(), 11);
  int32_t index = 0;
  for (const SelvoFontRow& row : SELVO_FONTS) {
    const CFont* font = fonts.FindFont(row.name);
    ASSERT_NE(font, nullptr) << row.name;
    EXPECT_EQ(fonts.GetFont(index++), font) << row.name;
    EXPECT_GT(font->GetHeight(), 0) << row.name;
  }
  EXPECT_STREQ(fonts.GetFont(0)->GetName().GetText(), CFontSet::GetDefaultFontName());
  EXPECT_EQ(fonts.FindFont("ARIAL_99"), nullptr);
  EXPECT_EQ(fonts.GetFont(11), nullptr);
  EXPECT_EQ(fonts.GetFont(0x8000), nullptr);
  EXPECT_EQ(fonts.GetFont(0x8001), nullptr);
  EXPECT_FALSE(fonts.Add(*fonts.GetFont(0)));  // full

  // The work image: the window's size, black, clear; made again in its slot.
  fonts.CreateWorkImage(800, 600);
  const int32_t slot = fonts.GetWorkImage();
  ASSERT_TRUE(slot >= 0 && slot < 4) << slot;
  const CImage* image = pack.GetDynamicImage(slot);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 800);
  EXPECT_EQ(image->height, 600);
  ASSERT_NE(image->alpha, nullptr);
  EXPECT_EQ(image->alpha->data[1234], 0);
  EXPECT_EQ(image->pixels->data[1234], 0);
  fonts.CreateWorkImage(800, 600);
  EXPECT_EQ(fonts.GetWorkImage(), slot);
}

TEST(SelvoFontSet, ASheetThePackLacksLeavesItsFontOut) {
  CImagePack empty;
  CFontSet fonts;
  EXPECT_FALSE(fonts.Init(&empty));
  EXPECT_EQ(fonts.GetCount(), 0);
  fonts.CreateWorkImage(800, 600);
  EXPECT_EQ(fonts.GetWorkImage(), CFontSet::kNone);
}

}  // namespace
