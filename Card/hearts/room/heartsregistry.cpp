// Hearts's line of the game table (Card/cardgamelist.h), on the room side.
#include "Card/cardgames.h"
#include "Card/cardshell.h"
#include "Card/hearts/room/heartsroominterface.h"
#include "Card/hearts/room/heartsshellhooks.h"

static_assert(static_cast<int>(CardGameNumber::hearts) == HEARTS_GAME_NUMBER, "the table's number is the game's");

void heartsRegister(CardShell& shell) { shell.RegisterGame(HEARTS_GAME_NUMBER, new HeartsRoomInterface); }
