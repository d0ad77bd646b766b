// pellor-cardsim --game N --seed S --games K (see cardsim.h): N is the
// game's number in the game table (Card/cardgamelist.h), its registry row.
#include <cstdio>

#include "tools/cardsim/cardsimgames.h"

int main(int argc, char** argv) {
  return RunCardSim(std::vector<std::string>(argv + 1, argv + argc), CardSimGames(), stdout);
}
