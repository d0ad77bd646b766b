// Where the biography dialog sets each gambler's two paragraphs: every
// story is its own length, so each has its own place and size beside the
// figure. Paragraphs are 188 wide at x 131 unless a row says otherwise.
#include "casino/casinoshell.h"

namespace {

constexpr int X = 131;
constexpr int WIDTH = 188;
constexpr int WIDE = 192;
constexpr int FIRST_Y = 43;

struct Row {
  int32_t character;
  BiographyLayout layout;
};

// Every first paragraph starts at (131, 43); a row chooses only its height and, where needed, its
// width.
constexpr BiographyParagraph First(int height, int width = WIDTH) { return {X, FIRST_Y, width, height}; }
constexpr BiographyParagraph Second(int y, int height, int x = X, int width = WIDTH) { return {x, y, width, height}; }
// All zeros, for a character whose layout sets no second paragraph.
constexpr BiographyParagraph NONE{};

// A second paragraph's y is absolute and does not follow from the first one's height. In row 0 the
// first box runs from 43 to 143, yet the second starts at 118, so changing a height moves nothing
// else. Row 19 puts its second box at (132, 140), 188 wide and 60 high.
constexpr Row kRows[] = {
    {0, {First(100), Second(118, 90)}},
    {1, {First(100), Second(107, 90)}},
    {2, {First(100), Second(118, 60)}},
    {3, {First(85), Second(140, 60)}},
    {4, {First(100), Second(140, 80)}},
    {5, {First(100), Second(116, 90)}},
    {6, {First(100), Second(146, 60)}},
    {7, {First(100), Second(134, 60)}},
    {8, {First(100), Second(134, 60)}},
    {9, {First(100), Second(146, 60)}},
    {10, {First(100), Second(146, 60)}},
    {11, {First(100), Second(146, 45)}},
    {12, {First(85), Second(126, 60)}},
    {13, {First(100), Second(132, 90)}},
    {14, {First(100), Second(148, 60)}},
    {15, {First(100), Second(148, 60)}},
    {16, {First(100), Second(148, 60)}},
    {17, {First(100), Second(116, 90)}},
    {18, {First(100), Second(148, 60)}},
    {19, {First(150, WIDE), Second(140, 60, 132)}},
    {20, {First(100), Second(148, 60)}},
    {21, {First(150, WIDE), NONE}},
    {22, {First(150, WIDE), Second(170, 60, 132)}},
    {23, {First(120, WIDE), Second(147, 60, X, 200)}},
    {24, {First(100), NONE}},
    {25, {First(150, WIDE), Second(140, 76, 132)}},
    {26, {First(100), Second(144, 80)}},
    {27, {First(150, WIDE), Second(158, 60, 132)}},
    {28, {First(150, WIDE), Second(170, 60, 132)}},
};

}  // namespace

bool CasinoShell::GetBiographyLayout(int32_t character, BiographyLayout& layout) {
  // Rows are matched by their character field, not by position, so their order is free; with a
  // duplicate the earlier row wins.
  for (const Row& row : kRows)
    if (row.character == character) {
      layout = row.layout;
      return true;
    }
  // For an unknown character the caller's layout is left unchanged.
  return false;
}
