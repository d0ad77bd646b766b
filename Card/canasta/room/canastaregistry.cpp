// Canasta's line of the game table (Card/cardgamelist.h), on the room side.
#include "Card/canasta/room/canastaroom.h"
#include "Card/canasta/room/canastaroominterface.h"
#include "Card/cardgames.h"
#include "Card/cardshell.h"

static_assert(static_cast<int>(CardGameNumber::canasta) == CANASTA_GAME_NUMBER, "the table's number is the game's");

void canastaRegister(CardShell& shell) { shell.RegisterGame(CANASTA_GAME_NUMBER, new CanastaRoomInterface); }
