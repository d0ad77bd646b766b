// The program's games as the simulator plays them: each adapter drives the
// game's own headless table (the one its tool plays with) and reports the
// cards and the record of the game.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "tools/cardsim/cardsim.h"

// The room numbers of the game registry.
constexpr int CARDSIM_BRIDGE = 1;
constexpr int CARDSIM_CANASTA = 2;
constexpr int CARDSIM_CRAZY = 3;
constexpr int CARDSIM_CRIBBAGE = 4;
constexpr int CARDSIM_EUCHRE = 5;
constexpr int CARDSIM_GIN = 6;
constexpr int CARDSIM_HEARTS = 8;
constexpr int CARDSIM_POKER = 13;

// Hearts: four computer players; a move is one hand.
std::unique_ptr<CardSimGame> MakeHeartsCardSim();
// Cribbage: the computer player against the seeded scripted person; a move
// is one whole game, checked step by step by the cribbage driver.
std::unique_ptr<CardSimGame> MakeCribbageCardSim();
// Crazy Eights: four computer players through the turn flow; a move is one
// step of the flow.
std::unique_ptr<CardSimGame> MakeCrazyCardSim();
// Canasta: four computer players through the turn flow's steps; a move is
// one step, and each hand is printed with its score.
std::unique_ptr<CardSimGame> MakeCanastaCardSim();
// Gin Rummy: two computer players through the turn flow; a move is one step
// of the flow, and a game is a match.
std::unique_ptr<CardSimGame> MakeGinCardSim();

// Bridge: four computer players through the rules and the bidding and
// card-play engines; a move is a deal, a call, a card, a trick's end or a
// hand's score, and a game is a rubber.
std::unique_ptr<CardSimGame> MakeBridgeCardSim();

// Euchre: four computer players through the room script's states, the
// dealer stuck; a move is one step of the script.
std::unique_ptr<CardSimGame> MakeEuchreCardSim();

// Poker: eight computer players at the window-free table (the user's seat
// sits out), games of fifty hands; a move is one hand.
std::unique_ptr<CardSimGame> MakePokerCardSim();

// Every card of a deck of the type (DECK_STANDARD, DECK_ACES_LOW ...).
std::vector<int> CardSimDeck(int deckType);
// Adds the cards of the slots, the empty ones left out.
void CardSimAddCards(std::vector<int>& cards, const int16_t* from, int count);

// The table of every game above.
std::vector<CardSimEntry> CardSimGames();
