/*
 * Defines the global poker table pointer, which starts out null.
 */
#include "Card/poker/room/pkrgame.h"

PokerGame* pokerGame = nullptr;
