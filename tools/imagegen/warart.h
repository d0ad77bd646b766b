// War's battlefield pictures: the battle units seen from behind their own
// side ("warunit": intact, a resting cel and four firing cels for each of
// five aims, or one burnt-out cel with destroyed=1), the unit's shadow
// ("unitshadow"), the twelve cels of an explosion ("warexplosion": a war's
// destroying blast, a flash or a puff of dirt for a near miss) and the
// helicopter with its turning rotor ("helicopter").
#pragma once

#include "tools/imagegen/art.h"

namespace imagegen {

Loops DrawWarUnit(const Recipe& recipe);
Loops DrawUnitShadow(const Recipe& recipe);
Loops DrawWarExplosion(const Recipe& recipe);
Loops DrawHelicopter(const Recipe& recipe);

}  // namespace imagegen
