// The Gin rules' questions answered by the program: the signed-in user's Gin
// options and statistics, the seats, the tutorial and the rewards flag, all
// from the shared shell answers.
#pragma once

#include "Card/cardshellhooks.h"
#include "Card/gin/ginhooks.h"

// Gin Rummy is game 6 of the card-games registry.
constexpr int GIN_GAME_NUMBER = 6;

class ShellGinHooks : public CardShellHooks<GinHooks> {
 public:
  ShellGinHooks() : CardShellHooks(GIN_GAME_NUMBER) {}
};
