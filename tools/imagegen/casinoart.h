// Pellor Casino's table pictures: the betting chips ("chips": seventeen
// denominations from $1 up, three looks each, seen from the players' side so
// that they stack four pixels apart).
#pragma once

#include "tools/imagegen/art.h"

namespace imagegen {

Loops DrawCasinoChips(const Recipe& recipe);
// The blackjack table (640 x 480) and its bet circles' shapes (4 cels).
Loops DrawBlackjackTable(const Recipe& recipe);
Loops DrawBlackjackBetAreas(const Recipe& recipe);
// The shoe's cut card, a plastic card placed by the recipe's x and y.
Loops DrawCutCard(const Recipe& recipe);

}  // namespace imagegen
