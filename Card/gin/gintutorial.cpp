/*
 * Holds the Gin lesson as data and rebuilds the card table from it. The step number ties the parts
 * together: the table says what happens at a step, the Allows functions and the expected discard
 * say what the player may do there, and the pointer cards what is pointed at.
 * SetUpGinTutorialState starts a new match, deals a fixed deck and replays the scripted moves up
 * to the step, so a step is reached from the beginning and not from the one before it. Decks,
 * script and step lists describe the same hands and must be changed together.
 */
#include "Card/gin/gintutorial.h"

#include <algorithm>

#include "Card/gin/ginstate.h"
#include "kivlib/platform/osutil.h"

namespace {

constexpr int SAY = 2, PLAYER = 3, NEXT = 4, PLAY = 5;
// A spoken line by its place after the first.
constexpr int32_t L(int n) { return GIN_TUTORIAL_FIRST_LINE + n; }

// Steps do not go down from row to row, and rows with the same step share one state of the card
// table. A new row must also be counted in the assertion below.
constexpr int32_t kTable[][5] = {
    {1, 1, SAY, L(0), 0},    {1, 1, SAY, L(2), 0},    {1, 1, NEXT, 0, 0},
    {2, 2, SAY, L(4), 0},    {2, 2, PLAY, 0, 0},      {2, 3, SAY, L(6), 0},    {2, 4, NEXT, 0, 0},
    {2, 5, SAY, L(8), 0},    {2, 5, NEXT, 0, 0},      {2, 6, SAY, L(10), 0},   {2, 7, NEXT, 0, 0},
    {3, 8, SAY, L(12), 0},   {3, 8, SAY, L(14), 0},   {3, 8, PLAYER, 0, 0},    {3, 9, SAY, L(16), 0},
    {3, 9, PLAY, 0, 0},      {3, 10, PLAYER, 0, 0},   {3, 11, SAY, L(18), 0},  {3, 11, NEXT, 0, 0},
    {3, 11, SAY, L(20), 0},  {3, 12, PLAYER, 0, 0},   {3, 13, SAY, L(22), 0},  {3, 13, PLAY, 0, 0},
    {3, 14, PLAY, 0, 0},     {3, 15, SAY, L(24), 0},  {3, 15, NEXT, 0, 0},     {3, 15, SAY, L(26), 0},
    {3, 15, PLAYER, 0, 0},   {3, 16, SAY, L(28), 0},  {3, 16, NEXT, 0, 0},     {3, 16, SAY, L(30), 0},
    {3, 17, PLAYER, 0, 0},   {3, 18, SAY, L(32), 0},  {3, 18, PLAY, 0, 0},     {3, 19, SAY, L(34), 0},
    {3, 19, PLAY, 0, 0},     {3, 20, SAY, L(36), 0},  {3, 20, PLAYER, 0, 0},   {3, 21, SAY, L(38), 0},
    {3, 22, PLAYER, 0, 0},   {3, 23, SAY, L(42), 0},  {3, 24, SAY, L(44), 0},  {3, 25, SAY, L(46), 0},
    {3, 25, SAY, L(48), 0},  {3, 26, SAY, L(50), 0},  {3, 27, SAY, L(52), 0},  {3, 28, SAY, L(54), 0},
    {3, 29, SAY, L(56), 0},  {3, 29, NEXT, 0, 0},     {4, 30, SAY, L(58), 0},  {4, 30, SAY, L(60), 0},
    {4, 30, PLAY, 0, 0},     {4, 31, SAY, L(62), 0},  {4, 31, PLAY, 0, 0},     {4, 32, PLAYER, 0, 0},
    {4, 33, PLAY, 0, 0},     {4, 34, SAY, L(64), 0},  {4, 34, PLAY, 0, 0},     {4, 35, SAY, L(66), 0},
    {4, 35, PLAYER, 0, 0},   {4, 36, SAY, L(68), 0},  {4, 36, NEXT, 0, 0},     {4, 36, SAY, L(70), 0},
    {4, 37, PLAYER, 0, 0},   {4, 38, PLAY, 0, 0},     {4, 39, PLAY, 0, 0},     {4, 40, SAY, L(72), 0},
    {4, 40, PLAYER, 0, 0},   {4, 41, SAY, L(74), 0},  {4, 41, PLAYER, 0, 0},   {4, 42, PLAYER, 0, 0},
    {4, 43, SAY, L(76), 0},  {4, 44, SAY, L(78), 0},  {4, 44, SAY, L(80), 0},  {4, 45, SAY, L(82), 0},
    {4, 46, SAY, L(84), 0},  {4, 46, NEXT, 0, 0},     {5, 47, SAY, L(86), 0},  {5, 47, SAY, L(88), 0},
    {5, 47, SAY, L(90), 0},  {5, 48, SAY, L(92), 0},  {5, 49, SAY, L(94), 0},  {5, 50, SAY, L(96), 0},
    {5, 51, SAY, L(98), 0},  {5, 51, NEXT, 0, 0},     {0, 0, 0, 0, 0},
};
static_assert(sizeof kTable / sizeof kTable[0] == 86, "the lesson has 85 rows and the end");

// The order of the cards carries the script. In the first deck seat 0 is dealt 6D 5S 8H 10D 6S KC
// 9H 6C 4S JD, and JH is turned up. It draws 7S and 6H and takes 10H; having given up KC, JD and
// 10D it holds 4S to 7S, three sixes and 8H to 10H, which is gin.
const char* const kDecks[3] = {
    "6D 10H 5S 8C 8H 8D 10D 3S 6S AS KC KH 9H JC 6C KS 4S 7C JD 2S 8S 9S 10S JS QS AH 2H 3H 4H 5H 7H QH AD 2D 3D "
    "4D 5D 7D 9D QD AC 2C 3C 4C 5C 9C 10C QC KD 6H 7S JH",
    "QH 8D 9D AC AS 5H 4C 4S 6H AH 6D QS 4H QC 5C JD QD 2H 2C 7D 2S 3S 5S 6S 8S 9S 10S JS KS 3H 8H 9H 10H JH KH AD "
    "2D 3D 4D 5D 10D KD 3C 6C 7C 8C 10C JC KC 7S 7H 9C",
    "3H 10D 4H JD 5H QD JC 10H QC 10C KC 10S 7S 7H 7C 9C 7D 9S 3S 2D 2S 4S 5S 6S 8S JS QS KS AH 2H 6H 8H 9H JH QH "
    "KH AD 3D 4D 5D 6D 8D 9D KD AC 2C 3C 4C 5C 6C 8C AS",
};

bool OneOf(int step, std::initializer_list<int> steps) {
  return std::find(steps.begin(), steps.end(), step) != steps.end();
}

CardCode C(int rank, int suit) { return MakeCard(rank, suit); }

// One scripted move: from its step on it is part of the table.
enum MoveKind { PASS, STOCK, DISCARDS, DISCARD, KNOCK, ARM, SCORE, NEW_HAND, DEAL };
// The card is read for DISCARD and KNOCK, the deck for DEAL; the seat is ignored by DEAL, ARM,
// SCORE and NEW_HAND.
struct Move {
  int step, kind, seat;
  CardCode card;
  int deck;
};

}  // namespace

const int32_t* GetGinTutorialTable() { return &kTable[0][0]; }

const char* GetGinTutorialDeck(int deck) { return deck >= 0 && deck < 3 ? kDecks[deck] : ""; }

bool GinTutorialAllowsPass(int step) { return OneOf(step, {9, 33}); }
// Step 42 is listed although no discard is expected at it: the cards must take the click so that
// the display can tell the player to knock first.
bool GinTutorialAllowsCard(int step) { return OneOf(step, {13, 18, 23, 38, 42, 43}); }
bool GinTutorialAllowsStock(int step) { return OneOf(step, {11, 16}); }
bool GinTutorialAllowsDiscards(int step) { return OneOf(step, {21, 36, 41}); }
bool GinTutorialNeedsKnock(int step) { return step == GIN_TUTORIAL_STEP_KNOCK; }

CardCode GinTutorialExpectedDiscard(int step) {
  switch (step) {
    case 13: return C(KING, CLUBS);
    case 18:
    case 38: return C(JACK, DIAMONDS);
    case 23: return C(10, DIAMONDS);
    case 43: return C(5, HEARTS);
    case GIN_TUTORIAL_STEP_KNOCK: return EMPTY_CARD;
    default:
      Assert("false", "gintutorial", __LINE__);
      return EMPTY_CARD;
  }
}

// Writes at most slots cards; a step without pointers gives 0. Steps 12, 17, 22, 37 and 42 point
// at the card that has to be discarded one step later.
int GetGinTutorialPointerCards(int step, CardCode* out, int slots) {
  int n = 0;
  auto put = [&](CardCode card) {
    if (n < slots) out[n++] = card;
  };
  switch (step) {
    case 4:
      for (int rank : {4, 5, 6}) put(C(rank, SPADES));
      break;
    case 5:
      for (int suit : {SPADES, DIAMONDS, CLUBS}) put(C(6, suit));
      break;
    case 6:
      put(C(8, HEARTS));
      put(C(9, HEARTS));
      put(C(10, DIAMONDS));
      put(C(JACK, DIAMONDS));
      break;
    case 12: put(C(KING, CLUBS)); break;
    case 17:
    case 37: put(C(JACK, DIAMONDS)); break;
    case 22: put(C(10, DIAMONDS)); break;
    case GIN_TUTORIAL_STEP_KNOCK: put(C(5, HEARTS)); break;
    default: break;
  }
  return n;
}

// Adds cards to the hands and the stock without clearing them, so they must be empty:
// SetUpGinTutorialState starts a match or a hand first. The dealer must be set by then, as the
// first card goes to the other seat.
void DealGinTutorialDeck(GinState& state, const char* deck) {
  GinStateRecord& r = state.m_oRecord;
  CardCode cards[GIN_DECK_SIZE] = {};
  for (int i = 0; i < GIN_DECK_SIZE; ++i) {
    int rank = 0, suit = 0;
    ParseCardCode(deck, i, rank, suit);
    // Gin ranks run from ACELOW to KING, so an ace read as high is lowered; otherwise it would lie
    // outside the pack and could not join a 2 and a 3 in a run.
    cards[i] = rank == 0 ? EMPTY_CARD : MakeCard(rank == ACEHIGH ? ACELOW : rank, suit);
  }
  int seat = GinState::Opponent(r.dealer);
  for (int i = 0; i < 2 * GIN_DEAL_SIZE; ++i) {
    AddCard(r.seats[seat].hand, GIN_HAND_SIZE, cards[i]);
    seat = GinState::Opponent(seat);
  }
  for (int i = 2 * GIN_DEAL_SIZE; i < GIN_DECK_SIZE; ++i) AddCard(r.stock, GIN_DECK_SIZE, cards[i]);
  state.TurnUpCard();
  for (GinSeat& s : r.seats) SortCardsByRank(s.hand, GIN_HAND_SIZE);
}

bool SetUpGinTutorialState(GinState& state, int topic, int step) {
  GinStateRecord& r = state.m_oRecord;
  r.matchesStarted = 0;
  r.dealer = 1;
  state.NewMatch();
  r.activeSeat = -1;
  if (topic == GIN_TUTORIAL_SCORING) {
    DealGinTutorialDeck(state, kDecks[2]);
    r.knockArmed = true;
    // With the knocker set before the scoring, the grouping of seat 1 can lay off its 7H on the
    // three sevens of seat 0. That leaves seat 1 with 9C 9S 2D, twenty points, against the 3S of
    // seat 0.
    r.knocker = 0;
    r.seats[0].boxes = 3;
    r.seats[1].boxes = 1;
    r.seats[0].gameScore = 96;
    r.seats[1].gameScore = 23;
    state.ScoreHand();
    return true;
  }
  if (topic < GIN_TUTORIAL_INTRODUCTION || topic > GIN_TUTORIAL_HAND_2) return false;
  static const Move kMoves[] = {
      {3, DEAL, 0, EMPTY_CARD, 0},
      {9, PASS, 0, EMPTY_CARD, 0},
      {10, PASS, 1, EMPTY_CARD, 0},
      {11, STOCK, 0, EMPTY_CARD, 0},
      {13, DISCARD, 0, C(KING, CLUBS), 0},
      {14, DISCARDS, 1, EMPTY_CARD, 0},
      {15, DISCARD, 1, C(JACK, CLUBS), 0},
      {16, STOCK, 0, EMPTY_CARD, 0},
      {18, DISCARD, 0, C(JACK, DIAMONDS), 0},
      {19, STOCK, 1, EMPTY_CARD, 0},
      {20, DISCARD, 1, C(10, HEARTS), 0},
      {21, DISCARDS, 0, EMPTY_CARD, 0},
      {23, KNOCK, 0, C(10, DIAMONDS), 0},
      {24, SCORE, 0, EMPTY_CARD, 0},
      {30, NEW_HAND, 0, EMPTY_CARD, 0},
      {31, DEAL, 0, EMPTY_CARD, 1},
      {32, PASS, 1, EMPTY_CARD, 0},
      {33, PASS, 0, EMPTY_CARD, 0},
      {34, STOCK, 1, EMPTY_CARD, 0},
      {35, DISCARD, 1, C(9, DIAMONDS), 0},
      {36, DISCARDS, 0, EMPTY_CARD, 0},
      {38, DISCARD, 0, C(JACK, DIAMONDS), 0},
      {39, STOCK, 1, EMPTY_CARD, 0},
      {40, DISCARD, 1, C(QUEEN, DIAMONDS), 0},
      {41, DISCARDS, 0, EMPTY_CARD, 0},
      {42, ARM, 0, EMPTY_CARD, 0},
      {43, KNOCK, 0, C(5, HEARTS), 0},
      {44, SCORE, 0, EMPTY_CARD, 0},
  };
  bool standings = false;
  for (const Move& move : kMoves) {
    // The loop ends at the first later move, so kMoves must stay in order of steps. A move whose
    // step equals the requested one is still made.
    if (move.step > step) break;
    switch (move.kind) {
      case DEAL: DealGinTutorialDeck(state, kDecks[move.deck]); break;
      case PASS: state.Pass(move.seat); break;
      case STOCK: state.DrawFromStock(move.seat); break;
      case DISCARDS: state.DrawFromDiscards(move.seat); break;
      case DISCARD:
      case KNOCK:
        state.SortDrawnCard(move.seat);
        state.Discard(move.seat, move.card, move.kind == KNOCK);
        break;
      case ARM: r.knockArmed = true; break;
      case SCORE:
        state.ScoreHand();
        r.handScored = true;
        // A set-up for the second hand passes the first scoring on its way and must not show the
        // standings for it. The second scoring has nothing after it to hide them again.
        standings = move.step == GIN_TUTORIAL_STEP_SCORE_2 || step < GIN_TUTORIAL_STEP_NEW_HAND;
        break;
      case NEW_HAND:
        standings = false;
        // The script of the second hand opens with a pass by seat 1, so seat 0 must be the dealer
        // after this call, or the next deal gives the two hands to the wrong seats.
        state.NewHand();
        break;
      default: break;
    }
  }
  // In the first two topics nobody is active, and the -1 set above stays.
  if (topic >= GIN_TUTORIAL_HAND_1) r.activeSeat = r.currentSeat;
  return standings;
}
