#include "bonus/engine/font.h"

#include <gtest/gtest.h>

#include <memory>

#include "selvoscene.h"

namespace {

// A glyph sheet for the characters 32 to 40, line height 4 + 2: '!' is
// three inked columns with a pen step of 1 before and after, '"' two
// columns, '#' an entry that reaches past the sheet's right edge.
std::unique_ptr<CImage> Sheet() {
  auto sheet = MakePicture(80, 7, 14, 0, 255);
  uint8_t* plane = sheet->GetAlpha();
  auto put = [&](int i, int16_t v) {
    plane[2 * i] = static_cast<uint8_t>(v);
    plane[2 * i + 1] = static_cast<uint8_t>(v >> 8);
  };
  for (int i = 0; i < 40; ++i) put(i, 0);
  put(0, 4);
  put(1, 2);
  const int16_t glyphs[3][4] = {{1, 1, 3, 1}, {5, 0, 2, 0}, {79, 0, 5, 0}};
  for (int k = 1; k <= 3; ++k) {
    for (int f = 0; f < 4; ++f) put(2 + 4 * k + f, glyphs[k - 1][f]);
  }
  for (int y = 1; y <= 6; ++y) {
    for (int x : {0, 1, 2, 4, 5}) *PlaneAt(*sheet, x, y) = 0;
  }
  return sheet;
}

struct FontScene {
  FontScene() : sheet(Sheet()), target(MakePicture(40, 30, 0, 0)) { font.Init(sheet.get(), 4, 40, 32); }
  int Red(int x, int y) { return PixelAt(*target, x, y)[2]; }
  std::unique_ptr<CImage> sheet, target;
  CFont font;
};

TEST(SelvoFont, Measures) {
  FontScene s;
  EXPECT_EQ(s.font.GetHeight(), 6);
  struct Case {
    const char* text;
    int width;
  } cases[] = {{"", 0}, {"   ", 12}, {"\x01\x1F", 0}, {"!", 5}, {"!\"", 7}, {"#", 0}, {"A", 0}, {" !", 9}};
  for (const Case& c : cases) EXPECT_EQ(s.font.GetTextWidth(c.text), c.width) << c.text;
  EXPECT_EQ(s.font.GetTextWidthN("!!", 0), 0);
  EXPECT_EQ(s.font.GetTextWidthN("!!", 1), 5);
  EXPECT_EQ(s.font.GetTextWidthN("!", 9), 5);
}

TEST(SelvoFont, DrawsTheGlyphBoxes) {
  FontScene s;
  s.font.DrawTextSolid(s.target.get(), 10, 10, "!", 0xFF0000, nullptr);
  EXPECT_EQ(s.Red(10, 10), 0);  // the pen's step before the glyph
  EXPECT_EQ(s.Red(11, 10), 255);
  EXPECT_EQ(s.Red(13, 15), 255);
  EXPECT_EQ(s.Red(14, 10), 0);
  EXPECT_EQ(s.Red(11, 16), 0);
  EXPECT_EQ(PixelAt(*s.target, 11, 10)[0], 0);
  FontScene empty;
  empty.font.DrawText(empty.target.get(), 0, 0, "", 0xFFFFFF, 255, nullptr);
  empty.font.DrawText(empty.target.get(), 0, 0, "!", 0xFFFFFF, 0, nullptr);
  empty.font.DrawText(empty.target.get(), 0, 10, "!", 0xFF0000, 255, nullptr);
  EXPECT_EQ(empty.Red(1, 0), 0);
  EXPECT_EQ(empty.Red(1, 10), 253);
}

TEST(SelvoFont, Clipping) {
  const CRect right(7, 0, 40, 30);
  FontScene left;
  left.font.DrawTextSolid(left.target.get(), 0, 0, "!!", 0xFF0000, &right);
  EXPECT_EQ(left.Red(3, 0), 0);  // wholly left of the clip: only the pen moves
  EXPECT_EQ(left.Red(6, 0), 0);  // the second glyph's first column is cut
  EXPECT_EQ(left.Red(7, 0), 255);
  EXPECT_EQ(left.Red(8, 5), 255);
  const CRect narrow(0, 0, 6, 30);
  FontScene ends;
  ends.font.DrawTextSolid(ends.target.get(), 0, 0, "!!", 0xFF0000, &narrow);
  EXPECT_EQ(ends.Red(3, 0), 255);
  EXPECT_EQ(ends.Red(7, 0), 0);  // starts at clip.right: the drawing stops
  // Starting above the target replaces the clip by the whole target.
  const CRect elsewhere(20, 20, 30, 30);
  FontScene above;
  above.font.DrawTextSolid(above.target.get(), 0, -5, "!", 0xFF0000, &elsewhere);
  EXPECT_EQ(above.Red(1, 0), 255);
  EXPECT_EQ(above.Red(1, 1), 0);
  FontScene below;
  below.font.DrawTextSolid(below.target.get(), 0, 27, "!", 0xFF0000, &elsewhere);
  EXPECT_EQ(below.Red(1, 29), 255);
}

TEST(SelvoFont, NeverWritesOutsideTheTarget) {
  FontScene s;
  auto small = MakePicture(10, 10, 0, 0);
  s.font.DrawTextSolid(small.get(), 6, 2, "!!!!!", 0xFF0000, nullptr);
  EXPECT_EQ(PixelAt(*small, 9, 2)[2], 255);
  for (int y = 3; y < 9; ++y) EXPECT_EQ(PixelAt(*small, 0, y)[2], 0) << y;  // no wrap into the next row
  for (int i = 10 * 10 * 3; i < small->pixels->size; ++i) EXPECT_EQ(small->pixels->data[i], 0);
  const CRect huge(-100, -100, 500, 500);
  s.font.DrawText(small.get(), 3, 3, "!!!!", 0xFF0000, 255, &huge);
  for (int i = 10 * 10 * 3; i < small->pixels->size; ++i) EXPECT_EQ(small->pixels->data[i], 0);
}

TEST(SelvoFont, AMissingSheetDrawsNothing) {
  CFont font;
  font.Init(nullptr, 4, 255, 32);
  EXPECT_EQ(font.GetTextWidth("!!"), 0);
  EXPECT_EQ(font.GetTextWidth("  "), 8);
  auto target = MakePicture(10, 10, 0, 9);
  font.DrawText(target.get(), 0, 0, "!!", 0xFFFFFF, 255, nullptr);
  EXPECT_EQ(target->GetPixels()[3], 9);
  // A sheet too short for its own line height has no usable glyph.
  auto shallow = MakePicture(80, 4, 14, 0, 255);
  shallow->GetAlpha()[0] = 9;
  font.Init(shallow.get(), 4, 40, 32);
  EXPECT_EQ(font.GetTextWidth("!"), 0);
}

}  // namespace
