// Crazy Eights's line of the game table (Card/cardgamelist.h), on the room side.
#include "Card/cardgames.h"
#include "Card/cardshell.h"
#include "Card/crazy/room/crazyroominterface.h"

static_assert(static_cast<int>(CardGameNumber::crazy) == CRAZY_GAME_NUMBER, "the table's number is the game's");

void crazyRegister(CardShell& shell) { shell.RegisterGame(CRAZY_GAME_NUMBER, new CrazyEightsRoomInterface); }
