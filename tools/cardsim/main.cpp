// pellor-cardsim --game N --seed S --games K (see cardsim.h): N is the
// game's number in the game table (Card/cardgamelist.h), its registry row;
// game 0 is Pellor Casino's blackjack, its game room 0 (the casino's games
// are not in the card games' table).
#include <cstdio>

#include "tools/cardsim/cardsimgames.h"

int main(int argc, char** argv) {
  std::vector<CardSimEntry> games = CardSimGames();
  games.push_back({0, blackjackCardSim});
  return RunCardSim(std::vector<std::string>(argv + 1, argv + argc), games, stdout);
}
