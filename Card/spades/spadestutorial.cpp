#include "Card/spades/spadestutorial.h"

#include <cstring>
#include <iterator>
#include <vector>

#include "Card/spades/spadesstate.h"
#include "kivlib/platform/osutil.h"

namespace {

// The rows of each step: S<n> the tutor says line n, P<n> a pause, W the
// person's move of the next row's step, E the continue button, A the game's
// action of the next row's step.
constexpr const char* kLesson[] = {
    // Introduction.
    "1 1 S0 P30 S2 E",
    // Tricks and trumps: two example tricks.
    "2 2 S4 P30 S6 P15 S8 A", "2 3 P60 S10 A", "2 4 P15 S12", "2 5 W", "2 6 P15 A", "2 7 P15 S14 P60 A",
    "2 8 P15 S16 A", "2 9 P15 A", "2 10 S18", "2 11 W", "2 12 S20 P15 S22 A", "2 13 S23 P60 A", "2 14 S24 E",
    // Bidding.
    "3 15 A", "3 16 S26 P30 S28", "3 17 A", "3 18 S30 W", "3 19 S32 W", "3 20 A", "3 21 P15 S34", "3 22 S36",
    "3 23 E",
    // Playing the whole hand.
    "4 24 S38 P30 S40 A", "4 25 S42 W", "4 26 A", "4 27 S44 A", "4 28 P60 A", "4 29 S46 A", "4 30 A", "4 31 W",
    "4 32 A", "4 33 S48 P60 A", "4 34 S50 W", "4 35 P15 A", "4 36 S52 A", "4 37 P15 A", "4 38 A", "4 39 P60 A",
    "4 40 S54 E A", "4 41 A", "4 42 W", "4 43 A", "4 44 P60 A", "4 45 W", "4 46 A", "4 47 A", "4 48 A", "4 49 P60 A",
    "4 50 A", "4 51 A", "4 52 W", "4 53 A", "4 54 P60 A", "4 55 A", "4 56 A", "4 57 A", "4 58 W", "4 59 P60 A",
    "4 60 A", "4 61 A", "4 62 W", "4 63 A", "4 64 P60 A", "4 65 W", "4 66 A", "4 67 A", "4 68 A", "4 69 P60 A",
    "4 70 A", "4 71 A", "4 72 W", "4 73 A", "4 74 P60 A", "4 75 A", "4 76 A", "4 77 W", "4 78 A", "4 79 P60 A",
    "4 80 W", "4 81 A", "4 82 A", "4 83 A", "4 84 P60 A", "4 85 W", "4 86 A", "4 87 A", "4 88 A", "4 89 P60 A",
    "4 90 P60",
    // Scoring the hand.
    "5 91 S56 P30 S58", "5 92 S60 S62", "5 93 S64", "5 94 P15 S66 A", "5 95 S68", "5 96 A", "5 97 S70", "5 98 S72",
    "5 99 E",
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

const int32_t* GetSpadesTutorialTable() {
  static const std::vector<int32_t> table =
      BuildCardLessonTable(kLesson, static_cast<int>(std::size(kLesson)), SPADES_TUTORIAL_FIRST_LINE);
  return table.data();
}

const SpadesTutorialPlayCardState* GetSpadesTutorialPlays() { return kPlays; }

const int32_t* GetSpadesTutorialSweeps() { return kSweeps; }

const char* GetSpadesTutorialDeal(int seat) { return seat >= 0 && seat < SPADES_NUM_PLAYERS ? kDeal[seat] : ""; }

CardCode GetSpadesTutorialCard(int seat, int index) {
  if (seat < 0 || seat >= SPADES_NUM_PLAYERS || index < 0 || index >= SPADES_HAND_SIZE) return EMPTY_CARD;
  return GetCardLessonCard(kDeal[seat], index);
}

const char* GetSpadesTutorialMessage(int step) {
  for (const ForcedAction* m = kMessages; m->step; ++m)
    if (m->step == step) return m->key;
  return nullptr;
}

int FindSpadesTutorialLesson(int step) { return FindCardLessonTopic(GetSpadesTutorialTable(), step); }

const SpadesTutorialPlayCardState* FindSpadesTutorialPlay(int step) { return FindCardLessonPlay(kPlays, step); }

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
    // Only the topic's own cards and sweeps, however far the step goes.
    const int own = lesson == SPADES_TUTORIAL_SCORING ? SPADES_TUTORIAL_PLAYING : lesson;
    ReplayCardLesson(
        kPlays, kSweeps, own, step, lessonOfStep,
        [&](const SpadesTutorialPlayCardState& play) {
          return lessonOfStep(play.step) == own && state.GetNextPlayerInTrick() != -1;
        },
        [&](const SpadesTutorialPlayCardState& play) { state.PlayCard(play.seat, CardOf(play)); },
        [&](int32_t sweep) { return lessonOfStep(sweep) == own && state.IsTrickComplete(); },
        [&] {
          state.CompleteTrick();
          state.ClearTrick();
          ++r.trickNumber;
        });
  }
  if (lesson == SPADES_TUTORIAL_SCORING) {
    state.ScoreHand(0, 2, r.scoreLines[0], r.scoreValues[0]);
    state.ScoreHand(3, 1, r.scoreLines[1], r.scoreValues[1]);
  }
  const int bidder = state.GetNextBidder();
  const int player = bidder != -1 ? bidder : state.GetNextPlayerInTrick();
  if (player != -1) r.currentPlayer = player;
}
