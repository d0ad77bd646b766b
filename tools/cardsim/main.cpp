// pellor-cardsim --game N --seed S --games K (see cardsim.h): Cribbage is
// game 4, Gin Rummy game 6 and Hearts game 8, the numbers of the registry.
#include <cstdio>

#include "tools/cardsim/cardsimgames.h"

int main(int argc, char** argv) {
  return RunCardSim(std::vector<std::string>(argv + 1, argv + argc), CardSimGames(), stdout);
}
