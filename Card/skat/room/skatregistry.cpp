// Skat's line of the game table (Card/cardgamelist.h), on the room side.
#include "Card/cardgames.h"
#include "Card/cardshell.h"
#include "Card/skat/room/skatroominterface.h"
#include "Card/skat/skatsettings.h"

static_assert(static_cast<int>(CardGameNumber::skat) == SKAT_GAME_INDEX, "the table's number is the game's");

void skatRegister(CardShell& shell) { shell.RegisterGame(SKAT_GAME_INDEX, new SkatRoomInterface); }
