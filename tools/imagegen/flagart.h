// A national flag on a little pole, or hanging from a rod, for the decor
// items around a portrait (decoritem shape=flag).
#pragma once

#include "tools/imagegen/canvas.h"
#include "tools/imagegen/recipe.h"

namespace imagegen {

// The cloth's bands come from stripes= (colours, top to bottom, or left to
// right with dir=v; a colour twice makes a band twice as wide) and one
// mark= over them (disc, star, cornerstar, nordic, diamond, union, taeguk,
// checker, shield, sword, ypall, crescent, crescentdisc, suncanton,
// starcanton) in markcolour=, placed at markx=, marky= (fractions of the
// cloth) where the mark has no fixed place. hanging=1 hangs the cloth from
// a rod along its top instead of a pole at its side.
void DrawFlag(Canvas& c, double w, double h, const Recipe& r);

}  // namespace imagegen
