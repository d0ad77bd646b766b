// Rummy's line of the game table (Card/cardgamelist.h), on the room side.
#include "Card/cardgames.h"
#include "Card/cardshell.h"
#include "Card/rummy/room/rummyroominterface.h"
#include "Card/rummy/rummysettings.h"

static_assert(static_cast<int>(CardGameNumber::rummy) == RUMMY_GAME_NUMBER, "the table's number is the game's");

void rummyRegister(CardShell& shell) { shell.RegisterGame(RUMMY_GAME_NUMBER, new RummyRoomInterface); }
