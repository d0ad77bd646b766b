// Memory Match's pictures (kind "memory"): part=faces, the twenty pictures of
// one face set (cels 0 to 17 the pairs, 18 and 19 the two wild designs; set=0
// to 3 from easy, where every picture has its own shape and colour, to brain
// strain, where pictures differ only in how many shapes they show);
// part=back, a card back and the narrow cel shown while a card turns over;
// part=curtain, the blackout curtain from closed to drawn back, one cel a
// step; part=peek, the screen before a peek.
#pragma once

#include "tools/imagegen/art.h"

namespace imagegen {

Loops DrawMemory(const Recipe& recipe);

}  // namespace imagegen
