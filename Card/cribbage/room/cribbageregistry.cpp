// Cribbage's line of the game table (Card/cardgamelist.h), on the room side.
#include "Card/cardgames.h"
#include "Card/cardshell.h"
#include "Card/cribbage/room/cribbageroominterface.h"

static_assert(static_cast<int>(CardGameNumber::cribbage) == CRIBBAGE_GAME_NUMBER, "the table's number is the game's");

void cribbageRegister(CardShell& shell) { shell.RegisterGame(CRIBBAGE_GAME_NUMBER, new CribbageRoomInterface); }
