// The Spades lesson: five topics taught by the partner at North over one
// prepared deal. Its step table drives the shell's tutorial; the deal, the
// lesson's bids, the cards each seat plays and the steps at which a trick is
// swept rebuild the rules state for any step, so that a topic can be entered
// or gone back to at any row. Window-free: the table asks these questions and
// the tests walk the lesson with them.
#pragma once

#include <cstdint>

#include "Card/card.h"

class SpadesState;

// Lessons (the tutorial's topics).
constexpr int SPADES_TUTORIAL_INTRODUCTION = 1;
constexpr int SPADES_TUTORIAL_TRICKS = 2;
constexpr int SPADES_TUTORIAL_BIDDING = 3;
constexpr int SPADES_TUTORIAL_PLAYING = 4;
constexpr int SPADES_TUTORIAL_SCORING = 5;

// Steps the table treats specially.
constexpr int SPADES_TUTORIAL_STEP_BEFORE_DEAL = 15;  // the bidding lesson's empty table
constexpr int SPADES_TUTORIAL_STEP_DEAL = 16;
constexpr int SPADES_TUTORIAL_STEP_EAST_BIDS = 18;
constexpr int SPADES_TUTORIAL_STEP_SHOW_HAND = 19;
constexpr int SPADES_TUTORIAL_STEP_BID_5 = 20;
constexpr int SPADES_TUTORIAL_STEP_WEST_BIDS = 21;
constexpr int SPADES_TUTORIAL_STEP_BROKEN_SIGN = 12;
constexpr int SPADES_TUTORIAL_STEP_WEST_GROANS = 38;
constexpr int SPADES_TUTORIAL_STEP_WEST_GRUMBLES = 95;
constexpr int SPADES_TUTORIAL_STEP_EAST_GLOATS = 97;
constexpr int SPADES_TUTORIAL_BAD_RESULT_SITUATION = 1046;
constexpr int SPADES_TUTORIAL_GOOD_RESULT_SITUATION = 1063;
constexpr int SPADES_TUTORIAL_BID = 5;  // South's bid in the bidding lesson

// The seated characters (character numbers): West, North (the tutor) and
// East.
constexpr int SPADES_TUTORIAL_WEST = 14;
constexpr int SPADES_TUTORIAL_TUTOR = 13;
constexpr int SPADES_TUTORIAL_EAST = 3;

// The first spoken line; the lesson speaks the even lines up to the last and
// one odd line between them.
constexpr int32_t SPADES_TUTORIAL_FIRST_LINE = 1003104800;
constexpr int32_t SPADES_TUTORIAL_LAST_LINE = 1003104872;
constexpr int32_t SPADES_TUTORIAL_ODD_LINE = 1003104823;
constexpr int SPADES_TUTORIAL_LINES = 38;

using SpadesTutorialPlayCardState = CardLessonPlay;

// The step table: rows of {lesson, step, action, argument, 0}, ended by a
// row of zeros.
const int32_t* GetSpadesTutorialTable();
// The cards in step order, ended by a row of zeros.
const SpadesTutorialPlayCardState* GetSpadesTutorialPlays();
// The steps at which the finished trick is swept to its winner, ended by 0.
const int32_t* GetSpadesTutorialSweeps();
// The prepared deal: a text of thirteen card codes for the seat (0 South ..
// 3 East).
const char* GetSpadesTutorialDeal(int seat);
// The index-th card (from 0) of the seat's prepared hand; EMPTY_CARD past
// its end.
CardCode GetSpadesTutorialCard(int seat, int index);
// The key of the message that tells what the step awaits (show hand, bid 5),
// or null.
const char* GetSpadesTutorialMessage(int step);

// The lesson of the first table row with the step; 0 when none has it.
int FindSpadesTutorialLesson(int step);
// The card played at the step, or null.
const SpadesTutorialPlayCardState* FindSpadesTutorialPlay(int step);

// Sets the rules state as the table shows it at the step of the lesson: a
// new game dealt by North; from lesson 2 on the prepared deal (none at the
// bidding lesson's empty table), the lesson's bids, and every card and sweep
// up to the step; lesson 5 scores the hand. lessonOfStep gives the lesson
// of a step as the running tutorial knows it (null: the table's own). The
// state's hooks should say the tutorial is active (fixed winning and losing
// scores).
void SetUpSpadesTutorialState(SpadesState& state, int lesson, int step, int (*lessonOfStep)(int) = nullptr);
