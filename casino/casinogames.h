// The casino's games, each registered by its family's room library
// (casino/<family>/room/): only the program links them.
#pragma once

class CasinoShell;

// Blackjack's descriptor at room 0.
void blackjackRegister(CasinoShell& shell);

inline void RegisterCasinoGames(CasinoShell& shell) { blackjackRegister(shell); }
