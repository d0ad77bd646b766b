// Euchre's line of the game table (Card/cardgamelist.h), on the room side.
#include "Card/cardgames.h"
#include "Card/cardshell.h"
#include "Card/euchre/room/echrroom.h"
#include "Card/euchre/room/echrroominterface.h"

static_assert(static_cast<int>(CardGameNumber::euchre) == EUCHRE_GAME_NUMBER, "the table's number is the game's");

void euchreRegister(CardShell& shell) { shell.RegisterGame(EUCHRE_GAME_NUMBER, new EuchreRoomInterface); }
