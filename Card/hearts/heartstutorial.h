// The Hearts lesson: five topics spoken by the player at North over fixed
// deals. Its step table drives the shell's tutorial; the fixed hands, the
// passes, the plays and the sweeps let the table be rebuilt for any step,
// so that the lesson can start or resume at any row.
#pragma once

#include <cstdint>

#include "Card/card.h"

class HeartsState;

// Topics.
constexpr int HEARTS_TUTORIAL_OVERVIEW = 1;
constexpr int HEARTS_TUTORIAL_TRICKS = 2;
constexpr int HEARTS_TUTORIAL_PASSING = 3;
constexpr int HEARTS_TUTORIAL_PLAYING = 4;
constexpr int HEARTS_TUTORIAL_SCORING = 5;

// Steps the table display treats specially.
constexpr int HEARTS_TUTORIAL_STEP_FACE_UP_BELOW = 9;  // every hand face up before it
constexpr int HEARTS_TUTORIAL_STEP_DEAL = 10;
constexpr int HEARTS_TUTORIAL_STEP_CHOOSE_PASS = 12;
constexpr int HEARTS_TUTORIAL_STEP_PASS = 13;
constexpr int HEARTS_TUTORIAL_STEP_EXCHANGE = 14;
constexpr int HEARTS_TUTORIAL_STEP_EAST_REMARK = 35;
constexpr int HEARTS_TUTORIAL_STEP_SCORE_POINTER = 83;

// The tutorial's fixed opponents (character numbers), West, North (the
// tutor) and East; and the situation of East's remark.
constexpr int HEARTS_TUTORIAL_WEST = 1;
constexpr int HEARTS_TUTORIAL_TUTOR = 3;
constexpr int HEARTS_TUTORIAL_EAST = 7;
constexpr int HEARTS_TUTORIAL_EAST_REMARK = 1046;

// The first spoken line; each speaking row says the next even number.
constexpr int32_t HEARTS_TUTORIAL_FIRST_LINE = 1003103800;
constexpr int HEARTS_TUTORIAL_LINES = 35;

using HeartsTutorialPlay = CardLessonPlay;

// The step table: rows of {topic, step, action, argument, 0}, ended by a
// row of zeros.
const int32_t* GetHeartsTutorialTable();
// The plays in order, ended by a row of zeros.
const HeartsTutorialPlay* GetHeartsTutorialPlays();
// The steps that sweep a trick, ended by 0.
const int32_t* GetHeartsTutorialSweeps();
// The fixed hands (seat 0 South to 3 East) and passes, in card notation.
const char* GetHeartsTutorialShortHand(int seat);
const char* GetHeartsTutorialFullHand(int seat);
const char* GetHeartsTutorialPass(int seat);

// The topic of the first table row with the step; 0 when none has it.
int FindHeartsTutorialTopic(int step);
// The play made at the step, or null.
const HeartsTutorialPlay* FindHeartsTutorialPlay(int step);
// The three cards South passes in the lesson.
bool IsHeartsTutorialPassCard(CardCode card);

// Sets the rules state as the table shows it at the step of the topic:
// the new game, the dealer, leader and pass direction; the hands (full or
// short), the passes chosen and exchanged; then, for the trick-taking,
// playing and scoring topics, every play and sweep up to the step.
void SetUpHeartsTutorialState(HeartsState& state, int topic, int step);
