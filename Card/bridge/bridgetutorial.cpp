#include "Card/bridge/bridgetutorial.h"

#include <iterator>

#include "Card/bridge/bridgestate.h"
#include "kivlib/platform/osutil.h"

namespace {

constexpr int DELAY = 1, SAY = 2, PLAYER = 3, NEXT = 4, PLAY = 5;
// The k-th spoken line of the lesson.
constexpr int32_t L(int k) { return BRIDGE_TUTORIAL_FIRST_LINE + 2 * k; }

// Each step's rows end with the way to the next step: the person's move
// (PLAYER), the game's scripted move (PLAY) or Next; a line, a pause or Next
// may come before it.
constexpr int32_t kTable[][5] = {
    {1, 1, SAY, L(0), 0},            {1, 1, DELAY, 30, 0},            {1, 1, SAY, L(1), 0},
    {1, 1, NEXT, 0, 0},              {2, 2, SAY, L(2), 0},            {2, 2, DELAY, 30, 0},
    {2, 2, SAY, L(3), 0},            {2, 2, NEXT, 0, 0},              {2, 3, SAY, L(4), 0},
    {2, 3, DELAY, 30, 0},            {2, 3, SAY, L(5), 0},            {2, 3, PLAY, 0, 0},
    {2, 4, DELAY, 15, 0},            {2, 4, PLAY, 0, 0},              {2, 5, SAY, L(6), 0},
    {2, 5, DELAY, 15, 0},            {2, 6, SAY, L(7), 0},            {2, 6, PLAYER, 0, 0},
    {2, 7, DELAY, 15, 0},            {2, 7, PLAY, 0, 0},              {2, 8, SAY, L(8), 0},
    {2, 8, PLAY, 0, 0},              {2, 9, DELAY, 15, 0},            {2, 9, PLAY, 0, 0},
    {2, 10, DELAY, 15, 0},           {2, 10, PLAY, 0, 0},             {2, 11, SAY, L(9), 0},
    {2, 11, DELAY, 30, 0},           {2, 11, SAY, L(10), 0},          {2, 11, NEXT, 0, 0},
    {2, 12, SAY, L(11), 0},          {2, 12, PLAYER, 0, 0},           {2, 13, DELAY, 15, 0},
    {2, 13, PLAY, 0, 0},             {2, 14, PLAY, 0, 0},             {2, 15, SAY, L(12), 0},
    {2, 15, PLAY, 0, 0},             {2, 16, SAY, L(13), 0},          {2, 16, NEXT, 0, 0},
    {3, 17, SAY, L(14), 0},          {3, 17, PLAY, 0, 0},             {3, 18, SAY, L(15), 0},
    {3, 18, NEXT, 0, 0},             {3, 19, SAY, L(16), 0},          {3, 19, NEXT, 0, 0},
    {3, 20, SAY, L(17), 0},          {3, 20, NEXT, 0, 0},             {3, 21, SAY, L(18), 0},
    {3, 21, DELAY, 30, 0},           {3, 21, SAY, L(19), 0},          {3, 21, NEXT, 0, 0},
    {3, 22, SAY, L(20), 0},          {3, 22, NEXT, 0, 0},             {3, 23, SAY, L(21), 0},
    {3, 23, PLAY, 0, 0},             {3, 24, SAY, L(22), 0},          {3, 24, DELAY, 15, 0},
    {3, 25, SAY, L(23), 0},          {3, 25, NEXT, 0, 0},             {3, 26, SAY, L(24), 0},
    {3, 26, NEXT, 0, 0},             {3, 27, SAY, L(25), 0},          {3, 27, DELAY, 15, 0},
    {3, 28, SAY, L(26), 0},          {3, 28, DELAY, 15, 0},           {3, 29, SAY, L(27), 0},
    {3, 29, PLAYER, 0, 0},           {3, 30, SAY, L(28), 0},          {3, 30, NEXT, 0, 0},
    {3, 31, SAY, L(29), 0},          {3, 31, NEXT, 0, 0},             {3, 32, SAY, L(30), 0},
    {3, 32, NEXT, 0, 0},             {3, 33, SAY, L(31), 0},          {3, 33, NEXT, 0, 0},
    {3, 34, SAY, L(32), 0},          {3, 34, DELAY, 15, 0},           {3, 35, SAY, L(33), 0},
    {3, 35, NEXT, 0, 0},             {3, 36, SAY, L(34), 0},          {3, 36, PLAY, 0, 0},
    {3, 37, DELAY, 15, 0},           {3, 37, PLAY, 0, 0},             {3, 38, SAY, L(35), 0},
    {3, 38, PLAY, 0, 0},             {3, 39, DELAY, 15, 0},           {3, 39, PLAY, 0, 0},
    {3, 40, SAY, L(36), 0},          {3, 40, DELAY, 15, 0},           {3, 41, SAY, L(37), 0},
    {3, 41, PLAYER, 0, 0},           {3, 42, SAY, L(38), 0},          {3, 42, PLAY, 0, 0},
    {3, 43, DELAY, 15, 0},           {3, 43, PLAY, 0, 0},             {3, 44, DELAY, 15, 0},
    {3, 44, PLAY, 0, 0},             {3, 45, SAY, L(39), 0},          {3, 45, DELAY, 30, 0},
    {3, 46, SAY, L(40), 0},          {3, 46, NEXT, 0, 0},             {4, 47, SAY, L(41), 0},
    {4, 47, DELAY, 30, 0},           {4, 47, SAY, L(42), 0},          {4, 47, PLAY, 0, 0},
    {4, 48, SAY, L(43), 0},          {4, 48, PLAYER, 0, 0},           {4, 49, DELAY, 15, 0},
    {4, 49, PLAY, 0, 0},             {4, 50, SAY, L(44), 0},          {4, 50, PLAYER, 0, 0},
    {4, 51, PLAY, 0, 0},             {4, 52, SAY, L(45), 0},          {4, 52, PLAYER, 0, 0},
    {4, 53, DELAY, 15, 0},           {4, 53, PLAY, 0, 0},             {4, 54, PLAYER, 0, 0},
    {4, 55, DELAY, 15, 0},           {4, 55, PLAY, 0, 0},             {4, 56, PLAY, 0, 0},
    {4, 57, SAY, L(46), 0},          {4, 57, PLAYER, 0, 0},           {4, 58, DELAY, 15, 0},
    {4, 58, PLAY, 0, 0},             {4, 59, PLAYER, 0, 0},           {4, 60, DELAY, 15, 0},
    {4, 60, PLAY, 0, 0},             {4, 61, PLAY, 0, 0},             {4, 62, SAY, L(47), 0},
    {4, 62, PLAYER, 0, 0},           {4, 63, DELAY, 15, 0},           {4, 63, PLAY, 0, 0},
    {4, 64, SAY, L(48), 0},          {4, 64, PLAYER, 0, 0},           {4, 65, DELAY, 15, 0},
    {4, 65, PLAY, 0, 0},             {4, 66, PLAY, 0, 0},             {4, 67, SAY, L(49), 0},
    {4, 67, PLAYER, 0, 0},           {4, 68, DELAY, 15, 0},           {4, 68, PLAY, 0, 0},
    {4, 69, PLAYER, 0, 0},           {4, 70, DELAY, 15, 0},           {4, 70, PLAY, 0, 0},
    {4, 71, PLAY, 0, 0},             {4, 72, SAY, L(50), 0},          {4, 72, PLAY, 0, 0},
    {4, 73, PLAYER, 0, 0},           {4, 74, DELAY, 15, 0},           {4, 74, PLAY, 0, 0},
    {4, 75, PLAYER, 0, 0},           {4, 76, PLAY, 0, 0},             {4, 77, PLAYER, 0, 0},
    {4, 78, DELAY, 15, 0},           {4, 78, PLAY, 0, 0},             {4, 79, PLAYER, 0, 0},
    {4, 80, DELAY, 15, 0},           {4, 80, PLAY, 0, 0},             {4, 81, PLAY, 0, 0},
    {4, 82, SAY, L(51), 0},          {4, 82, PLAY, 0, 0},             {4, 83, PLAYER, 0, 0},
    {4, 84, DELAY, 15, 0},           {4, 84, PLAY, 0, 0},             {4, 85, PLAYER, 0, 0},
    {4, 86, PLAY, 0, 0},             {4, 87, PLAYER, 0, 0},           {4, 88, DELAY, 15, 0},
    {4, 88, PLAY, 0, 0},             {4, 89, SAY, L(52), 0},          {4, 89, PLAYER, 0, 0},
    {4, 90, DELAY, 15, 0},           {4, 90, PLAY, 0, 0},             {4, 91, PLAY, 0, 0},
    {4, 92, PLAYER, 0, 0},           {4, 93, DELAY, 15, 0},           {4, 93, PLAY, 0, 0},
    {4, 94, SAY, L(53), 0},          {4, 94, PLAYER, 0, 0},           {4, 95, DELAY, 15, 0},
    {4, 95, PLAY, 0, 0},             {4, 96, PLAY, 0, 0},             {4, 97, PLAYER, 0, 0},
    {4, 98, DELAY, 15, 0},           {4, 98, PLAY, 0, 0},             {4, 99, PLAYER, 0, 0},
    {4, 100, DELAY, 15, 0},          {4, 100, PLAY, 0, 0},            {4, 101, PLAY, 0, 0},
    {4, 102, PLAYER, 0, 0},          {4, 103, DELAY, 15, 0},          {4, 103, PLAY, 0, 0},
    {4, 104, PLAYER, 0, 0},          {4, 105, DELAY, 15, 0},          {4, 105, PLAY, 0, 0},
    {4, 106, PLAY, 0, 0},            {4, 107, SAY, L(54), 0},         {4, 107, PLAYER, 0, 0},
    {4, 108, DELAY, 15, 0},          {4, 108, PLAY, 0, 0},            {4, 109, PLAYER, 0, 0},
    {4, 110, DELAY, 15, 0},          {4, 110, PLAY, 0, 0},            {4, 111, PLAY, 0, 0},
    {4, 112, SAY, L(55), 0},         {4, 112, NEXT, 0, 0},            {5, 113, SAY, L(56), 0},
    {5, 113, NEXT, 0, 0},            {5, 114, SAY, L(57), 0},         {5, 114, NEXT, 0, 0},
    {5, 115, SAY, L(58), 0},         {5, 115, NEXT, 0, 0},            {5, 116, SAY, L(59), 0},
    {5, 116, NEXT, 0, 0},
    {0, 0, 0, 0, 0},
};
static_assert(std::size(kTable) == BRIDGE_TUTORIAL_ROWS + 1, "the lesson has 214 rows and the end");

constexpr int S = SOUTH, W = WEST, N = NORTH, E = EAST;
constexpr int C = CLUBS, D = DIAMONDS, H = HEARTS, SP = SPADES;
constexpr int J = 11, Q = 12, K = 13, A = ACEHIGH;

constexpr BridgeTutorialPlay kPlays[] = {
    // Lesson 2: the sixth and seventh tricks of a hand in one spade.
    {4, N, A, C}, {5, E, 5, C}, {7, S, K, C}, {8, W, 10, C},
    {10, N, Q, C}, {11, E, 8, C}, {13, S, 2, SP}, {15, W, 5, H},
    // Lesson 4: four hearts, West leading.
    {48, W, 4, D}, {49, N, A, D}, {50, E, 8, D}, {51, S, 2, D},
    {53, N, K, H}, {54, E, 5, H}, {55, S, 2, H}, {56, W, 6, H},
    {58, N, Q, H}, {59, E, 9, H}, {60, S, 4, H}, {61, W, 8, H},
    {63, N, 7, C}, {64, E, 10, C}, {65, S, A, C}, {66, W, 4, C},
    {68, S, 5, C}, {69, W, Q, C}, {70, N, 8, C}, {71, E, 2, C},
    {73, W, 6, D}, {74, N, K, D}, {75, E, 10, D}, {76, S, 3, D},
    {78, N, 3, SP}, {79, E, 4, SP}, {80, S, K, SP}, {81, W, A, SP},
    {83, W, 7, D}, {84, N, 5, D}, {85, E, 6, SP}, {86, S, J, D},
    {88, S, 9, C}, {89, W, 2, SP}, {90, N, 3, H}, {91, E, 3, C},
    {93, N, 5, SP}, {94, E, Q, SP}, {95, S, 7, H}, {96, W, 8, SP},
    {98, S, J, C}, {99, W, 9, SP}, {100, N, 10, H}, {101, E, 6, C},
    {103, N, 9, D}, {104, E, 7, SP}, {105, S, J, H}, {106, W, Q, D},
    {108, S, A, H}, {109, W, 10, SP}, {110, N, J, SP}, {111, E, K, C},
    {0, 0, 0, 0},
};
static_assert(std::size(kPlays) == 61, "sixty cards and the end");

constexpr int32_t kSweeps[] = {9, 16, 52, 57, 62, 67, 72, 77, 82, 87, 92, 97, 102, 107, 112, 0};

// Lesson 2's deal. Every card its first five tricks and its scripted plays
// name stays in the hand that plays it; East and West hold no spade after
// the first trick, as their discards on the spade lead require.
const char* const kTricksDeal[BRIDGE_NUM_PLAYERS] = {
    "4S 2S QH 7H 4H JS 9S KC 6S 8S KH 6C 2C",
    "JH 9H 5H 10D 8D 7D 6D 10C 5S 4D 6H 7C 3D",
    "QS 3S 10H 3H 9D AS AC QC KS 10S AH JC 4C",
    "AD QD JD 8H 5D 2D 8C 5C 7S KD 2H 9C 3C",
};

// The deal of the bidding, playing and scoring lessons.
const char* const kDeal[BRIDGE_NUM_PLAYERS] = {
    "KS AH JH 7H 4H 2H JD 3D 2D AC JC 9C 5C",
    "AS 10S 9S 8S 2S 8H 6H QD 7D 6D 4D QC 4C",
    "JS 5S 3S KH QH 10H 3H AD KD 9D 5D 8C 7C",
    "QS 7S 6S 4S 9H 5H 10D 8D KC 10C 6C 3C 2C",
};

// Lesson 2 starts after five tricks: who played what, North leading each.
constexpr BridgeTutorialPlay kFirstTricks[5][4] = {
    {{0, N, K, SP}, {0, E, 7, SP}, {0, S, 6, SP}, {0, W, 5, SP}},
    {{0, N, 10, SP}, {0, E, K, D}, {0, S, 8, SP}, {0, W, 4, D}},
    {{0, N, A, H}, {0, E, 2, H}, {0, S, K, H}, {0, W, 6, H}},
    {{0, N, J, C}, {0, E, 9, C}, {0, S, 6, C}, {0, W, 7, C}},
    {{0, N, 4, C}, {0, E, 3, C}, {0, S, 2, C}, {0, W, 3, D}},
};

// The calls of the bidding lesson, from the step at which each is on the
// table; the playing and scoring lessons start with all of them.
struct ScriptedCall {
  int step, seat, call;
};
constexpr ScriptedCall kAuction[] = {
    {24, E, BRIDGE_CALL_PASS}, {30, S, BridgeBid(1, BRIDGE_DENOMINATION_HEARTS)}, {37, W, BRIDGE_CALL_PASS},
    {38, N, BridgeBid(3, BRIDGE_DENOMINATION_HEARTS)}, {40, E, BRIDGE_CALL_PASS},
    {42, S, BridgeBid(4, BRIDGE_DENOMINATION_HEARTS)}, {43, W, BRIDGE_CALL_PASS}, {44, N, BRIDGE_CALL_PASS},
    {45, E, BRIDGE_CALL_PASS},
};

void Deal(BridgeHandState& h, const char* const (&deal)[BRIDGE_NUM_PLAYERS]) {
  for (int seat = 0; seat < BRIDGE_NUM_PLAYERS; ++seat) {
    CardCode* hand = h.seats[seat].hand;
    for (int i = 0; i < BRIDGE_HAND_SIZE; ++i) {
      int rank = 0, suit = 0;
      ParseCardCode(deal[seat], i, rank, suit);
      hand[i] = rank == 0 ? EMPTY_CARD : MakeCard(rank, suit);
    }
    SortCardsBySuit(hand, BRIDGE_HAND_SIZE);
  }
}

void Call(BridgeState& state, int seat, int call) {
  if (state.GetCurrentBidder() != seat) Assert("false", "bridgetutorial", __LINE__);
  state.MakeCall(seat, call);
}

// Gathers the complete trick to its winner.
void Gather(BridgeState& state) {
  BridgeHandState& h = state.GetHandState();
  state.EndTrick();
  state.ClearPlayedCards();
  ++h.trickNumber;
}

int TableLesson(int step) { return FindBridgeTutorialLesson(step); }

}  // namespace

const int32_t* GetBridgeTutorialTable() { return &kTable[0][0]; }

const BridgeTutorialPlay* GetBridgeTutorialPlays() { return kPlays; }

const int32_t* GetBridgeTutorialSweeps() { return kSweeps; }

const char* GetBridgeTutorialDeal(int lesson, int seat) {
  if (seat < 0 || seat >= BRIDGE_NUM_PLAYERS) return "";
  return lesson == BRIDGE_TUTORIAL_TRICKS ? kTricksDeal[seat] : kDeal[seat];
}

const char* GetBridgeTutorialHint(int step) {
  if (step == BRIDGE_TUTORIAL_STEP_BID_1H) return "SID_BRIDGE_TUTORIAL_MUST_BID_1H";
  if (step == BRIDGE_TUTORIAL_STEP_BID_4H) return "SID_BRIDGE_TUTORIAL_MUST_BID_4H";
  return nullptr;
}

int FindBridgeTutorialLesson(int step) {
  for (const auto& row : kTable)
    if (row[0] != 0 && row[1] == step) return row[0];
  return 0;
}

const BridgeTutorialPlay* FindBridgeTutorialPlay(int step) {
  for (const BridgeTutorialPlay* play = kPlays; play->step; ++play)
    if (play->step == step) return play;
  return nullptr;
}

int BridgeTutorialExpectedCall(int step) {
  for (const ScriptedCall& call : kAuction)
    if (call.step == step && call.seat == S) return call.call;
  return 0;
}

bool IsBridgeTutorialShowAllHands(const BridgeState& state) {
  return state.IsAuctionOver() && state.GetTrumpSuit() == SPADES;
}

void SetUpBridgeTutorialState(BridgeState& state, int lesson, int step, int (*lessonOfStep)(int)) {
  if (!lessonOfStep) lessonOfStep = TableLesson;
  BridgeHandState& h = state.GetHandState();
  state.NewRubber();
  if (step <= BRIDGE_TUTORIAL_STEP_EMPTY_TABLE) return;
  h.trickNumber = 1;
  if (step != BRIDGE_TUTORIAL_STEP_BEFORE_DEAL) Deal(h, lesson == BRIDGE_TUTORIAL_TRICKS ? kTricksDeal : kDeal);

  if (lesson == BRIDGE_TUTORIAL_TRICKS) {
    for (int call : {BRIDGE_CALL_PASS, BRIDGE_CALL_PASS, BridgeBid(1, BRIDGE_DENOMINATION_SPADES), BRIDGE_CALL_PASS,
                     BRIDGE_CALL_PASS, BRIDGE_CALL_PASS})
      Call(state, state.GetCurrentBidder(), call);
    if (!state.IsAuctionOver()) Assert("bridgeState->IsAuctionOver()", "bridgetutorial", __LINE__);
    for (const auto& trick : kFirstTricks) {
      for (const BridgeTutorialPlay& play : trick) {
        state.PlayCard(play.seat, CardOf(play));
        h.playStarted = 1;
      }
      Gather(state);
    }
  } else if (lesson == BRIDGE_TUTORIAL_BIDDING) {
    for (const ScriptedCall& call : kAuction)
      if (call.step <= step) Call(state, call.seat, call.call);
  } else if (lesson == BRIDGE_TUTORIAL_PLAYING || lesson == BRIDGE_TUTORIAL_SCORING) {
    for (const ScriptedCall& call : kAuction) Call(state, call.seat, call.call);
    if (step >= BRIDGE_TUTORIAL_STEP_PLAY_STARTS) h.playStarted = h.humanDeclares = 1;
  }

  if (lesson == BRIDGE_TUTORIAL_TRICKS || lesson == BRIDGE_TUTORIAL_PLAYING || lesson == BRIDGE_TUTORIAL_SCORING) {
    // The plays and sweeps of the lesson (the scoring lesson scores the
    // playing lesson's hand) up to the step.
    const int own = lesson == BRIDGE_TUTORIAL_SCORING ? BRIDGE_TUTORIAL_PLAYING : lesson;
    const BridgeTutorialPlay* play = kPlays;
    while (play->step && lessonOfStep(play->step) != own) ++play;
    const int32_t* sweep = kSweeps;
    while (*sweep && lessonOfStep(*sweep) != own) ++sweep;
    for (;;) {
      if (play->step && play->step <= step && state.GetCurrentPlayerInPlay() != -1) {
        state.PlayCard(play->seat, CardOf(*play));
        ++play;
        continue;
      }
      if (*sweep && *sweep <= step && state.IsTrickComplete()) {
        Gather(state);
        ++sweep;
        continue;
      }
      break;
    }
  }
  if (lesson == BRIDGE_TUTORIAL_SCORING) state.ScoreHand();

  const int bidder = state.GetCurrentBidder();
  const int player = bidder != -1 ? bidder : state.GetCurrentPlayerInPlay();
  if (player != -1) h.activeSeat = player;
}
