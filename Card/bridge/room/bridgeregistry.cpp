// Bridge's line of the game table (Card/cardgamelist.h), on the room side.
#include "Card/bridge/room/bridgeroominterface.h"
#include "Card/bridge/room/bridgeshellhooks.h"
#include "Card/cardgames.h"
#include "Card/cardshell.h"

static_assert(static_cast<int>(CardGameNumber::bridge) == BRIDGE_GAME_NUMBER, "the table's number is the game's");

void bridgeRegister(CardShell& shell) { shell.RegisterGame(BRIDGE_GAME_NUMBER, new BridgeRoomInterface); }
