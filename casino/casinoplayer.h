// A seat's player in Pellor Casino. For now it keeps the shared player's
// record and profile; the bankroll, card levels and loans come with the
// casino's players.
#pragma once

#include "shell/player.h"

class CasinoPlayer : public Player {};
