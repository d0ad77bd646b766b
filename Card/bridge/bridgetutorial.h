// The Bridge lesson: five topics presented by the partner at North over two
// prearranged deals. Its step table drives the shell's tutorial; the deals,
// the scripted auction, the plays and the sweeps rebuild the rules state for
// any step, so that the lesson can start or resume at any row. Window-free:
// the table display asks these questions and the tests walk the lesson with
// them.
#pragma once

#include <cstdint>

#include "Card/card.h"

class BridgeState;

// Lessons (the tutorial's topics).
constexpr int BRIDGE_TUTORIAL_INTRODUCTION = 1;
constexpr int BRIDGE_TUTORIAL_TRICKS = 2;
constexpr int BRIDGE_TUTORIAL_BIDDING = 3;
constexpr int BRIDGE_TUTORIAL_PLAYING = 4;
constexpr int BRIDGE_TUTORIAL_SCORING = 5;

// Steps the table treats specially.
constexpr int BRIDGE_TUTORIAL_STEP_EMPTY_TABLE = 2;   // steps up to it show no cards
constexpr int BRIDGE_TUTORIAL_STEP_BEFORE_DEAL = 17;  // the bidding lesson's empty table
constexpr int BRIDGE_TUTORIAL_STEP_DEAL = 18;
constexpr int BRIDGE_TUTORIAL_STEP_WEST_REMARK = 14;
constexpr int BRIDGE_TUTORIAL_STEP_BID_1H = 30;
constexpr int BRIDGE_TUTORIAL_STEP_BID_4H = 42;
constexpr int BRIDGE_TUTORIAL_STEP_AUCTION_SHOWN = 23;
constexpr int BRIDGE_TUTORIAL_STEP_PLAY_STARTS = 48;
constexpr int BRIDGE_TUTORIAL_STEP_SCORE_SHOWN = 114;
constexpr int BRIDGE_TUTORIAL_WEST_SITUATION = 1046;

// The seated characters (character numbers): West, North (the presenter)
// and East.
constexpr int BRIDGE_TUTORIAL_WEST = 14;
constexpr int BRIDGE_TUTORIAL_TUTOR = 13;
constexpr int BRIDGE_TUTORIAL_EAST = 3;

// The first spoken line; each speaking row says the next even number.
constexpr int32_t BRIDGE_TUTORIAL_FIRST_LINE = 1003111800;
constexpr int BRIDGE_TUTORIAL_LINES = 60;
constexpr int BRIDGE_TUTORIAL_ROWS = 214;

using BridgeTutorialPlay = CardLessonPlay;

// The step table: rows of {lesson, step, action, argument, 0}, ended by a
// row of zeros.
const int32_t* GetBridgeTutorialTable();
// The plays in step order, ended by a row of zeros.
const BridgeTutorialPlay* GetBridgeTutorialPlays();
// The steps at which a trick is gathered, ended by 0.
const int32_t* GetBridgeTutorialSweeps();
// A deal, one text of thirteen card codes per seat (0 South .. 3 East):
// lesson 2's own, or the deal of lessons 3 to 5.
const char* GetBridgeTutorialDeal(int lesson, int seat);
// The key of the hint shown at the step, or null.
const char* GetBridgeTutorialHint(int step);

// The lesson of the first table row with the step; 0 when none has it.
int FindBridgeTutorialLesson(int step);
// The card played at the step, or null.
const BridgeTutorialPlay* FindBridgeTutorialPlay(int step);
// The call the person must make at the step (1H at 30, 4H at 42), or 0.
int BridgeTutorialExpectedCall(int step);

// Sets the rules state as the table shows it at the step of the lesson: a
// new rubber dealt by East; the lesson's deal; the scripted auction and
// every play and sweep up to the step. The state's tutorial hook must be on
// (dealer East, rubber scoring). lessonOfStep gives the lesson of a step as
// the running tutorial knows it (null: the table's own).
void SetUpBridgeTutorialState(BridgeState& state, int lesson, int step, int (*lessonOfStep)(int) = nullptr);
// Whether the table shows every hand face up: lesson 2's deal, whose
// finished auction made spades trumps.
bool IsBridgeTutorialShowAllHands(const BridgeState& state);
