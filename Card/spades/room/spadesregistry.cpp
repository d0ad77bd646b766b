// Spades' line of the game table (Card/cardgamelist.h), on the room side.
#include "Card/cardgames.h"
#include "Card/cardshell.h"
#include "Card/spades/room/spadesroominterface.h"
#include "Card/spades/spadessettings.h"

static_assert(static_cast<int>(CardGameNumber::spades) == SPADES_GAME_INDEX, "the table's number is the game's");

void spadesRegister(CardShell& shell) { shell.RegisterGame(SPADES_GAME_INDEX, new SpadesRoomInterface); }
