// The win celebrations' pictures (kind "celebration"): fireworks, confetti,
// banners, a trophy, curtains, a strolling card, balloons, streamers, a
// blooming flower of light, a house of cards and the like. Each recipe names
// its part=, its cel size (size=), its number of cels (cels=), the cels'
// offsets (x=, y=), colours (colours=) and a seed, so that a cel sequence
// plays as the win animation steps through it.
#pragma once

#include "tools/imagegen/art.h"

namespace imagegen {

Loops DrawCelebration(const Recipe& recipe);

}  // namespace imagegen
