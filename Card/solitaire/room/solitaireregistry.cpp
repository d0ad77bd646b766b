// Solitaire's line of the game table (Card/cardgamelist.h), on the room side:
// its descriptor, and the chooser room beside its tables.
#include "Card/cardgames.h"
#include "Card/cardshell.h"
#include "Card/solitaire/room/room0sol.h"
#include "Card/solitaire/room/solroominterface.h"
#include "Card/solitaire/solsettings.h"

static_assert(static_cast<int>(CardGameNumber::solitaire) == sol::SOL_GAME_NUMBER, "the table's number is the game's");

void solitaireRegister(CardShell& shell) {
  shell.RegisterGame(sol::SOL_GAME_NUMBER, new sol::SolitaireRoomInterface);
  shell.RegisterRoom(sol::SOL_CHOOSER_ROOM, [] { return static_cast<kivRoom*>(new sol::Room0Sol); });
}
