// Where the corner index lies on the card faces of every face set, so that a
// card covered by the next one of a fan still shows its rank and its suit.
//
// A face stands 75 x 113 pixels. Its top-left corner holds the rank with one
// suit sign under it and one beside it; the bottom-right corner holds the
// same turned half round. A fan running right leaves a strip along the left
// edge in sight, and a fan running down one along the top: the rank with the
// suit under it fits the first, the rank with the suit beside it the second,
// and no pip, court frame or figure reaches into either. The faces are drawn
// to these boxes (tools/cardfaces) and the tables' fans are checked against
// them (tests/card/fanstrips).
#pragma once

namespace cardface {

inline constexpr int CARD_WIDTH = 75;
inline constexpr int CARD_HEIGHT = 113;

// A box of an upright face's pixels: left and top inclusive, right and
// bottom exclusive.
struct Box {
  int left, top, right, bottom;
};

inline constexpr Box RANK = {1, 1, 10, 14};
inline constexpr Box SUIT_UNDER = {1, 14, 10, 24};
inline constexpr Box SUIT_BESIDE = {10, 1, 17, 14};

// What a covered card must keep in sight to be read: the rank with the suit
// under it (the narrowest strip of a fan to the right) or the rank with the
// suit beside it (the lowest strip of a fan downwards).
inline constexpr Box COLUMN = {0, 0, RANK.right, SUIT_UNDER.bottom};
inline constexpr Box ROW = {0, 0, SUIT_BESIDE.right, RANK.bottom};
inline constexpr int FAN_STRIP_WIDTH = COLUMN.right;
inline constexpr int FAN_STRIP_HEIGHT = ROW.bottom;

// The box turned half round with the face: the bottom-right corner's index.
constexpr Box HalfTurned(const Box& b) {
  return {CARD_WIDTH - b.right, CARD_HEIGHT - b.bottom, CARD_WIDTH - b.left, CARD_HEIGHT - b.top};
}

}  // namespace cardface
