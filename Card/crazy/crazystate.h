// Crazy Eights for two to four seats: the 908-byte state block (also the
// game's part of a saved game) with its snapshot, and the rules that change
// it: the deal, what may be played, wild eights and the named suit, the draw
// penalties, skips and reversals of very crazy eights, drawing, passing,
// reshuffling the discards, scoring and the end of a hand and a game.
// Seats are 0 to 3 (south, west, north, east); the occupied seats come first.
#pragma once

#include <cstdint>

#include "Card/card.h"
#include "Card/crazy/crazyhooks.h"

class LogicalDeck;
class Random;
class RecordStream;

constexpr int CRAZY_STATE_SIZE = 908;
constexpr int CRAZY_SEATS = 4;
constexpr int CRAZY_PILE_SIZE = 52;

// What GetSpecialValue is asked for.
enum CrazySpecial {
  CRAZY_RANK_WILD = 0,
  CRAZY_RANK_DRAW2 = 1,
  CRAZY_RANK_SKIP = 2,
  CRAZY_RANK_DRAW5 = 3,
  CRAZY_SUIT_DRAW5 = 4,
  CRAZY_RANK_REVERSE = 5,
};

// What just happened, for the characters' chat; -1 when nothing.
enum CrazyEvent {
  CRAZY_EVENT_NONE = -1,
  CRAZY_EVENT_SUIT_CHOSEN = 0,
  CRAZY_EVENT_DREW = 1,
  CRAZY_EVENT_DREW_MANY = 2,
  CRAZY_EVENT_DREW_THEN_PLAYABLE = 3,
  CRAZY_EVENT_DRAW2 = 4,
  CRAZY_EVENT_SKIP = 5,
  CRAZY_EVENT_DRAW5 = 6,
  CRAZY_EVENT_REVERSE = 7,
  CRAZY_EVENT_PASS = 8,
  CRAZY_EVENT_HAND_BLOCKED = 10,
  CRAZY_EVENT_HAND_WON = 11,
};

// What the table says; 9 to 15 mean (code - 8) more cards to draw.
enum CrazyMessage {
  CRAZY_MSG_NONE = 0,
  CRAZY_MSG_CHOOSE_SUIT = 1,
  CRAZY_MSG_REVERSED = 2,
  CRAZY_MSG_SKIPPED = 3,
  CRAZY_MSG_DRAW2 = 4,
  CRAZY_MSG_DRAW4 = 5,
  CRAZY_MSG_DRAW6 = 6,
  CRAZY_MSG_DRAW8 = 7,
  CRAZY_MSG_DRAW5 = 8,
  CRAZY_MSG_DRAW_MORE = 9,
  CRAZY_MSG_HAND_WON = 16,
  CRAZY_MSG_HAND_BLOCKED = 17,
};

// The queen of spades' penalty: 100 plus the cards still to draw.
constexpr int CRAZY_DRAW5_PENALTY = 105;

struct CrazySeatRecord {
  CardCode hand[52] = {};
  int32_t score = 0;
  int32_t previousScore = 0;
  int32_t playStreak = 0;
  uint8_t hasDrawn = 0;
  int32_t mostCardsHeld = 5;
  uint8_t namedSuit[5] = {};
  uint8_t drewOnSuit[5] = {};
  int32_t suitReserve[5] = {};

  void Sync(RecordStream& stream);
};

struct CrazyStateBlock {
  int32_t gamesStarted = 0;
  int32_t handNumber = 0;
  int32_t dealer = 3;
  int32_t currentSeat = 0;
  int32_t chosenSuit = -1;
  int32_t penalty = 0;
  int32_t direction = 0;
  int32_t consecutivePasses = 0;
  uint8_t humanActed = 0;
  CardCode reservedCard = EMPTY_CARD;
  CardCode drawPile[CRAZY_PILE_SIZE] = {};
  int32_t drawPileTop = -1;
  CardCode discardPile[CRAZY_PILE_SIZE] = {};
  int32_t discardPileTop = -1;
  uint8_t gameEndHandled = 0;
  uint8_t reserved253 = 0;
  uint8_t computerDelayArmed = 0;
  uint8_t handEndHandled = 0;
  int32_t waitingSeat = -1;
  int32_t event = CRAZY_EVENT_NONE;
  int32_t eventSeat = -1;
  int32_t failedDraws = 0;
  int32_t consecutiveTwos = 0;
  int32_t message = CRAZY_MSG_NONE;
  uint8_t effect = 0;
  uint8_t lookAwayNeeded = 0;
  uint8_t lookAwayShown = 0;
  CrazySeatRecord seats[CRAZY_SEATS];

  // Both directions of the 908-byte layout; padding is written as zeros.
  void Sync(RecordStream& stream);
};

class CrazyState {
 public:
  CrazyState(CrazyHooks& hooks, Random& random);

  CrazyStateBlock block;     // the live state
  CrazyStateBlock snapshot;  // the state at the start of the flow's last step

  // --- Record ----------------------------------------------------------------
  void Sync(RecordStream& stream) { block.Sync(stream); }
  void TakeSnapshot() { snapshot = block; }
  // Whether the block could come from a real game: nothing dealt before the
  // deal, else each of the 52 cards once over the piles and hands; pile tops
  // in range; seats, suit, penalty, direction, event and message known. A
  // restored block that fails is refused.
  bool IsValid() const;

  // --- Options -----------------------------------------------------------------
  int GetGameType() const { return Settings().gameType; }
  void SetGameType(int type) { Settings().gameType = type; }
  bool IsAutomaticDraw() const { return Settings().automaticDraw != 0; }
  void SetAutomaticDraw(bool on) { Settings().automaticDraw = on ? 1 : 0; }
  bool IsReshuffleDiscardsOn() const { return Settings().reshuffle != 0; }
  void SetReshuffleDiscardsOn(int on) { Settings().reshuffle = on != 0 ? 1 : 0; }
  int GetTargetScore() const { return Settings().targetScore; }
  void SetTargetScore(int score) { Settings().targetScore = score; }
  int GetSkillLevel() const { return Settings().skill; }
  void SetSkillLevel(int skill) { Settings().skill = skill; }
  static int GetSpecialValue(int kind);
  static int GetCardPoints(CardCode card);
  // Plays since a seat last held fewer cards than ever before in the hand.
  int GetStalledPlays() const { return m_nStalledPlays; }
  static constexpr int STALL_ROUNDS = 500;

  // --- Set-up and whole game ---------------------------------------------------
  void Init();
  void NewGame();
  void NewHand();
  // Deals as the deal script does: one card at a time in turn order from the
  // player after the dealer (seven each for two players, five for more), the
  // rest onto the draw pile, its top turned up; an eight up names its own
  // suit. Sets the look-away flag for the first player and sorts the hands.
  void DealFrom(LogicalDeck& deck);
  bool IsDealPending() const { return block.drawPileTop < 0 && block.discardPileTop < 0; }
  bool IsHandOver() const;
  int GetHandWinner() const;
  void ScoreHand();
  int GetHandPoints(int seat) const;
  bool IsGameOver() const { return GetGameWinner() != -1; }
  int GetGameWinner() const;
  bool IsGameWinnerHuman() const;
  bool IsFirstTurnOfGame() const;

  // --- Seats and turns ---------------------------------------------------------
  int CountOccupiedSeats() const;
  int CountHumanSeats() const;
  bool IsCurrentPlayerHuman() const { return m_rHooks.IsPlayerHuman(block.currentSeat); }
  int GetNextSeatInDirection(int seat, bool counterClockwise) const;
  int GetNextSeat(int seat) const { return GetNextSeatInDirection(seat, block.direction == 1); }
  void AdvanceTurn();
  void SortHands();
  int CountHand(int seat) const { return CountCards(block.seats[seat].hand); }
  int GetChosenSuit() const { return block.chosenSuit; }
  int GetPenalty() const { return block.penalty; }
  // Stores the value while anything can be drawn, else 0.
  void SetPenalty(int value);

  // --- Piles -------------------------------------------------------------------
  void PushDrawPile(CardCode card);
  CardCode PopDrawPile();
  CardCode GetDrawPileTop() const;
  void PushDiscard(CardCode card);
  CardCode GetUpcard(int depth = 0) const;
  bool IsInDiscards(CardCode card) const;
  int CountDrawableCards() const;
  bool ReshuffleDiscards();

  // --- Moves of the current player ---------------------------------------------
  bool CanPlayCard(CardCode card) const;
  bool CurrentPlayerCannotPlay() const;
  bool MustCurrentPlayerPass() const { return CurrentPlayerCannotPlay() && CountDrawableCards() == 0; }
  bool CanDraw() const { return true; }
  CardCode DrawCard();
  void PlayCard(CardCode card);
  void SetChosenSuit(int suit);
  void PassTurn();

  CrazyHooks& Hooks() const { return m_rHooks; }
  Random& GetRandom() const { return m_rRandom; }
  // A uniform number 0 .. limit - 1 from the program's generator.
  int RandomNumber(int limit) const;

 private:
  CrazySettings& Settings() const { return m_rHooks.GetSettings(); }
  void SetEvent(int event, int seat) {
    block.event = event;
    block.eventSeat = seat;
  }

  // With reshuffling, a few cards can go round for ever (drawn, played,
  // reshuffled, drawn again) while the rest stay in the hands. The hand ends
  // blocked after STALL_ROUNDS rounds of plays in which no seat got below
  // the fewest cards it has held in the hand: a seat going out does that,
  // and so long a stretch outlasts shedding even a full hand one card a round.
  void CheckStall(int seat);
  // The play itself, once the card is known to be in the hand.
  void PlayCardOf(CrazySeatRecord& me, int seat, CardCode card);

  CrazyHooks& m_rHooks;
  Random& m_rRandom;
  // Not part of the block: a restored game simply starts counting again.
  int m_nStalledPlays = 0;
  int m_aFewestHeld[CRAZY_SEATS] = {};
};
