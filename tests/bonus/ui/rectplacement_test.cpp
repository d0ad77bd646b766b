// Placing a rectangle against another by the sixteen placement codes, inside
// for offsets of 0 and more, outside for negative ones.
#include <gtest/gtest.h>

#include "bonus/engine/rect.h"

namespace {

// Gives a rectangle a size at (0, 0), aligns it to another and compares the corners that result.
// Edges are inclusive, so a width of 10 starting at 5 ends at 14. Because each rectangle starts at
// (0, 0), a 0 in an expected corner means that the code left that axis alone.
CRect Placed(int16_t w, int16_t h, const CRect& other, int32_t code, int16_t offset) {
  CRect r;
  r.SetPosSize(0, 0, w, h);
  r.AlignTo(other, code, offset);
  return r;
}

TEST(RectPlacement, TheFourWorkedExamples) {
  EXPECT_EQ(Placed(10, 10, CRect(0, 0, 19, 19), 1, 0), CRect(5, 5, 14, 14));
  const CRect other(20, 30, 59, 69);
  const CRect outside = Placed(6, 6, other, 4, -2);
  // Outside, the left edge is the other's right edge plus the offset, 59 + 2 = 61, which leaves
  // one free column, 60.
  EXPECT_EQ(outside.left, 59 + 2);
  EXPECT_EQ(outside.top, 69 + 2);
  const CRect right = Placed(10, 4, CRect(0, 0, 99, 9), 9, 0);
  EXPECT_EQ(right.left, 89);
  EXPECT_EQ(right.top, 3);
  EXPECT_EQ(right.right, 98);  // one pixel inside the right edge
  // Code 11 centres across and leaves the height alone; the spare (6 - 3) / 2 = 1.5 is cut to 1.
  EXPECT_EQ(Placed(3, 1, CRect(0, 0, 5, 0), 11, 0).left, 1);
}

// A 10 x 4 rectangle starting at (0, 0) against (100, 50, 199, 89): centre
// (145, 68); 3 pixels inside, or 3 outside.
TEST(RectPlacement, EveryCodeInsideAndOutside) {
  const CRect other(100, 50, 199, 89);
  // Code 5 moves nothing, just as the codes 16 and -1 beyond the range do.
  struct Case {
    int32_t code;
    int16_t insideX, insideY, outsideX, outsideY;
  } cases[] = {
      {0, 103, 53, 87, 43},   {1, 145, 68, 145, 68}, {2, 186, 53, 202, 43},  {3, 103, 82, 87, 92},
      {4, 186, 82, 202, 92},  {5, 0, 0, 0, 0},       {6, 145, 53, 145, 43},  {7, 145, 82, 145, 92},
      {8, 103, 68, 87, 68},   {9, 186, 68, 202, 68}, {10, 0, 68, 0, 68},     {11, 145, 0, 145, 0},
      {12, 103, 0, 87, 0},    {13, 186, 0, 202, 0},  {14, 0, 53, 0, 43},     {15, 0, 82, 0, 92},
      {16, 0, 0, 0, 0},       {-1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // For code 2 the left edge is 199 - 10 - 3 = 186 inside and 199 + 3 = 202 outside.
    const CRect in = Placed(10, 4, other, c.code, 3), out = Placed(10, 4, other, c.code, -3);
    EXPECT_EQ(in, CRect(c.insideX, c.insideY, static_cast<int16_t>(c.insideX + 9), static_cast<int16_t>(c.insideY + 3)))
        << "code " << c.code << " inside";
    EXPECT_EQ(out, CRect(c.outsideX, c.outsideY, static_cast<int16_t>(c.outsideX + 9), static_cast<int16_t>(c.outsideY + 3)))
        << "code " << c.code << " outside";
  }
}

TEST(RectPlacement, MovesKeepTheSizeAndSizesKeepTheCorner) {
  CRect r;
  r.SetPosSize(5, 6, 10, 20);
  EXPECT_EQ(r, CRect(5, 6, 14, 25));
  r.MoveTo(-3, 40);
  EXPECT_EQ(r, CRect(-3, 40, 6, 59));
  r.MoveLeftTo(0);
  r.MoveTopTo(1);
  EXPECT_EQ(r, CRect(0, 1, 9, 20));
  // The right edge becomes 0 + 3 - 1 = 2, and the bottom 1 + 2 - 1 = 2.
  r.SetWidth(3);
  r.SetHeight(2);
  EXPECT_EQ(r, CRect(0, 1, 2, 2));
}

}  // namespace
