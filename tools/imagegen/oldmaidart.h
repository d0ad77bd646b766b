// Old Maid's own pictures: the ten animal cards and the troll card in a
// card's four orientations (kinds "oldmaidcards" and "trollcard"), the frame
// that lights a card ("cardframe"), the puff of smoke over a vanishing pair
// ("puff"), the tutorial switch ("tutorswitch") and the loser's change into
// the troll ("trollchange": six cels of smoke, then three of the troll).
#pragma once

#include "tools/imagegen/art.h"

namespace imagegen {

Loops DrawOldMaidCards(const Recipe& recipe);
Loops DrawTrollCard(const Recipe& recipe);
Loops DrawCardFrame(const Recipe& recipe);
Loops DrawPuff(const Recipe& recipe);
Loops DrawTutorSwitch(const Recipe& recipe);
Loops DrawTrollChange(const Recipe& recipe);

}  // namespace imagegen
