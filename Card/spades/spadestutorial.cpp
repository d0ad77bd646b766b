#include "Card/spades/spadestutorial.h"

#include <cstring>
#include <iterator>

#include "Card/spades/spadesstate.h"
#include "kivlib/platform/osutil.h"

namespace {

// The driver's actions: a pause, a line of the tutor, the person's move of
// the next row's step, the continue button, the game's action of the next
// row's step.
constexpr int DELAY = 1, SAY = 2, AWAIT = 3, WAIT = 4, ACT = 5;
// Line n of the lesson (n from 0 to 72).
constexpr int32_t L(int n) { return SPADES_TUTORIAL_FIRST_LINE + n; }

constexpr int32_t kTable[][5] = {
    // Introduction.
    {1, 1, SAY, L(0), 0}, {1, 1, DELAY, 30, 0}, {1, 1, SAY, L(2), 0}, {1, 1, WAIT, 0, 0},
    // Tricks and trumps: two example tricks.
    {2, 2, SAY, L(4), 0}, {2, 2, DELAY, 30, 0}, {2, 2, SAY, L(6), 0}, {2, 2, DELAY, 15, 0}, {2, 2, SAY, L(8), 0},
    {2, 2, ACT, 0, 0},
    {2, 3, DELAY, 60, 0}, {2, 3, SAY, L(10), 0}, {2, 3, ACT, 0, 0},
    {2, 4, DELAY, 15, 0}, {2, 4, SAY, L(12), 0},
    {2, 5, AWAIT, 0, 0},
    {2, 6, DELAY, 15, 0}, {2, 6, ACT, 0, 0},
    {2, 7, DELAY, 15, 0}, {2, 7, SAY, L(14), 0}, {2, 7, DELAY, 60, 0}, {2, 7, ACT, 0, 0},
    {2, 8, DELAY, 15, 0}, {2, 8, SAY, L(16), 0}, {2, 8, ACT, 0, 0},
    {2, 9, DELAY, 15, 0}, {2, 9, ACT, 0, 0},
    {2, 10, SAY, L(18), 0},
    {2, 11, AWAIT, 0, 0},
    {2, 12, SAY, L(20), 0}, {2, 12, DELAY, 15, 0}, {2, 12, SAY, L(22), 0}, {2, 12, ACT, 0, 0},
    {2, 13, SAY, L(23), 0}, {2, 13, DELAY, 60, 0}, {2, 13, ACT, 0, 0},
    {2, 14, SAY, L(24), 0}, {2, 14, WAIT, 0, 0},
    // Bidding.
    {3, 15, ACT, 0, 0},
    {3, 16, SAY, L(26), 0}, {3, 16, DELAY, 30, 0}, {3, 16, SAY, L(28), 0},
    {3, 17, ACT, 0, 0},
    {3, 18, SAY, L(30), 0}, {3, 18, AWAIT, 0, 0},
    {3, 19, SAY, L(32), 0}, {3, 19, AWAIT, 0, 0},
    {3, 20, ACT, 0, 0},
    {3, 21, DELAY, 15, 0}, {3, 21, SAY, L(34), 0},
    {3, 22, SAY, L(36), 0},
    {3, 23, WAIT, 0, 0},
    // Playing the whole hand.
    {4, 24, SAY, L(38), 0}, {4, 24, DELAY, 30, 0}, {4, 24, SAY, L(40), 0}, {4, 24, ACT, 0, 0},
    {4, 25, SAY, L(42), 0}, {4, 25, AWAIT, 0, 0},
    {4, 26, ACT, 0, 0},
    {4, 27, SAY, L(44), 0}, {4, 27, ACT, 0, 0},
    {4, 28, DELAY, 60, 0}, {4, 28, ACT, 0, 0},
    {4, 29, SAY, L(46), 0}, {4, 29, ACT, 0, 0},
    {4, 30, ACT, 0, 0},
    {4, 31, AWAIT, 0, 0},
    {4, 32, ACT, 0, 0},
    {4, 33, SAY, L(48), 0}, {4, 33, DELAY, 60, 0}, {4, 33, ACT, 0, 0},
    {4, 34, SAY, L(50), 0}, {4, 34, AWAIT, 0, 0},
    {4, 35, DELAY, 15, 0}, {4, 35, ACT, 0, 0},
    {4, 36, SAY, L(52), 0}, {4, 36, ACT, 0, 0},
    {4, 37, DELAY, 15, 0}, {4, 37, ACT, 0, 0},
    {4, 38, ACT, 0, 0},
    {4, 39, DELAY, 60, 0}, {4, 39, ACT, 0, 0},
    {4, 40, SAY, L(54), 0}, {4, 40, WAIT, 0, 0}, {4, 40, ACT, 0, 0},
    {4, 41, ACT, 0, 0},
    {4, 42, AWAIT, 0, 0},
    {4, 43, ACT, 0, 0},
    {4, 44, DELAY, 60, 0}, {4, 44, ACT, 0, 0},
    {4, 45, AWAIT, 0, 0},
    {4, 46, ACT, 0, 0}, {4, 47, ACT, 0, 0}, {4, 48, ACT, 0, 0},
    {4, 49, DELAY, 60, 0}, {4, 49, ACT, 0, 0},
    {4, 50, ACT, 0, 0}, {4, 51, ACT, 0, 0},
    {4, 52, AWAIT, 0, 0},
    {4, 53, ACT, 0, 0},
    {4, 54, DELAY, 60, 0}, {4, 54, ACT, 0, 0},
    {4, 55, ACT, 0, 0}, {4, 56, ACT, 0, 0}, {4, 57, ACT, 0, 0},
    {4, 58, AWAIT, 0, 0},
    {4, 59, DELAY, 60, 0}, {4, 59, ACT, 0, 0},
    {4, 60, ACT, 0, 0}, {4, 61, ACT, 0, 0},
    {4, 62, AWAIT, 0, 0},
    {4, 63, ACT, 0, 0},
    {4, 64, DELAY, 60, 0}, {4, 64, ACT, 0, 0},
    {4, 65, AWAIT, 0, 0},
    {4, 66, ACT, 0, 0}, {4, 67, ACT, 0, 0}, {4, 68, ACT, 0, 0},
    {4, 69, DELAY, 60, 0}, {4, 69, ACT, 0, 0},
    {4, 70, ACT, 0, 0}, {4, 71, ACT, 0, 0},
    {4, 72, AWAIT, 0, 0},
    {4, 73, ACT, 0, 0},
    {4, 74, DELAY, 60, 0}, {4, 74, ACT, 0, 0},
    {4, 75, ACT, 0, 0}, {4, 76, ACT, 0, 0},
    {4, 77, AWAIT, 0, 0},
    {4, 78, ACT, 0, 0},
    {4, 79, DELAY, 60, 0}, {4, 79, ACT, 0, 0},
    {4, 80, AWAIT, 0, 0},
    {4, 81, ACT, 0, 0}, {4, 82, ACT, 0, 0}, {4, 83, ACT, 0, 0},
    {4, 84, DELAY, 60, 0}, {4, 84, ACT, 0, 0},
    {4, 85, AWAIT, 0, 0},
    {4, 86, ACT, 0, 0}, {4, 87, ACT, 0, 0}, {4, 88, ACT, 0, 0},
    {4, 89, DELAY, 60, 0}, {4, 89, ACT, 0, 0},
    {4, 90, DELAY, 60, 0},
    // Scoring the hand.
    {5, 91, SAY, L(56), 0}, {5, 91, DELAY, 30, 0}, {5, 91, SAY, L(58), 0},
    {5, 92, SAY, L(60), 0}, {5, 92, SAY, L(62), 0},
    {5, 93, SAY, L(64), 0},
    {5, 94, DELAY, 15, 0}, {5, 94, SAY, L(66), 0}, {5, 94, ACT, 0, 0},
    {5, 95, SAY, L(68), 0},
    {5, 96, ACT, 0, 0},
    {5, 97, SAY, L(70), 0},
    {5, 98, SAY, L(72), 0},
    {5, 99, WAIT, 0, 0},
    {0, 0, 0, 0, 0},
};

constexpr int S = 0, W = 1, N = 2, E = 3;
constexpr int C = CLUBS, D = DIAMONDS, H = HEARTS, SP = SPADES;
constexpr int J = JACK, Q = QUEEN, K = KING, A = ACEHIGH;

constexpr SpadesTutorialPlayCardState kPlays[] = {
    // Lesson 2: North leads hearts twice; South, out of hearts, trumps the
    // second.
    {3, N, A, H}, {4, E, 5, H}, {6, S, 10, H}, {7, W, 9, H},
    {9, N, J, H}, {10, E, Q, H}, {12, S, 5, SP}, {13, W, 8, H},
    // Lesson 4: the whole hand, East leading.
    {25, E, 3, D}, {26, S, J, D}, {27, W, K, D}, {28, N, A, D},
    {30, N, 4, D}, {31, E, 2, D}, {32, S, Q, D}, {33, W, 10, D},
    {35, S, 8, D}, {36, W, 10, SP}, {37, N, J, SP}, {39, E, 9, D},
    {41, N, 3, H}, {42, E, 5, H}, {43, S, 10, H}, {44, W, 8, H},
    {46, S, 6, H}, {47, W, K, H}, {48, N, A, H}, {49, E, Q, H},
    {51, N, 2, H}, {52, E, 4, H}, {53, S, 7, D}, {54, W, 9, H},
    {56, W, 7, SP}, {57, N, 9, SP}, {58, E, 2, SP}, {59, S, 5, SP},
    {61, N, 9, C}, {62, E, 7, C}, {63, S, A, C}, {64, W, 2, C},
    {66, S, 3, C}, {67, W, 8, C}, {68, N, 10, C}, {69, E, 5, C},
    {71, N, K, C}, {72, E, J, C}, {73, S, 6, C}, {74, W, 4, C},
    {76, N, 6, SP}, {77, E, 8, SP}, {78, S, K, SP}, {79, W, 3, SP},
    {81, S, A, SP}, {82, W, 4, SP}, {83, N, 7, H}, {84, E, 6, D},
    {86, S, Q, C}, {87, W, Q, SP}, {88, N, J, H}, {89, E, 5, D},
    {0, 0, 0, 0},
};
static_assert(std::size(kPlays) == 61, "sixty cards and the end");

constexpr int32_t kSweeps[] = {8, 14, 29, 34, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 0};

struct ForcedAction {
  int32_t step;
  const char* key;
};
constexpr ForcedAction kMessages[] = {
    {SPADES_TUTORIAL_STEP_SHOW_HAND, "SID_SPADES_TUTORIAL_MUST_CLICK_SHOW_HAND"},
    {SPADES_TUTORIAL_STEP_BID_5, "SID_SPADES_TUTORIAL_MUST_BID_5"},
    {0, nullptr},
};

const char* const kDeal[SPADES_NUM_PLAYERS] = {
    "10H 6H AS KS 5S QD JD 8D 7D AC QC 6C 3C",
    "KH 9H 8H QS 10S 7S 4S 3S KD 10D 8C 4C 2C",
    "AH JH 7H 3H 2H JS 9S 6S AD 4D KC 10C 9C",
    "QH 5H 4H 8S 2S 9D 6D 5D 3D 2D JC 7C 5C",
};

void Deal(SpadesStateData& r) {
  for (int seat = 0; seat < SPADES_NUM_PLAYERS; ++seat)
    for (int i = 0; i < SPADES_HAND_SIZE; ++i) r.seats[seat].hand[i] = GetSpadesTutorialCard(seat, i);
}

void Bid(SpadesStateData& r, int seat, int bid) {
  r.seats[seat].bid = static_cast<int8_t>(bid);
  r.seats[seat].blind = 0;
}

void TakeOut(SpadesStateData& r, int seat, int rank, int suit) {
  RemoveCard(r.seats[seat].hand, SPADES_HAND_SIZE, MakeCard(rank, suit));
}

}  // namespace

const int32_t* GetSpadesTutorialTable() { return &kTable[0][0]; }

const SpadesTutorialPlayCardState* GetSpadesTutorialPlays() { return kPlays; }

const int32_t* GetSpadesTutorialSweeps() { return kSweeps; }

const char* GetSpadesTutorialDeal(int seat) { return seat >= 0 && seat < SPADES_NUM_PLAYERS ? kDeal[seat] : ""; }

CardCode GetSpadesTutorialCard(int seat, int index) {
  if (seat < 0 || seat >= SPADES_NUM_PLAYERS || index < 0 || index >= SPADES_HAND_SIZE) return EMPTY_CARD;
  int rank = 0, suit = 0;
  ParseCardCode(kDeal[seat], index, rank, suit);
  return rank == 0 ? EMPTY_CARD : MakeCard(rank, suit);
}

const char* GetSpadesTutorialMessage(int step) {
  for (const ForcedAction* m = kMessages; m->step; ++m)
    if (m->step == step) return m->key;
  return nullptr;
}

int FindSpadesTutorialLesson(int step) {
  for (const auto& row : kTable)
    if (row[0] != 0 && row[1] == step) return row[0];
  return 0;
}

const SpadesTutorialPlayCardState* FindSpadesTutorialPlay(int step) {
  for (const SpadesTutorialPlayCardState* play = kPlays; play->step; ++play)
    if (play->step == step) return play;
  return nullptr;
}

void SetUpSpadesTutorialState(SpadesState& state, int lesson, int step, int (*lessonOfStep)(int)) {
  if (!lessonOfStep) lessonOfStep = FindSpadesTutorialLesson;
  SpadesStateData& r = state.live;
  state.NewGame();
  // No score lines of an earlier step (a new game keeps the last hand's).
  std::memset(r.scoreLines, 0, sizeof r.scoreLines);
  std::memset(r.scoreValues, 0, sizeof r.scoreValues);
  r.dealer = N;
  r.leader = E;
  if (lesson <= SPADES_TUTORIAL_INTRODUCTION) {
    state.handStart = r;
    return;
  }

  r.trickNumber = 1;
  if (step != SPADES_TUTORIAL_STEP_BEFORE_DEAL) Deal(r);
  if (lesson == SPADES_TUTORIAL_TRICKS) {
    for (int seat = 0; seat < SPADES_NUM_PLAYERS; ++seat) Bid(r, seat, 3);
    r.leader = N;
    // Out of the way of the two example tricks: South is out of hearts for
    // the second one.
    TakeOut(r, N, 7, H);
    TakeOut(r, E, 3, D);
    TakeOut(r, S, 6, H);
    TakeOut(r, W, 4, SP);
  } else if (lesson == SPADES_TUTORIAL_BIDDING) {
    // North deals and bids first; South looks at the hand at step 19.
    if (step >= 17) Bid(r, N, 3);
    if (step >= SPADES_TUTORIAL_STEP_EAST_BIDS) Bid(r, E, 0);
    if (step >= SPADES_TUTORIAL_STEP_SHOW_HAND) r.seats[S].blind = 0;
    if (step >= SPADES_TUTORIAL_STEP_BID_5) Bid(r, S, SPADES_TUTORIAL_BID);
    if (step >= SPADES_TUTORIAL_STEP_WEST_BIDS) Bid(r, W, 4);
  } else {
    Bid(r, N, 3);
    Bid(r, E, 0);
    Bid(r, S, SPADES_TUTORIAL_BID);
    Bid(r, W, 4);
  }

  // The hand as dealt (the new game's own copy names a dealer drawn at
  // random).
  state.handStart = r;
  if (lesson != SPADES_TUTORIAL_BIDDING) {
    // The cards and sweeps of the lesson (the scoring lesson scores the
    // playing lesson's hand) up to the step.
    const int own = lesson == SPADES_TUTORIAL_SCORING ? SPADES_TUTORIAL_PLAYING : lesson;
    const SpadesTutorialPlayCardState* play = kPlays;
    while (play->step && lessonOfStep(play->step) != own) ++play;
    const int32_t* sweep = kSweeps;
    while (*sweep && lessonOfStep(*sweep) != own) ++sweep;
    for (;;) {
      if (play->step && lessonOfStep(play->step) == own && step >= play->step &&
          state.GetNextPlayerInTrick() != -1) {
        state.PlayCard(play->seat, CardOf(*play));
        ++play;
        continue;
      }
      if (*sweep && lessonOfStep(*sweep) == own && step >= *sweep && state.IsTrickComplete()) {
        state.CompleteTrick();
        state.ClearTrick();
        ++r.trickNumber;
        ++sweep;
        continue;
      }
      break;
    }
  }
  if (lesson == SPADES_TUTORIAL_SCORING) {
    state.ScoreHand(0, 2, r.scoreLines[0], r.scoreValues[0]);
    state.ScoreHand(3, 1, r.scoreLines[1], r.scoreValues[1]);
  }
  const int bidder = state.GetNextBidder();
  const int player = bidder != -1 ? bidder : state.GetNextPlayerInTrick();
  if (player != -1) r.currentPlayer = player;
}
