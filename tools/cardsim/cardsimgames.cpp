/*
 * Turns the game table into the simulator's list and gathers cards for its adapters.
 */
#include "tools/cardsim/cardsimgames.h"

#include "Card/card.h"

std::vector<int> CardSimDeck(int deckType) {
  LogicalDeck deck;
  deck.Build(deckType);
  std::vector<int> cards;
  for (int i = 0; i < deck.GetCount(); ++i) cards.push_back(deck.GetCard(i));
  return cards;
}

void CardSimAddCards(std::vector<int>& cards, const CardCode* from, int count) {
  // An empty slot doesn't end the scan, so hands may have gaps.
  for (int i = 0; i < count; ++i)
    if (from[i] != EMPTY_CARD) cards.push_back(from[i]);
}

std::vector<CardSimEntry> CardSimGames() {
  std::vector<CardSimEntry> games;
// The macro pushes into `games` by that name.
#define PELLOR_CARD_GAME PELLOR_CARDSIM_ADD
#include "Card/cardgamelist.h"
#undef PELLOR_CARD_GAME
  return games;
}
