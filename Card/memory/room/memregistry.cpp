// Memory Match's line of the game table (Card/cardgamelist.h), on the room side.
#include "Card/cardgames.h"
#include "Card/cardshell.h"
#include "Card/memory/memorysettings.h"
#include "Card/memory/room/memroominterface.h"

static_assert(static_cast<int>(CardGameNumber::memory) == MEMORY_GAME_INDEX, "the table's number is the game's");

void memoryRegister(CardShell& shell) { shell.RegisterGame(MEMORY_GAME_INDEX, new MemoryMatchRoomInterface); }
