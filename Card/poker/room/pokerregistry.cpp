// Poker's line of the game table (Card/cardgamelist.h), on the room side.
#include "Card/cardgames.h"
#include "Card/cardshell.h"
#include "Card/poker/room/pkrroominterface.h"

static_assert(static_cast<int>(CardGameNumber::poker) == POKER_GAME_NUMBER, "the table's number is the game's");

void pokerRegister(CardShell& shell) { shell.RegisterGame(POKER_GAME_NUMBER, new PokerRoomInterface); }
