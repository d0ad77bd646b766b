/*
 * Holds the script of the Hearts lesson as constant tables and rebuilds the rules state for a
 * given step of it. The step rows become the table that gives a step its topic, while the plays
 * and sweeps are keyed by the same step numbers, so the tables must be changed together.
 * SetUpHeartsTutorialState starts a new game, lays out the fixed hands and passes that the step
 * has reached, then replays the tricks through HeartsState. The result depends on the topic and
 * step alone, not on what was on the table before.
 */
#include "Card/hearts/heartstutorial.h"

#include <iterator>
#include <string>
#include <vector>

#include "Card/hearts/heartsstate.h"

namespace {

// The rows of each step, as the lesson was written: S the tutor speaks, W
// the player's move (or Next), E wait for Next, A the table does the next
// step's action (a play, a sweep, the deal or the exchange).
constexpr const char* kLesson[] = {
    // The overview.
    "1 1 SSSE",
    // Taking tricks with short hands.
    "2 2 SSSA", "2 3 S", "2 4 W", "2 5 SA", "2 6 SA", "2 7 SA", "2 8 SE",
    // Passing.
    "3 9 SA", "3 10 S", "3 11 S", "3 12 W", "3 13 A", "3 14 E",
    // The hand played out.
    "4 15 SSA", "4 16 SA", "4 17 A", "4 18 SW", "4 19 SA", "4 20 A", "4 21 A", "4 22 SW", "4 23 A", "4 24 SA",
    "4 25 SW", "4 26 A", "4 27 A", "4 28 A", "4 29 A", "4 30 A", "4 31 SW", "4 32 SA", "4 33 A", "4 34 SA",
    "4 35 A", "4 36 A", "4 37 SW", "4 38 A", "4 39 SA", "4 40 SA", "4 41 SEA", "4 42 A", "4 43 W", "4 44 A",
    "4 45 A", "4 46 A", "4 47 W", "4 48 A", "4 49 A", "4 50 A", "4 51 A", "4 52 A", "4 53 W", "4 54 A",
    "4 55 A", "4 56 A", "4 57 A", "4 58 A", "4 59 W", "4 60 A", "4 61 A", "4 62 W", "4 63 A", "4 64 A",
    "4 65 A", "4 66 A", "4 67 A", "4 68 A", "4 69 W", "4 70 A", "4 71 A", "4 72 W", "4 73 A", "4 74 A",
    "4 75 A", "4 76 A", "4 77 W", "4 78 A", "4 79 A", "4 80 A", "4 81 E",
    // Scoring.
    "5 82 SSSS", "5 83 S", "5 84 SE",
};

// The row count is taken from the array, so rows can be added to the lesson without a separate
// number to keep in step.
std::vector<int32_t> BuildTable() {
  return BuildCardLessonTable(kLesson, static_cast<int>(std::size(kLesson)), HEARTS_TUTORIAL_FIRST_LINE);
}

// Seat numbers in the order used by the hand and pass arrays, which lets the rows below be read as
// a card table.
constexpr int S = 0, W = 1, N = 2, E = 3;

// A row is step, seat, rank, suit: {3, E, 7, DIAMONDS} has East play the seven of diamonds at step
// 3. Four plays make a trick, and the step in kSweeps that follows them clears it: plays 16 to 19,
// sweep 20. The rows stay in step order and end with a row of zeros.
constexpr HeartsTutorialPlay kPlays[] = {
    // The short hands.
    {3, E, 7, DIAMONDS}, {5, S, 10, DIAMONDS}, {6, W, KING, HEARTS}, {7, N, QUEEN, DIAMONDS},
    // Tricks 1 to 13.
    {16, W, 2, CLUBS}, {17, N, ACEHIGH, CLUBS}, {18, E, KING, CLUBS}, {19, S, 7, CLUBS},
    {21, N, QUEEN, DIAMONDS}, {22, E, JACK, DIAMONDS}, {23, S, ACEHIGH, DIAMONDS}, {24, W, 10, DIAMONDS},
    {26, S, 8, SPADES}, {27, W, 10, SPADES}, {28, N, 9, SPADES}, {29, E, JACK, SPADES},
    {31, E, 6, DIAMONDS}, {32, S, JACK, HEARTS}, {33, W, 4, DIAMONDS}, {34, N, 5, DIAMONDS},
    {37, E, 4, HEARTS}, {38, S, 3, HEARTS}, {39, W, QUEEN, SPADES}, {40, N, KING, HEARTS},
    {42, N, 3, DIAMONDS}, {43, E, 7, DIAMONDS}, {44, S, 10, HEARTS}, {45, W, 2, DIAMONDS},
    {47, E, 5, CLUBS}, {48, S, 4, CLUBS}, {49, W, 8, CLUBS}, {50, N, QUEEN, CLUBS},
    {52, N, 3, CLUBS}, {53, E, 10, CLUBS}, {54, S, 6, CLUBS}, {55, W, JACK, CLUBS},
    {57, W, 2, SPADES}, {58, N, 4, SPADES}, {59, E, KING, SPADES}, {60, S, 3, SPADES},
    {62, E, 5, SPADES}, {63, S, 8, HEARTS}, {64, W, ACEHIGH, SPADES}, {65, N, 6, SPADES},
    {67, W, 8, DIAMONDS}, {68, N, QUEEN, HEARTS}, {69, E, KING, DIAMONDS}, {70, S, 7, HEARTS},
    {72, E, 9, CLUBS}, {73, S, 6, HEARTS}, {74, W, 9, DIAMONDS}, {75, N, 9, HEARTS},
    {77, E, ACEHIGH, HEARTS}, {78, S, 2, HEARTS}, {79, W, 7, SPADES}, {80, N, 5, HEARTS},
    {0, 0, 0, 0},
};

// One step per trick, the first for the short hands and the rest for the thirteen tricks. A sweep
// need not come right after the fourth play: the trick of steps 31 to 34 is swept at 36, since 35
// is neither.
constexpr int32_t kSweeps[] = {8, 20, 25, 30, 36, 41, 46, 51, 56, 61, 66, 71, 76, 81, 0};

constexpr const char* kShortHands[4] = {"JH AS 8S 10D 5D 4D 7C", "KH QH 2H 7S JC 8C 2C", "AH 4H 9S 4S QD AC 3C",
                                        "7H 8H JS 5S AD 7D 6D"};
// The hands before the pass. kPasses must name cards found in the same seat's row here, and the
// plays of steps 16 to 80 follow from the hands after the exchange.
constexpr const char* kFullHands[4] = {
    "JH 10H 6H 3H 2H AS 8S 3S 9D 7C 6C 4C 2C", "KH QH 9H QS 10S 7S 2S 10D 8D 4D 2D JC 8C",
    "AH 5H 4H KS 9S 6S 4S QD 5D 3D AC QC 3C", "7H 8H JS 5S AD KD JD 7D 6D KC 10C 9C 5C"};
constexpr const char* kPasses[4] = {"AS 9D 2C", "KH QH 9H", "KS AH 4H", "8H 7H AD"};

// A seat outside 0 to 3 gets an empty text instead of an access past the array.
const char* SeatText(const char* const (&texts)[4], int seat) { return seat >= 0 && seat < 4 ? texts[seat] : ""; }

// Asks for all the hand's positions and skips those that give EMPTY_CARD, so the seven-card short
// hands and the full hands can share it. The old hand is cleared first, since AddCard would
// otherwise add to it.
void SetHand(HeartsSeat& seat, const char* text) {
  ClearCards(seat.hand, HEARTS_HAND_SIZE);
  for (int i = 0; i < HEARTS_HAND_SIZE; ++i)
    if (CardCode card = GetCardLessonCard(text, i); card != EMPTY_CARD) AddCard(seat.hand, HEARTS_HAND_SIZE, card);
}

void ChoosePass(HeartsState& state, int seat) {
  for (int i = 0; i < HEARTS_PASS_SIZE; ++i) state.SelectPassCard(seat, GetCardLessonCard(kPasses[seat], i));
  state.m_oRecord.seats[seat].passDone = true;
}

// Plays and sweeps the topic's tricks up to the step.
void ReplayTo(HeartsState& state, int topic, int step) {
  HeartsStateRecord& r = state.m_oRecord;
  // Scoring has no plays of its own: its steps begin at 82 and the last play is at 80. It replays
  // the playing topic instead, so step 83 starts from the finished hand.
  const int lessonTopic = topic == HEARTS_TUTORIAL_SCORING ? HEARTS_TUTORIAL_PLAYING : topic;
  ReplayCardLesson(
      kPlays, kSweeps, lessonTopic, step, FindHeartsTutorialTopic,
      [&](const HeartsTutorialPlay&) { return !state.IsTrickComplete(); },
      [&](const HeartsTutorialPlay& play) { state.PlayCard(play.seat, CardOf(play)); },
      [&](int32_t) { return state.IsTrickComplete(); },
      [&] {
        // The winner has to be read while the four cards are still on the table, so clearing comes
        // after it. The winner then leads the next trick.
        state.RecordTrick();
        r.leader = static_cast<int8_t>(state.GetCurrentTrickWinner());
        state.ClearPlayedCards();
        ++r.trickNumber;
      });
}

}  // namespace

// Built on the first call and kept for the life of the program, so the pointer stays valid and
// callers must not free it.
const int32_t* GetHeartsTutorialTable() {
  static const std::vector<int32_t> table = BuildTable();
  return table.data();
}

const HeartsTutorialPlay* GetHeartsTutorialPlays() { return kPlays; }
const int32_t* GetHeartsTutorialSweeps() { return kSweeps; }
const char* GetHeartsTutorialShortHand(int seat) { return SeatText(kShortHands, seat); }
const char* GetHeartsTutorialFullHand(int seat) { return SeatText(kFullHands, seat); }
const char* GetHeartsTutorialPass(int seat) { return SeatText(kPasses, seat); }

int FindHeartsTutorialTopic(int step) { return FindCardLessonTopic(GetHeartsTutorialTable(), step); }

const HeartsTutorialPlay* FindHeartsTutorialPlay(int step) { return FindCardLessonPlay(kPlays, step); }

bool IsHeartsTutorialPassCard(CardCode card) {
  for (int i = 0; i < HEARTS_PASS_SIZE; ++i)
    if (GetCardLessonCard(kPasses[S], i) == card) return true;
  return false;
}

void SetUpHeartsTutorialState(HeartsState& state, int topic, int step) {
  HeartsStateRecord& r = state.m_oRecord;
  state.NewGame();
  r.dealer = N;
  r.leader = E;
  r.passDirection = HEARTS_PASS_LEFT;
  // The overview needs no cards, so it stops before a hand is laid out.
  if (topic == HEARTS_TUTORIAL_OVERVIEW) return;
  r.trickNumber = 1;
  // The full hands appear from step 10 on; step 9 opens the passing topic with the table still
  // undealt.
  if (step > HEARTS_TUTORIAL_STEP_FACE_UP_BELOW) {
    for (int seat = 0; seat < HEARTS_NUM_PLAYERS; ++seat) {
      SetHand(r.seats[seat], kFullHands[seat]);
      SortCards(r.seats[seat].hand, HEARTS_HAND_SIZE, 3);
    }
  }
  // The other three seats have chosen by step 11, while South's cards wait until step 13. At step
  // 12 the choice is therefore still the player's to make.
  if (step >= 11)
    for (int seat : {W, N, E}) ChoosePass(state, seat);
  if (step >= HEARTS_TUTORIAL_STEP_PASS) ChoosePass(state, S);
  // The exchange needs the four selections, and a step that gets here has passed both tests above.
  if (step >= HEARTS_TUTORIAL_STEP_EXCHANGE) {
    state.ExchangePassedCards();
    r.passStarted = true;
  }
  if (topic == HEARTS_TUTORIAL_TRICKS) {
    for (int seat = 0; seat < HEARTS_NUM_PLAYERS; ++seat) {
      SetHand(r.seats[seat], kShortHands[seat]);
      r.seats[seat].passDone = true;
    }
    // No pass is pending: the trick can be played at once.
    r.passStarted = true;
    r.leader = E;
  } else if (topic == HEARTS_TUTORIAL_PLAYING || topic == HEARTS_TUTORIAL_SCORING) {
    // South passes the two of clubs to the left, so after the exchange West holds it and leads it
    // at step 16.
    r.leader = W;
  }
  if (topic == HEARTS_TUTORIAL_TRICKS || topic == HEARTS_TUTORIAL_PLAYING || topic == HEARTS_TUTORIAL_SCORING)
    ReplayTo(state, topic, step);
}
