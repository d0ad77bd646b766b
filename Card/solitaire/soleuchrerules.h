// The trick rules of Euchre solitaire, apart from the piles: which suit a
// card follows once trump is named (the left bower is a trump), whether a
// card may answer a lead, who takes a trick, when North's turned card ends
// its turn, and what a hand is worth. Cards are faces of the solitaire
// table: rank 1 the ace, old suits 0-3 with 0 and 1 of one colour.
#pragma once

#include <vector>

#include "Card/solitaire/solrules.h"

namespace sol {

constexpr int EUCHRE_JACK = 11;

// The other suit of trump's colour: 1, 0, 3, 2 for 0, 1, 2, 3.
int EuchreSameColourSuit(int trump);
bool IsRightBower(const SolCardFace& card, int trump);
bool IsLeftBower(const SolCardFace& card, int trump);
// Trump for the left bower, the printed suit otherwise.
int EuchreEffectiveSuit(const SolCardFace& card, int trump);
bool IsEuchreTrump(const SolCardFace& card, int trump);
// The card's weight within its effective suit: the right bower 20, the left
// 19, an ace 14, any other card its rank.
int EuchreTrickRank(const SolCardFace& card, int trump);

// May the card be played on a trick led with `ledSuit` (-1: the card
// leads), the player holding `held` (the card among them or not)?
bool EuchreMayPlay(const SolCardFace& card, const std::vector<SolCardFace>& held, int ledSuit, int trump);

// Does the player's card take the trick against North's? The leader wins
// when neither follows the other nor trumps.
bool PlayerTakesTrick(const SolCardFace& player, const SolCardFace& north, int trump, bool playerLeads);

// Has North's turned card answered the player's lead: it follows the led
// suit or is a trump.
bool NorthAnswers(const SolCardFace& north, const SolCardFace& led, int trump);

// The points a hand gives each side for the player's tricks.
struct EuchreHandPoints {
  int you = 0;
  int north = 0;
};
EuchreHandPoints ScoreEuchreHand(int tricksWon, bool doubleStakes);

}  // namespace sol
