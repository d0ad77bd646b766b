// Crook's line of the game table (Card/cardgamelist.h), on the room side.
#include "Card/cardgames.h"
#include "Card/cardshell.h"
#include "Card/crook/crooksettings.h"
#include "Card/crook/room/crookroominterface.h"

static_assert(static_cast<int>(CardGameNumber::crook) == CROOK_GAME_INDEX, "the table's number is the game's");

void crookRegister(CardShell& shell) { shell.RegisterGame(CROOK_GAME_INDEX, new CrookRoomInterface); }
