// Where the pegging board's holes lie and in which order a seat's two
// scoring pegs are drawn: plain numbers, relative to the board's top-left
// corner, for both tracks of 121 holes (120 scoring holes and the game hole
// they share), the pegs' start places and the holes of games won in a match.
#pragma once

#include "kivlib/platform/geometry.h"

// Track A is the outer track (the seat's track choice 1), track B the inner.
constexpr int CRIBBAGE_TRACK_A = 1;
constexpr int CRIBBAGE_TRACK_B = 0;
constexpr int CRIBBAGE_GAME_HOLE = 120;

// The y of the k-th hole up a straight side (k 0 to 35): groups of five, 10
// apart, 16 between groups.
int CribbageHoleRowY(int k);
// Hole 0 to 120 of a track; another hole is taken as the nearest one.
kivPoint CribbageHolePosition(int track, int hole);
// Where a peg stands before it has scored: scoring peg 0 or 1, or the game
// peg (2).
kivPoint CribbageStartPosition(int track, int peg);
// The hole of the w-th game won in a match (w 1 to 7).
kivPoint CribbageGamesWonPosition(int track, int gamesWon);

// The drawing priorities of a seat's two scoring pegs after one moved: the
// moved peg's and the other's (-1: unchanged). A peg at its start counts as
// hole -1.
struct CribbagePegOrder {
  int moved;
  int other;
};
CribbagePegOrder CribbageOrderPegs(int track, int movedHole, int otherHole);
