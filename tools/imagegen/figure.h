// The seated opponents: a figure from the chest up, in cels that open the
// mouth and blink, for the table's seats.
#pragma once

#include "tools/imagegen/art.h"

namespace imagegen {

// Keys: size=WxH (100x84), cels=N (at least 2; the last cel is left clear,
// the layer the head rests in while the body shows the frames), skin=,
// hair=, shirt= colours, style= hair style (0 short, 1 long, 2 bald, 3 bun),
// glasses=1, beard=1, facing=1 or -1 (looking right or left).
Loops DrawFigure(const Recipe& recipe);

}  // namespace imagegen
