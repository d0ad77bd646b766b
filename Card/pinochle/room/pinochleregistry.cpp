// Pinochle's line of the game table (Card/cardgamelist.h), on the room side.
#include "Card/cardgames.h"
#include "Card/cardshell.h"
#include "Card/pinochle/pinochlesettings.h"
#include "Card/pinochle/room/pinochleroominterface.h"

static_assert(static_cast<int>(CardGameNumber::pinochle) == PINOCHLE_GAME_INDEX, "the table's number is the game's");

void pinochleRegister(CardShell& shell) { shell.RegisterGame(PINOCHLE_GAME_INDEX, new PinochleRoomInterface); }
