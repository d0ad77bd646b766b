// War's line of the game table (Card/cardgamelist.h), on the room side.
#include "Card/cardgames.h"
#include "Card/cardshell.h"
#include "Card/war/room/warroominterface.h"
#include "Card/war/warsettings.h"

static_assert(static_cast<int>(CardGameNumber::war) == WAR_GAME_INDEX, "the table's number is the game's");

void warRegister(CardShell& shell) { shell.RegisterGame(WAR_GAME_INDEX, new WarRoomInterface); }
