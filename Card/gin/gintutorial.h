// The Gin lesson: five topics spoken by the opponent over two scripted hands
// and a scoring example. Its step table drives the shell's tutorial; the
// fixed decks and the scripted moves rebuild the table for any step, so the
// lesson can start or resume at any row. Window-free: the table display
// asks these questions and the tests replay the lesson with them.
#pragma once

#include <cstdint>

#include "Card/card.h"

class GinState;

// Topics.
constexpr int GIN_TUTORIAL_INTRODUCTION = 1;
constexpr int GIN_TUTORIAL_MELDS = 2;
constexpr int GIN_TUTORIAL_HAND_1 = 3;
constexpr int GIN_TUTORIAL_HAND_2 = 4;
constexpr int GIN_TUTORIAL_SCORING = 5;

// Steps the table treats specially.
constexpr int GIN_TUTORIAL_STEP_DEAL_A = 3;
constexpr int GIN_TUTORIAL_STEP_SCORE_1 = 24;
constexpr int GIN_TUTORIAL_STEP_NEW_HAND = 30;
constexpr int GIN_TUTORIAL_STEP_DEAL_B = 31;
constexpr int GIN_TUTORIAL_STEP_KNOCK = 42;
constexpr int GIN_TUTORIAL_STEP_SCORE_2 = 44;

// The lesson's tutor sits in seat 1 (character number).
constexpr int GIN_TUTORIAL_TUTOR = 3;
// The first spoken line; the lines go up in twos.
constexpr int32_t GIN_TUTORIAL_FIRST_LINE = 1003106800;

// The step table: rows of {topic, step, action, argument, 0}, ended by a
// row of zeros.
const int32_t* GetGinTutorialTable();
// The fixed decks, in the card notation: the first hand, the second, the
// scoring example.
const char* GetGinTutorialDeck(int deck);

// What the player may do at the step.
bool GinTutorialAllowsPass(int step);
bool GinTutorialAllowsCard(int step);
bool GinTutorialAllowsStock(int step);
bool GinTutorialAllowsDiscards(int step);
bool GinTutorialNeedsKnock(int step);
// The card the player must discard at the step; EMPTY_CARD at the knock
// step, and (after an assertion) at a step without a discard.
CardCode GinTutorialExpectedDiscard(int step);
// The cards of South's hand the tutor points at, at the step; count out.
int GetGinTutorialPointerCards(int step, CardCode* out, int slots);

// Deals a deck text: the first twenty cards alternately to the hands, the
// non-dealer first; the other 32 to the stock in their order (the last on
// top) and its top turned up; both hands sorted.
void DealGinTutorialDeck(GinState& state, const char* deck);
// Sets the state as the table shows it at the step of the topic: a new
// match with seat 1 dealing, then every scripted move up to the step (or
// the scoring example). True when the standings show at that step.
bool SetUpGinTutorialState(GinState& state, int topic, int step);
