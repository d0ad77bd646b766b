#include "Card/bridge/bridgetutorial.h"

#include <iterator>
#include <vector>

#include "Card/bridge/bridgestate.h"
#include "kivlib/platform/osutil.h"

namespace {

// Each step's rows end with the way to the next step: the person's move
// (W), the game's scripted move (A) or Next (E); a line (S, each the next
// even one), a pause (P) or Next may come before it.
constexpr const char* kLesson[] = {
    "1 1 S P30 S E",
    "2 2 S P30 S E", "2 3 S P30 S A", "2 4 P15 A", "2 5 S P15", "2 6 S W", "2 7 P15 A", "2 8 S A", "2 9 P15 A",
    "2 10 P15 A", "2 11 S P30 S E", "2 12 S W", "2 13 P15 A", "2 14 A", "2 15 S A", "2 16 S E",
    "3 17 S A", "3 18 S E", "3 19 S E", "3 20 S E", "3 21 S P30 S E", "3 22 S E", "3 23 S A", "3 24 S P15",
    "3 25 S E", "3 26 S E", "3 27 S P15", "3 28 S P15", "3 29 S W", "3 30 S E", "3 31 S E", "3 32 S E", "3 33 S E",
    "3 34 S P15", "3 35 S E", "3 36 S A", "3 37 P15 A", "3 38 S A", "3 39 P15 A", "3 40 S P15", "3 41 S W",
    "3 42 S A", "3 43 P15 A", "3 44 P15 A", "3 45 S P30", "3 46 S E",
    "4 47 S P30 S A", "4 48 S W", "4 49 P15 A", "4 50 S W", "4 51 A", "4 52 S W", "4 53 P15 A", "4 54 W",
    "4 55 P15 A", "4 56 A", "4 57 S W", "4 58 P15 A", "4 59 W", "4 60 P15 A", "4 61 A", "4 62 S W", "4 63 P15 A",
    "4 64 S W", "4 65 P15 A", "4 66 A", "4 67 S W", "4 68 P15 A", "4 69 W", "4 70 P15 A", "4 71 A", "4 72 S A",
    "4 73 W", "4 74 P15 A", "4 75 W", "4 76 A", "4 77 W", "4 78 P15 A", "4 79 W", "4 80 P15 A", "4 81 A", "4 82 S A",
    "4 83 W", "4 84 P15 A", "4 85 W", "4 86 A", "4 87 W", "4 88 P15 A", "4 89 S W", "4 90 P15 A", "4 91 A", "4 92 W",
    "4 93 P15 A", "4 94 S W", "4 95 P15 A", "4 96 A", "4 97 W", "4 98 P15 A", "4 99 W", "4 100 P15 A", "4 101 A",
    "4 102 W", "4 103 P15 A", "4 104 W", "4 105 P15 A", "4 106 A", "4 107 S W", "4 108 P15 A", "4 109 W",
    "4 110 P15 A", "4 111 A", "4 112 S E",
    "5 113 S E", "5 114 S E", "5 115 S E", "5 116 S E",
};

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
    for (int i = 0; i < BRIDGE_HAND_SIZE; ++i) hand[i] = GetCardLessonCard(deal[seat], i);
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

const int32_t* GetBridgeTutorialTable() {
  static const std::vector<int32_t> table =
      BuildCardLessonTable(kLesson, static_cast<int>(std::size(kLesson)), BRIDGE_TUTORIAL_FIRST_LINE);
  return table.data();
}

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

int FindBridgeTutorialLesson(int step) { return FindCardLessonTopic(GetBridgeTutorialTable(), step); }

const BridgeTutorialPlay* FindBridgeTutorialPlay(int step) { return FindCardLessonPlay(kPlays, step); }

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
    ReplayCardLesson(
        kPlays, kSweeps, own, step, lessonOfStep,
        [&](const BridgeTutorialPlay&) { return state.GetCurrentPlayerInPlay() != -1; },
        [&](const BridgeTutorialPlay& play) { state.PlayCard(play.seat, CardOf(play)); },
        [&](int32_t) { return state.IsTrickComplete(); }, [&] { Gather(state); });
  }
  if (lesson == BRIDGE_TUTORIAL_SCORING) state.ScoreHand();

  const int bidder = state.GetCurrentBidder();
  const int player = bidder != -1 ? bidder : state.GetCurrentPlayerInPlay();
  if (player != -1) h.activeSeat = player;
}
