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
// The casino's credit cards, one cel per card level 0 to 6 ("creditcard":
// "cardy" leaves room above the card, "margin" round it).
Loops DrawCreditCard(const Recipe& recipe);
// A blackjack strategy chart ("strategychart"): a title, the dealer's up
// cards 2 to ace across the top and one labelled row per hand class, each
// cell 14 x 18 from (39, 60), coloured and lettered by the play ("cells":
// one string per row of H hit, S stand, D double, P split, R surrender).
// "strategyhighlight" is the frame drawn over one cell.
Loops DrawStrategyChart(const Recipe& recipe);
Loops DrawStrategyHighlight(const Recipe& recipe);
// The players' credit cards, one cel per card level ("creditcards").
Loops DrawCreditCards(const Recipe& recipe);

}  // namespace imagegen
