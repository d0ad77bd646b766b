// The decor items that stand, hang or lie beside a portrait and are not
// lamps, food, flags or posters (decoritem shapes): little figures that
// dance, dip or grow, model landmarks on their plinths, masks and trophies
// for the wall, sports gear, and the things of a den (a phone, a lunch box,
// a saxophone, speakers, a floor lamp, a hungry plant, the cuckoo clock).
#pragma once

#include <string>

#include "tools/imagegen/canvas.h"
#include "tools/imagegen/recipe.h"

namespace imagegen {

// Draws cel `cel` of `count` of an ornament shape into a w x h canvas; false
// when the shape is none of these.
bool DrawOrnamentShape(Canvas& c, double w, double h, const std::string& shape, const Recipe& r, int cel, int count);

}  // namespace imagegen
