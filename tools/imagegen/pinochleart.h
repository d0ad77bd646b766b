// Pinochle's meld tiles ("pinochlemeld"): one picture of sixteen cels laid
// over each other at a tile's place: the kind's plate (cels 8 to 12: run,
// marriage, around, pinochle, dix), the suit or rank on its left (0 to 3
// clubs, diamonds, hearts, spades; 4 to 7 A, K, Q, J) and the count mark
// on its right (13 to 15: x2, x3, x4). Cels other than the plates are clear
// around their mark.
#pragma once

#include "tools/imagegen/art.h"

namespace imagegen {

Loops DrawPinochleMeldTiles(const Recipe& recipe);

}  // namespace imagegen
