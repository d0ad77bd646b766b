// The Canasta lesson: North, the player's partner, talks a scripted hand
// through three topics while the computers make their scripted moves and
// the player makes South's. Its step table drives the shell's tutorial; the
// card moves of every step let the table be rebuilt for any step, so that
// the lesson can start or resume at any row.
#pragma once

#include <cstdint>

#include "Card/card.h"

class CanastaState;

// Topics.
constexpr int CANASTA_TUTORIAL_INTRODUCTION = 1;
constexpr int CANASTA_TUTORIAL_PLAYING = 2;
constexpr int CANASTA_TUTORIAL_SCORING = 3;

// Steps the table treats specially: the two stock fix-ups, South's two
// draws and South's pile take, and the pointers of the meld racks and the
// score panel.
constexpr int CANASTA_TUTORIAL_STEP_NINE_ON_TOP = 5;
constexpr int CANASTA_TUTORIAL_STEP_THREE_ON_TOP = 26;
constexpr int CANASTA_TUTORIAL_STEP_FIRST_DRAW = 6;
constexpr int CANASTA_TUTORIAL_STEP_SECOND_DRAW = 27;
constexpr int CANASTA_TUTORIAL_STEP_PILE_TAKE = 43;
constexpr int CANASTA_TUTORIAL_STEP_RACKS = 7;
constexpr int CANASTA_TUTORIAL_STEP_SCORES = 9;

// The lesson's seats: West, the tutor at North, and East (character numbers).
constexpr int CANASTA_TUTORIAL_WEST = 14;
constexpr int CANASTA_TUTORIAL_TUTOR = 13;
constexpr int CANASTA_TUTORIAL_EAST = 1;

// The first spoken line; each speaking row says the next even number.
constexpr int32_t CANASTA_TUTORIAL_FIRST_LINE = 1003115800;
constexpr int CANASTA_TUTORIAL_LINES = 33;

// What a card row does.
enum CanastaTutorialKind : int32_t {
  CANASTA_TUTORIAL_FILL_STOCK = 1,
  CANASTA_TUTORIAL_DEAL = 2,
  CANASTA_TUTORIAL_DRAW = 3,
  CANASTA_TUTORIAL_DRAW_SOUTH = 4,
  CANASTA_TUTORIAL_TAKE_TOP = 5,
  CANASTA_TUTORIAL_DISCARD = 6,
  CANASTA_TUTORIAL_MELD = 7,
  CANASTA_TUTORIAL_MELD_SCRIPTED = 8,
  CANASTA_TUTORIAL_TAKE_PILE = 9,
  CANASTA_TUTORIAL_MELDED = 10,
  CANASTA_TUTORIAL_SCORE = 11,
};

// One card row: at the step, the seat moves rank of suit (into the row).
struct CanastaTutorialMove {
  int32_t step, seat, rank, suit, row, kind;
};
constexpr int CANASTA_TUTORIAL_MOVES = 106;

// The step table: rows of {topic, step, action, argument, 0}, ended by a
// row of zeros.
const int32_t* GetCanastaTutorialTable();
// canastaTutorialPlayCardStates: the card rows in order, ended by a row whose
// step is 0.
const CanastaTutorialMove* GetCanastaTutorialMoves();
inline CardCode CardOf(const CanastaTutorialMove& move) { return MakeCard(move.rank, move.suit); }
// The first card row of the step, or null.
const CanastaTutorialMove* FindCanastaTutorialMove(int step);
// The topic of the first table row with the step; 0 when none has it.
int FindCanastaTutorialTopic(int step);

// Sets the rules state as the table shows it at the step of the topic: a
// new game dealt by North, then (past the introduction) every card row up
// to the step applied straight to the record, and the stock arranged for
// South's scripted draws.
void SetUpCanastaTutorialState(CanastaState& state, int topic, int step);
