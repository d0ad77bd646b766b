// Gin Rummy's line of the game table (Card/cardgamelist.h), on the room side.
#include "Card/cardgames.h"
#include "Card/cardshell.h"
#include "Card/gin/room/ginroominterface.h"
#include "Card/gin/room/ginshellhooks.h"

static_assert(static_cast<int>(CardGameNumber::gin) == GIN_GAME_NUMBER, "the table's number is the game's");

void ginRegister(CardShell& shell) { shell.RegisterGame(GIN_GAME_NUMBER, new GinRoomInterface); }
