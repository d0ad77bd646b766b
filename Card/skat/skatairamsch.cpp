// The computer seat's card in Ramsch.
#include "Card/skat/skatai.h"
#include "Card/skat/skataisteps.h"

CardCode SkatAI::GetPlayerLeadInRamschGame() { return FirstLegal(); }
CardCode SkatAI::GetPlayerPlaysMiddleInRamschGame() { return FirstLegal(); }
CardCode SkatAI::GetPlayerPlaysEndInRamschGame() { return FirstLegal(); }
