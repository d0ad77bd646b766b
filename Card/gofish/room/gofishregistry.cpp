// Go Fish's line of the game table (Card/cardgamelist.h), on the room side.
#include "Card/cardgames.h"
#include "Card/cardshell.h"
#include "Card/gofish/gofishsettings.h"
#include "Card/gofish/room/gofishroominterface.h"

static_assert(static_cast<int>(CardGameNumber::gofish) == GOFISH_GAME_INDEX, "the table's number is the game's");

void gofishRegister(CardShell& shell) { shell.RegisterGame(GOFISH_GAME_INDEX, new GoFishRoomInterface); }
