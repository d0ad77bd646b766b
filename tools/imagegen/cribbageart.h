// The cribbage board's pictures: the boards (kind "cribbageboard"), whose
// holes are drilled exactly where the game puts its pegs, the decoration laid
// over them (kind "cribbageoverlay") and the pegs (kind "peg"), whose cels run
// from the peg standing in its hole to the peg lifted out of it. All are
// placed by their cels' offsets: a board's (0, 0) is the board's origin, a
// peg's (0, 0) the centre of its hole.
#pragma once

#include "tools/imagegen/art.h"

namespace imagegen {

Loops DrawCribbageBoard(const Recipe& recipe);
Loops DrawCribbageOverlay(const Recipe& recipe);
Loops DrawPeg(const Recipe& recipe);

}  // namespace imagegen
