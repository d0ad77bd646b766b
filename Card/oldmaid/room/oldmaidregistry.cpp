// Old Maid's line of the game table (Card/cardgamelist.h), on the room side.
#include "Card/cardgames.h"
#include "Card/cardshell.h"
#include "Card/oldmaid/oldmaidsettings.h"
#include "Card/oldmaid/room/oldmaidroominterface.h"

static_assert(static_cast<int>(CardGameNumber::oldmaid) == OLDMAID_GAME_INDEX, "the table's number is the game's");

void oldmaidRegister(CardShell& shell) { shell.RegisterGame(OLDMAID_GAME_INDEX, new OldMaidRoomInterface); }
