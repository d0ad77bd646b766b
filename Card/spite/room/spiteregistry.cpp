// Spite and Malice's line of the game table (Card/cardgamelist.h), on the
// room side.
#include "Card/cardgames.h"
#include "Card/cardshell.h"
#include "Card/spite/room/spiteroominterface.h"
#include "Card/spite/spitesettings.h"

static_assert(static_cast<int>(CardGameNumber::spite) == SPITE_GAME_NUMBER, "the table's number is the game's");

void spiteRegister(CardShell& shell) { shell.RegisterGame(SPITE_GAME_NUMBER, new SpiteRoomInterface); }
