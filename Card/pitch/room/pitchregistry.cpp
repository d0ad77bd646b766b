// Pitch's line of the game table (Card/cardgamelist.h), on the room side.
#include "Card/cardgames.h"
#include "Card/cardshell.h"
#include "Card/pitch/pitchsettings.h"
#include "Card/pitch/room/pitchroominterface.h"

static_assert(static_cast<int>(CardGameNumber::pitch) == PITCH_GAME_INDEX, "the table's number is the game's");

void pitchRegister(CardShell& shell) { shell.RegisterGame(PITCH_GAME_INDEX, new PitchRoomInterface); }
