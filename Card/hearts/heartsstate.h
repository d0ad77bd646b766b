// The rules of Hearts and the whole record of a game: four seats of thirteen
// cards, three cards passed before the play, thirteen tricks, a point for
// every heart and thirteen for the queen of spades, the optional jack of
// diamonds bonus, shooting the moon, and a game that ends at the limit. It
// knows nothing of animation or input: the game flow drives it, the computer
// player and the display read it, the room saves its records.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "Card/card.h"
#include "Card/cardtext.h"
#include "Card/hearts/heartshooks.h"
#include "kivlib/kivobject.h"

class Random;
class RecordStream;

constexpr int HEARTS_NUM_PLAYERS = 4;
constexpr int HEARTS_HAND_SIZE = 13;
constexpr int HEARTS_NUM_TRICKS = 13;
constexpr int HEARTS_PASS_SIZE = 3;
// trickNumber once the thirteenth trick is over.
constexpr int HEARTS_HAND_OVER = 14;

// Pass directions.
constexpr int HEARTS_PASS_LEFT = 0;
constexpr int HEARTS_PASS_RIGHT = 1;
constexpr int HEARTS_PASS_ACROSS = 2;
constexpr int HEARTS_PASS_NONE = 3;

// Passing modes of the options.
constexpr int HEARTS_PASSING_LEFT = 0;
constexpr int HEARTS_PASSING_ALTERNATE = 1;
constexpr int HEARTS_PASSING_NEVER = 2;

// Why IsLegalPlay refused a card.
constexpr int HEARTS_LEGAL = 0;
constexpr int HEARTS_HEARTS_NOT_BROKEN = 1;
constexpr int HEARTS_MUST_FOLLOW_SUIT = 2;
constexpr int HEARTS_NO_HEARTS_FIRST = 3;
constexpr int HEARTS_NO_QUEEN_FIRST = 4;
constexpr int HEARTS_MUST_LEAD_TWO_OF_CLUBS = 5;
// The message key of a reason (1..5); none for anything else.
const char* GetHeartsReasonKey(int reason);

constexpr CardCode HEARTS_QUEEN_OF_SPADES = MakeCard(QUEEN, SPADES);
constexpr CardCode HEARTS_JACK_OF_DIAMONDS = MakeCard(JACK, DIAMONDS);
constexpr CardCode HEARTS_TWO_OF_CLUBS = MakeCard(TWO, CLUBS);

// One trick as recorded: 12 bytes.
struct HeartsTrick {
  int32_t leader = -1;  // -1 while the trick has not been played
  CardCode cards[HEARTS_NUM_PLAYERS] = {};

  void Clear();
  void Sync(RecordStream& stream);
};

// One seat: 48 bytes.
struct HeartsSeat {
  int32_t score = 0;
  CardCode passSelection[HEARTS_PASS_SIZE] = {};  // already out of the hand
  bool passDone = false;
  CardCode cardPlayed = EMPTY_CARD;  // in the current trick
  CardCode hand[HEARTS_HAND_SIZE] = {};
  int32_t moonShooter = -1;  // whom this seat's computer player suspects
  int32_t queensTaken = 0;   // hands of this game it took the queen of spades

  void Sync(RecordStream& stream);
};

// The whole game as one plain 396-byte record, little-endian.
struct HeartsStateRecord {
  static constexpr size_t SIZE = 396;

  int32_t gamesStarted = 0;
  int32_t handNumber = 0;
  int8_t trickNumber = 0;  // 0 dealing, 1..13 the trick in play, 14 over
  int8_t dealer = 0;
  int8_t leader = 0;
  int8_t passDirection = HEARTS_PASS_NONE;
  bool claimChecked = false;
  bool handScored = false;
  bool gameEndHandled = false;
  bool standingsShown = false;
  bool passStarted = false;
  bool trickPaused = false;
  bool trickSwept = false;
  bool passThinkDone = false;
  bool playThinkDone = false;
  bool firstHandPending = false;
  CardCode passedCards[HEARTS_NUM_PLAYERS][HEARTS_PASS_SIZE] = {};
  HeartsTrick tricks[HEARTS_NUM_TRICKS];
  HeartsSeat seats[HEARTS_NUM_PLAYERS];

  // Both directions of the layout. Reading a record that is short or whose
  // seats, counts or cards are out of range sets the stream's failure flag.
  void Sync(RecordStream& stream);
  bool IsSound() const;
  // No card twice among the hands, the pass selections, the table and the
  // recorded tricks (the passed-cards history repeats cards by design).
  bool HoldsEachCardOnce() const;
};

class HeartsState : public kivObject {
 public:
  HeartsState(HeartsHooks& hooks, Random& random);
  ~HeartsState() override = default;

  static int NextSeat(int seat) { return (seat + 1) % HEARTS_NUM_PLAYERS; }
  // Whether any of the count slots holds the card.
  static bool Holds(const CardCode* cards, int count, CardCode card) {
    for (int i = 0; i < count; ++i)
      if (cards[i] == card) return true;
    return false;
  }
  int SeatToPosition(int seat);
  int PositionToSeat(int position);

  // --- Options (the Hearts block of the user's settings) -------------------
  bool GetQueenBreaksHearts();
  bool GetPointsOnFirstTrick();
  bool GetTwoOfClubsLeads();
  int GetPassingMode();
  bool GetJackDiamondsIsBonus();
  bool GetAllowFinishEarly();
  bool GetSortAscending();
  int GetSkillLevel();
  void SetQueenBreaksHearts(bool on);
  void SetPointsOnFirstTrick(bool on);
  void SetTwoOfClubsLeads(bool on);
  void SetPassingMode(int mode);
  void SetJackDiamondsIsBonus(bool on);
  void SetAllowFinishEarly(bool on);
  void SetSortAscending(bool on);
  void SetSkillLevel(int level);
  // 100, or 50 with the jack of diamonds bonus.
  int GetGameLimit();
  int GetCardPoints(CardCode card, bool includeJack);

  // --- Turns ---------------------------------------------------------------
  int GetTrickNumber() const { return m_oRecord.trickNumber; }
  int GetLeader() const { return m_oRecord.leader; }
  CardCode GetPlayerCardPlayed(int p) const;
  int GetNextToPass() const;
  bool AllHavePassed() const { return GetNextToPass() == -1; }
  int GetNextToPlay() const;
  bool IsTrickComplete() const { return GetNextToPlay() == -1; }
  int GetCurrentPlayer() const;
  bool IsCurrentPlayerHuman();
  int GetLastToPlay() const;
  bool IsTrickFinished(int t) const { return t < m_oRecord.trickNumber; }
  bool IsPlayerHuman(int p) { return m_rHooks.IsPlayerHuman(p); }
  bool IsPlayerAI(int p) { return m_rHooks.IsPlayerAI(p); }

  // --- Passing -------------------------------------------------------------
  int GetPassTarget(int p) const;
  void SelectPassCard(int p, CardCode card);
  void UnselectPassCard(int p, CardCode card);
  bool IsPassCardSelected(int p, CardCode card) const;
  void ExchangePassedCards();

  // --- Playing -------------------------------------------------------------
  // reason (when given) receives HEARTS_LEGAL or why the card is refused.
  bool IsLegalPlay(int p, CardCode card, int* reason = nullptr);
  void PlayCard(int p, CardCode card);
  int GetTrickWinner(int leader, const CardCode cards[HEARTS_NUM_PLAYERS]) const;
  int GetCurrentTrickWinner() const;
  void RecordTrick();
  void ClearPlayedCards();
  // The winner of recorded trick t; points (when given) receives what the
  // trick is worth, text (when given) the trick-history line.
  int GetTrickResult(int t, std::string* text, int* points, bool includeJack);
  int GetPointsTaken(int p, bool includeJack);
  int GetTrickOfCard(CardCode card) const;

  // --- What the table has shown --------------------------------------------
  bool HasBeenPlayed(int rank, int suit) const;
  int CountPlayedInRange(int suit, int low, int high) const;
  int CountPlayedOfSuit(int suit) const { return CountPlayedInRange(suit, TWO, ACEHIGH); }
  bool HeartsBrokenBefore(int t);
  bool HeartsBrokenInCurrentTrick();
  bool AreHeartsBroken(bool includeCurrentTrick);
  bool ShowedVoid(int t, int p, int suit, int leader, const CardCode cards[HEARTS_NUM_PLAYERS]);
  bool IsKnownVoid(int p, int suit);
  bool IsKnownVoidBy(int t, int p, int suit);
  bool CannotHoldSuit(int p, int suit);
  bool HasTakenPoints(int p);
  bool NobodyElseHasPoints(int p);
  bool HasTakenJackOfDiamonds(int p);
  bool CurrentTrickGivesJack(int p);
  bool CurrentTrickGivesQueen(int p);
  // seat (when given) receives the seat that threatens, or -1.
  bool IsMoonThreat(int* seat);
  int GetQueensTaken(int p) const;
  void SetQueensTaken(int p, int n);

  // --- End of hand and game -------------------------------------------------
  bool ShotTheMoon(int p);
  void ScoreHand();
  bool IsGameFinished();
  bool IsGameWinner(int p);
  bool IsTie();
  bool StoppedMoonWithOneTrick(int p, bool jackVariant);
  bool TookFourCleanTricks(int p);
  bool IsFreshGame();

  // --- Lifecycle -----------------------------------------------------------
  void Reset();
  void NewGame();
  void NewHand();
  void ChoosePassDirection();
  void ChooseFirstPassDirection();
  static int NextPassDirection(int direction) { return (direction + 1) % 4; }
  int GetFirstLeader();
  void TakeHandStartCopy() { m_oHandStart = m_oRecord; }
  void StartReplay(int t, bool passAgain);
  void EndReplay() { m_oRecord = m_oReplaySave; }
  bool CanClaimTricks(int p);
  bool HoldsOnlyWinners(int p);
  void ClaimRemainingTricks(int p);

  // The live record, which the game flow, the computer player and the
  // display read and write; the hand as dealt (saved with the game); and the
  // live record put aside while a hand is replayed.
  HeartsStateRecord m_oRecord;
  HeartsStateRecord m_oHandStart;
  HeartsStateRecord m_oReplaySave;

 private:
  uint8_t* SettingsBlock() { return m_rHooks.GetSettingsBlock(); }
  bool GetOptionByte(int offset, bool tutorialValue, bool tutorialFixes);
  void SetOptionByte(int offset, bool on);
  int GetOptionInt(int offset, int tutorialValue, bool tutorialFixes);
  void SetOptionInt(int offset, int value);
  bool IsSeat(int p) const { return p >= 0 && p < HEARTS_NUM_PLAYERS; }
  // Recorded tricks before the one in play (at most thirteen).
  int RecordedTricks() const;
  int TrickPoints(const HeartsTrick& trick, bool includeJack);

  HeartsHooks& m_rHooks;
  Random& m_rRandom;
};
