// The pegging board's holes and the drawing order of a seat's scoring pegs.
#include <gtest/gtest.h>

#include "Card/cribbage/room/cribbageboardgeometry.h"

namespace {

constexpr int A = CRIBBAGE_TRACK_A;
constexpr int B = CRIBBAGE_TRACK_B;

TEST(CribbageBoardGeometry, TheRowsRunInGroupsOfFive) {
  const int expected[] = {444, 434, 424, 414, 404, 388, 378};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(CribbageHoleRowY(k), expected[k]) << k;
  EXPECT_EQ(CribbageHoleRowY(34), 68);
  EXPECT_EQ(CribbageHoleRowY(35), 52);
}

TEST(CribbageBoardGeometry, HolesOfBothTracks) {
  struct Case {
    int track, hole, x, y;
  } cases[] = {
      {A, 0, 5, 444},    {A, 35, 5, 52},    {A, 36, 9, 32},     {A, 43, 117, 32},  {A, 44, 121, 52},
      {A, 79, 121, 444}, {A, 80, 121, 460}, {A, 84, 55, 460},   {A, 85, 55, 444},  {A, 119, 55, 68},
      {A, 120, 63, 31},  {B, 0, 21, 444},   {B, 36, 24, 38},    {B, 43, 102, 38},  {B, 44, 105, 52},
      {B, 82, 88, 477},  {B, 85, 71, 444},  {B, 120, 63, 31},
  };
  for (const Case& c : cases) {
    const kivPoint at = CribbageHolePosition(c.track, c.hole);
    EXPECT_EQ(at.x, c.x) << c.track << " " << c.hole;
    EXPECT_EQ(at.y, c.y) << c.track << " " << c.hole;
  }
}

TEST(CribbageBoardGeometry, StartPlacesAndGamesWonHoles) {
  EXPECT_EQ(CribbageStartPosition(A, 0).y, 469);
  EXPECT_EQ(CribbageStartPosition(A, 2).y, 493);
  EXPECT_EQ(CribbageStartPosition(B, 1).x, 21);
  EXPECT_EQ(CribbageStartPosition(B, 1).y, 481);
  for (int w = 1; w <= 7; ++w) {
    EXPECT_EQ(CribbageGamesWonPosition(A, w).x, 6 + 19 * (w - 1));
    EXPECT_EQ(CribbageGamesWonPosition(A, w).y, 518);
    EXPECT_EQ(CribbageGamesWonPosition(B, w).y, 534);
  }
}

TEST(CribbageBoardGeometry, OrderPegsByItsEightRules) {
  struct Case {
    int track, cur, other, moved, otherPriority;
  } cases[] = {
      {B, 36, 35, 5, 6},   // the top corner of the inner track
      {B, 81, 80, 4, 3},   // its bottom corner
      {A, 10, 50, 6, -1},  // moved up a straight side, other not
      {B, 45, 40, 6, 5},   // both up, moved in the down stretch
      {A, 20, 5, 5, 6},    // both up, moved outside it
      {A, 50, 10, 3, -1},  // moved down, other up
      {B, 82, 90, 4, 3},   // neither up, moved in the down stretch
      {B, 100, 90, 3, 4},  // neither up, moved outside it
  };
  for (const Case& c : cases) {
    const CribbagePegOrder order = CribbageOrderPegs(c.track, c.cur, c.other);
    EXPECT_EQ(order.moved, c.moved) << c.track << " " << c.cur << " " << c.other;
    EXPECT_EQ(order.other, c.otherPriority) << c.track << " " << c.cur << " " << c.other;
  }
  // A peg still at its start counts as hole -1, up on track A only.
  EXPECT_EQ(CribbageOrderPegs(A, 50, -1).moved, 3);
  EXPECT_EQ(CribbageOrderPegs(B, 50, -1).moved, 6);
}

}  // namespace
