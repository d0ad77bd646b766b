// The older card model's numbers, which need no window: its suit numbers
// (spades first) and their conversion to the card codes' suits, the one-byte
// packed card of saved positions, and the rectangle test the games use when
// a card is dropped.
#pragma once

#include <cstdint>

// Suits of the older model.
constexpr int OLD_SPADES = 0;
constexpr int OLD_CLUBS = 1;
constexpr int OLD_DIAMONDS = 2;
constexpr int OLD_HEARTS = 3;

// Rank (1 to 14) in the low four bits, old suit in the high four.
typedef uint8_t PackedCardCode;

constexpr PackedCardCode PackCard(int rank, int oldSuit) {
  return static_cast<PackedCardCode>((rank & 15) | (oldSuit & 15) << 4);
}
constexpr int GetPackedRank(PackedCardCode code) { return code & 15; }
constexpr int GetPackedSuit(PackedCardCode code) { return (code >> 4) & 15; }

// 0 spades, 1 clubs, 2 diamonds, 3 hearts to the card codes' suits; another
// value asserts and answers SPADES.
int OldSuitToSuit(int oldSuit);
// The reverse; a suit that is no card's asserts and answers 4 (no old suit).
int SuitToOldSuit(int suit);

// Whether two rectangles share a point, their edges included.
bool RectanglesOverlap(int left1, int top1, int right1, int bottom1, int left2, int top2, int right2, int bottom2);
