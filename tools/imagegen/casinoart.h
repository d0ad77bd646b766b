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
// The betting controls: a round chip button seen from above with its value
// ("chipbutton", four cels: normal, pressed, disabled, highlighted), the
// eraser ("eraserbutton", the same four) and the small chips stacked beside
// a seat's figure ("stackchips", 33 cels: $1, three looks each of $5 to
// $25,000, then $50,000 to $500,000 and $1,000,000 up).
Loops DrawChipButton(const Recipe& recipe);
Loops DrawEraserButton(const Recipe& recipe);
Loops DrawStackChips(const Recipe& recipe);
// The players' credit cards, one cel per card level ("creditcards").
Loops DrawCreditCards(const Recipe& recipe);

}  // namespace imagegen
