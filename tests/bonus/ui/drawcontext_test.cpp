// The font style's names and measures, the draw context's clipping and
// pictures, and lines drawn into 24-bit images.
#include "bonus/ui/drawcontext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <utility>

#include "bonus/engine/font.h"
#include "bonus/engine/image.h"
#include "dialogtesting.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

// The pixels are cleared over the whole pitch, so any padding at the row ends is zero too. Format
// 0 is used for plain images and 2 where the test needs an alpha plane, which is not cleared here.
std::unique_ptr<CImage> Canvas(int w, int h, uint8_t format = 0) {
  std::unique_ptr<CImage> image(CreateImage(static_cast<int16_t>(w), static_cast<int16_t>(h), 0, format, nullptr, nullptr));
  std::memset(image->GetPixels(), 0, static_cast<size_t>(image->GetPitch()) * h);
  return image;
}

// Looks only at the third byte of each pixel, the one 0xFF0000 sets, so lines must be drawn in a
// colour with red in it to be seen.
Pixels Lit(const CImage& image) {
  Pixels lit;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.GetPixels()[y * image.GetPitch() + x * 3 + 2] != 0) lit.insert({x, y});
  return lit;
}

using DrawContextTest = DialogTesting;

TEST_F(DrawContextTest, TheStyleRebuildsItsNameAndKeepsItsFontWhenTheSetLacksIt) {
  const CFontSet& fonts = *host->GetContext().GetFonts();
  CFontStyle style(&fonts);
  EXPECT_EQ(style.GetFont(), fonts.FindFont("ARIAL_14"));
  style.SetName("ARIAL");
  style.SetSize(14);
  style.SetBold(1);
  // The name is put together from its parts, ARIAL, _14 and _B, with _I added last when italic is
  // set.
  EXPECT_EQ(style.GetFont(), fonts.FindFont("ARIAL_14_B"));
  style.SetItalic(1);
  EXPECT_EQ(style.GetFont(), fonts.FindFont("ARIAL_14_B_I"));
  style.SetName("");
  style.SetSize(12);  // "_12" is no font: the font stays
  EXPECT_EQ(style.GetFont(), fonts.FindFont("ARIAL_14_B_I"));

  int32_t width = 0, height = 0;
  style.SetSpacing(2);
  style.Measure("ab c", width, height);
  // Spacing goes between characters only: four characters have three gaps, so 3 * 2 = 6 is added.
  // The space counts as 5 wide.
  EXPECT_EQ(width, style.CharWidth('a') + style.CharWidth('b') + 5 + style.CharWidth('c') + 3 * 2);
  EXPECT_EQ(height, style.GetHeight());
  // Empty text must set both results to 0, overwriting those of the call before.
  style.Measure("", width, height);
  EXPECT_EQ(width + height, 0);
}

TEST(DrawLines, AxisLinesKeepToTheClipAndDiagonalsDrawNothing) {
  auto image = Canvas(20, 20);
  // The column 15 is right of the clip, which ends at 9; the next line lies wholly inside its clip
  // but is diagonal. The image must still be blank for the check further down.
  DrawAxisLine24(image.get(), 15, 2, 15, 10, 0xFF0000, CRect(0, 0, 9, 19));
  DrawAxisLine24(image.get(), 1, 1, 8, 8, 0xFF0000, CRect(0, 0, 19, 19));
  EXPECT_TRUE(Lit(*image).empty());
  // Runs from right to left, and the clip includes both its edges: columns 4 to 8 give five
  // pixels.
  DrawAxisLine24(image.get(), 12, 5, 2, 5, 0xFF0000, CRect(4, 0, 8, 19));
  EXPECT_EQ(Lit(*image), (Pixels{{4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}}));
}

TEST(DrawLines, SteepAndFlatLinesStepTwoPixelsThick) {
  auto flat = Canvas(8, 8);
  // A flat line steps along x: columns 1 to 3 get two pixels each and the two end columns one,
  // eight in all.
  DrawLine24(flat.get(), 4, 2, 0, 0, 0xFF0000);  // endpoints in either order
  EXPECT_EQ(Lit(*flat), (Pixels{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 1}, {3, 2}, {4, 2}}));
  auto steep = Canvas(8, 8);
  // A steep line steps along y instead, so here rows 1 to 3 hold the pairs.
  DrawLine24(steep.get(), 2, 0, 0, 4, 0xFF0000);  // x runs backwards
  EXPECT_EQ(Lit(*steep), (Pixels{{2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}, {1, 3}, {0, 3}, {0, 4}}));
  // Near the edge nothing is written outside the image.
  auto edge = Canvas(4, 4);
  // The first line leaves through the bottom at row 4 and the second starts above and left of the
  // image; the part inside is still drawn, up to the end point (3, 3).
  DrawLine24(edge.get(), 3, 0, 3, 6, 0xFF0000);
  DrawLine24(edge.get(), -2, -1, 3, 3, 0xFF0000);
  for (const auto& [x, y] : Lit(*edge)) {
    EXPECT_GE(x, 0);
    EXPECT_LT(x, 4);
    EXPECT_LT(y, 4);
  }
  EXPECT_TRUE(Lit(*edge).count({3, 3}));
}

TEST_F(DrawContextTest, APictureWithoutAPlaneClearsTheTargetsPlaneUnderIt) {
  const int32_t slot = Pack().CreateDynamicImage(6, 4, 0, 0, nullptr, nullptr, 0x8000);
  ASSERT_GE(slot, 0);
  CImage* plain = Pack().GetDynamicImage(slot);
  // The picture is drawn and measured by name below, so the dynamic image needs one first.
  plain->SetName("PLAIN_TEST");
  std::memset(plain->GetPixels(), 0xFF, static_cast<size_t>(plain->GetPitch()) * 4);
  auto target = Canvas(20, 20, 2);
  std::memset(target->GetAlpha(), 200, 400);
  CFontStyle style(host->GetContext().GetFonts());
  std::unique_ptr<CDrawContext> context(CDrawContext::Create(20, 20, &Pack(), &style));
  context->SetTarget(target.get());
  context->SetOrigin(2, 3);
  // The clip counts from the origin, as the picture does. With origin (2, 3) the picture starts at
  // (3, 4) on the target, and the clip's last column 4 becomes column 6, leaving columns 3 to 6.
  CRect clip(0, 0, 4, 19);  // four columns of the picture
  context->DrawImage("PLAIN_TEST", 1, 1, &clip);
  EXPECT_EQ(target->GetAlpha()[4 * 20 + 3], 0);
  EXPECT_EQ(target->GetAlpha()[4 * 20 + 6], 0);
  EXPECT_EQ(target->GetAlpha()[4 * 20 + 7], 200);  // beyond the clip
  EXPECT_EQ(target->GetAlpha()[3 * 20 + 3], 200);  // above the picture
  // Four columns inside the clip by the picture's full four rows.
  EXPECT_EQ(Lit(*target).size(), 4u * 4u);
  EXPECT_EQ(context->ImageWidth("PLAIN_TEST"), 6);
  EXPECT_EQ(context->ImageHeight("NO_SUCH"), 0);
  context->DrawImage("NO_SUCH", 0, 0, nullptr);
}

}  // namespace
