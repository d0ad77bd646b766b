// pellor-cardsim --game N --seed S --games K (see cardsim.h). Each game
// family adds its entry to the table below.
#include <cstdio>

#include "tools/cardsim/cardsim.h"

int main(int argc, char** argv) {
  const std::vector<CardSimEntry> games = {};
  return RunCardSim(std::vector<std::string>(argv + 1, argv + argc), games, stdout);
}
