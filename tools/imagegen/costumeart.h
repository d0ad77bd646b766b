// The catalogue's pictures of the face creator's costumes (decoritem
// shape=costume): each costume worn by a display bust on its stand, under a
// soft spotlight. The bust is designed 120 units high and centred across
// whatever width the picture has.
#pragma once

#include "tools/imagegen/canvas.h"
#include "tools/imagegen/recipe.h"

namespace imagegen {

// costume= names the costume (crooner, cat, dog, bunnykitty, vampire,
// monster, bride, nightqueen, superhero, conehead, alien, fisheye, cyborg,
// devil, shedevil, angel, viking, drinkhat, arrow, newspaper, partydog,
// partypig, partyparrot, clown, spud, spuddeluxe, mrsspud, mrsspuddeluxe,
// bandages, elf, santa, punk, surfer, piercedguy, piercedgal); colour= the
// spotlight's tint. An unknown costume ends the run with a message.
void DrawCostume(Canvas& c, double w, double h, const Recipe& r);

}  // namespace imagegen
