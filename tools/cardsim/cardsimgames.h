// The program's games as the simulator plays them: each line of the game
// table (Card/cardgamelist.h) whose simGames is not 0 names its family's
// adapter, <family>CardSim() in tools/cardsim/<family>cardsim.cpp, which
// drives the game's own headless table (the one its tool plays with) and
// reports the cards and the record of the game.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "tools/cardsim/cardsim.h"

#define PELLOR_CARD_GAME(family, number, simGames, simSeconds) std::unique_ptr<CardSimGame> family##CardSim();
#include "Card/cardgamelist.h"
#undef PELLOR_CARD_GAME

// Pellor Casino's blackjack (tools/cardsim/blackjackcardsim.cpp), which the
// simulator plays as game 0 beside the table's games.
std::unique_ptr<CardSimGame> blackjackCardSim();

// A table line's entry among the simulator's games, added to the
// std::vector<CardSimEntry> `games`; a line whose simGames is 0 adds none
// (and its family needs no adapter).
#define PELLOR_CARDSIM_ADD(family, number, simGames, simSeconds) \
  if constexpr ((simGames) > 0) games.push_back({number, family##CardSim});

// Every card of a deck of the type (DECK_STANDARD, DECK_ACES_LOW ...).
std::vector<int> CardSimDeck(int deckType);
// Adds the cards of the slots, the empty ones left out.
void CardSimAddCards(std::vector<int>& cards, const int16_t* from, int count);

// The simulator's games: the table's.
std::vector<CardSimEntry> CardSimGames();
