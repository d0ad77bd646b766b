// Cribbage for two seats: the game record (884 bytes, also the game's part of a
// saved game) and the rules that change it: the deal record, the crib, the
// starter, the play to 31 with go and last card, the counts of hands and crib,
// muggins claims, the quick-count snapshot, scores to 121, skunks and the match.
// Seat 0 is the logged-in person; seat 1 the computer or a second person.
#pragma once

#include <cstdint>

#include "Card/card.h"
#include "Card/cribbage/cribbagehooks.h"
#include "Card/cribbage/cribbagesettings.h"

class RecordStream;

constexpr int CRIBBAGE_RECORD_SIZE = 884;
constexpr int CRIBBAGE_WIN_SCORE = 121;
constexpr int CRIBBAGE_MAX_GAMES_WON = 7;
constexpr int CRIBBAGE_LINE_EVENTS = 10;
constexpr int CRIBBAGE_QUICK_COUNTS = 5;

// The dispatcher's phases kept in the record.
enum CribbagePhase : int32_t {
  CRIBBAGE_PHASE_NONE = 0,
  CRIBBAGE_PHASE_DEAL = 1,
  CRIBBAGE_PHASE_DISCARD = 2,
  CRIBBAGE_PHASE_CUT = 5,
  CRIBBAGE_PHASE_PLAY = 6,
  CRIBBAGE_PHASE_SCORE_PLAY = 9,
  CRIBBAGE_PHASE_NEXT_PLAYER = 10,
  CRIBBAGE_PHASE_PEG_PLAY = 11,
  CRIBBAGE_PHASE_COUNT_PONE = 12,
  CRIBBAGE_PHASE_COUNT_DEALER = 13,
  CRIBBAGE_PHASE_MUGGINS_HAND = 14,
  CRIBBAGE_PHASE_MUGGINS_CRIB = 15,
  CRIBBAGE_PHASE_COUNT_CRIB = 16,
  CRIBBAGE_PHASE_QUICK_START = 17,
  CRIBBAGE_PHASE_QUICK_CLAIM_HAND = 18,
  CRIBBAGE_PHASE_QUICK_CLAIM_CRIB = 19,
  CRIBBAGE_PHASE_QUICK_LIST = 20,
  CRIBBAGE_PHASE_QUICK_DIALOG = 21,
  CRIBBAGE_PHASE_END_DEAL = 24,
  CRIBBAGE_PHASE_END_GAME = 25,
  CRIBBAGE_PHASE_END_MATCH = 26,
};
bool IsKnownCribbagePhase(int32_t phase);

// Comment events a seat may have queued (the lines are the computer player's).
enum CribbageEvent {
  CRIBBAGE_EVENT_HEELS = 1,
  CRIBBAGE_EVENT_FIFTEEN = 2,
  CRIBBAGE_EVENT_PAIR = 3,
  CRIBBAGE_EVENT_PAIR_ROYAL = 4,
  CRIBBAGE_EVENT_DOUBLE_PAIR_ROYAL = 5,
  CRIBBAGE_EVENT_RUN3 = 6,  // to 10 for a run of 7
  CRIBBAGE_EVENT_THIRTY_ONE = 11,
  CRIBBAGE_EVENT_GO = 12,
  CRIBBAGE_EVENT_LAST_CARD = 13,
  CRIBBAGE_EVENT_SKUNK = 14,
  CRIBBAGE_EVENT_DOUBLE_SKUNK = 15,
  CRIBBAGE_EVENT_MUGGINS = 16,
  CRIBBAGE_EVENT_CLOSE_WIN = 17,
  CRIBBAGE_EVENT_ZERO_HAND = 19,
  CRIBBAGE_EVENT_WIDE_WIN = 20,
};

// Points of the last count by kind (bytes of the record).
struct CribbageHandScore {
  uint8_t fifteens = 0;
  uint8_t pairs = 0;
  uint8_t flush = 0;
  uint8_t runs = 0;
  uint8_t nobs = 0;
};

// Points of the last play by kind.
struct CribbagePlayScore {
  uint8_t fifteen = 0;
  uint8_t thirtyOne = 0;
  uint8_t pairs = 0;
  uint8_t run = 0;
  uint8_t lastCard = 0;
};

struct CribbageQuickInfo {
  CardCode crib[4] = {};
  CardCode hands[2][6] = {};
  int32_t startScores[2] = {};
  uint8_t reserved = 0;
  int32_t finalSeats[CRIBBAGE_QUICK_COUNTS] = {};
  int32_t finalPoints[CRIBBAGE_QUICK_COUNTS] = {};
  int32_t finalScoreCount = 0;
  uint8_t startPlayer = 0;
  int32_t results[2][2] = {};
  int32_t claims[2] = {};
  int32_t curGuess = 0;

  void Sync(RecordStream& stream);
};

struct CribbagePlayerState {
  uint8_t handVisible = 0;
  uint8_t saidGo = 0;
  uint8_t pickedCribCards = 0;
  uint8_t choosingCrib = 0;
  uint8_t mayPlay = 0;
  int32_t score = 0;
  int32_t pegHoles[3] = {};
  int32_t lineEvents[CRIBBAGE_LINE_EVENTS] = {};
  int32_t lineEventCount = 0;
  int32_t reserved68[2] = {};
  int32_t cribRanks[2] = {};
  int32_t reserved84 = 0;
  int32_t track = 0;
  int32_t pegColour = 0;
  int32_t reserved96 = 0;
  int32_t reserved100 = 0;
  int32_t gamesWon = 0;
  int32_t opponentMinValue = 0;
  int32_t pendingPoints = 0;
  int32_t lastCard = 0;
  CardCode hand[10] = {};
  CardCode reservedCards[10] = {};
  uint8_t reserved160 = 0;

  void Sync(RecordStream& stream);
};

struct CribbageGameState {
  int32_t matchCount = 0;
  int32_t gameCount = 0;
  int32_t dealCount = 0;
  int32_t turnCount = 0;
  int32_t dealer = 0;
  int32_t currentPlayer = 0;
  uint8_t reserved24 = 0;
  uint8_t matchEndHandled = 0;
  uint8_t reserved26 = 0;
  uint8_t reserved27 = 0;
  uint8_t computerPaused = 0;
  int32_t dealCount2 = 0;
  uint8_t reserved36 = 0;
  CardCode starter = 0;
  CardCode dealtCards[2][6] = {};
  CardCode stock[52] = {};
  CardCode crib[5] = {};
  CardCode playedCards[8] = {};
  int32_t seriesLength = 0;
  int32_t count = 0;
  int32_t playedRanks[8] = {};
  uint8_t reserved236[56] = {};
  CardCode discards[2] = {};
  CribbageHandScore handScore;
  CribbagePlayScore playScore;
  int32_t lastPegged = 0;
  uint8_t handClaimed = 0;  // bit s: seat s has claimed its hand this deal
  uint8_t cribClaimed = 0;
  uint8_t showCrib = 0;
  int32_t phase = 0;
  uint8_t quickCountMode = 0;
  CribbageQuickInfo quickInfo;
  uint8_t dealFinished = 0;
  CribbagePlayerState players[2];
  int32_t board = 0;
  int32_t dimPositions[8][2] = {};
  int32_t dimPriorities[8] = {};
  uint8_t dimShown[8] = {};

  // Both directions of the 884-byte layout; padding is written as zeros.
  void Sync(RecordStream& stream);
};

// What the scoring of one play found, before anything is recorded.
struct CribbagePlayResult {
  int points = 0;
  bool lastCard = false;  // the eighth card, not at 31
  CribbagePlayScore score;
  int kinds[3] = {-1, -1, -1};  // recorded kinds in order (see RecordPlayScore)
  int kindCount = 0;
};

class CribbageState {
 public:
  CribbageState(CribbageHooks& hooks, Random& random);

  CribbageGameState gameState;

  // --- Record ----------------------------------------------------------------
  void Sync(RecordStream& stream) { gameState.Sync(stream); }
  // Whether the record could come from a real game: the cards of the deal
  // distinct and each in one place, count, scores, phase, seats and counters
  // in range. A restored record that fails is refused.
  bool IsValid() const;

  // --- Queries ---------------------------------------------------------------
  int GetHumanSeat() const;
  int GetComputerSeat() const;
  bool HasNoComputerSeat() const { return GetComputerSeat() == -1; }
  CardCode* GetComputerHand();
  bool IsDealerComputer() const;
  bool HasComputerPickedCrib() const;
  bool GetPickedCribCards(int seat) const { return gameState.players[seat].pickedCribCards != 0; }
  int GetCardOwner(CardCode card) const;
  bool CanPlay(int seat) const;
  bool CanPlayCard(CardCode card) const;
  bool IsPlayOver() const;
  bool IsHumanChoosingCrib() const;
  bool IsHumanPegging() const;
  bool WonGame(int seat) const { return gameState.players[seat].score > 120; }
  bool IsGameWon() const { return WonGame(0) || WonGame(1); }
  int GetGameWinner() const;
  int GetSkunkLevel() const;
  bool IsMatchPlay() const { return m_rHooks.GetSettings().sevenGameMatch != 0; }
  bool IsMatchOver() const;
  int GetMatchWinner() const;
  bool IsMatchUntouched() const;
  bool IsLastCardPending(int seat) const;
  bool CanSeatSpeak(int seat) const;
  int CountScoringItems() const;
  int NumPlayedCards() const;
  static int GetCardValue(CardCode card);
  static int Other(int seat) { return (seat + 1) % 2; }
  int Pone() const { return Other(gameState.dealer); }

  // --- Hand, tray and crib ---------------------------------------------------
  void AddToHand(int seat, CardCode card);
  void RemoveFromHand(int seat, CardCode card);
  void SortHand(CardCode* cards);
  void AddToDealtHand(int seat, CardCode card);
  void ClearDealtHands();
  void AddToDiscards(CardCode card);
  void RemoveFromDiscards(CardCode card);
  void AddToCrib(CardCode card);
  void RemoveFromCrib(CardCode card);
  // Deals from the deck as the deal does: one card at a time, the pone first,
  // until the dealer holds six; the rest into the stock in deck order; phase 2.
  void DealFrom(LogicalDeck& deck);

  // --- The play --------------------------------------------------------------
  void ClearPlay();
  void ClearPlayScore() { gameState.playScore = CribbagePlayScore(); }
  void SetCount(int count);
  void AddPlayedCard(CardCode card);
  void PlayCard(int seat, CardCode card);
  void ResetCount();
  void GetTrickInfo(CribbageTrickInfo& info) const;
  // Scores the last card of the play and records what it made: the play-score
  // bytes, the last-card flag of the current player and, for a computer, its
  // comment events.
  int ScoreTrick(const CribbageTrickInfo& info);
  // The same scoring without touching the record (the look-ahead uses it).
  static CribbagePlayResult EvaluateTrick(const CribbageTrickInfo& info);
  static int ScorePairs(const CribbageTrickInfo& info);
  static int ScoreRun(const CribbageTrickInfo& info);
  static bool IsRunOfLast(const CribbageTrickInfo& info, int length);
  void RecordPlayScore(int kind);
  void ScorePlay(int seat, bool cue);
  void SayGo();
  void AfterPlay();
  void PegPendingPoints();
  void CutStarter();

  // --- Counting --------------------------------------------------------------
  // Counts five cards (four and the starter, the starter last); fills
  // handScore; the total becomes the seat's pendingPoints unless seat is -1.
  int CountHand(int seat, const CardCode* cards, bool isCrib, int* runCount = nullptr);
  static int CountFifteens(const CardCode* cards);
  static int CountPairs(const CardCode* cards);
  static bool IsRun(const int* ranks, int n);
  static int CountRuns(const CardCode* cards, int* runCount);
  static int CountFlush(const CardCode* cards, bool isCrib);
  static int CountNobs(const CardCode* cards);
  // The seat's four played cards and the starter.
  void GetPlayedHand(int seat, CardCode* out) const;
  int CountPlayedHand(int seat);
  int CountCribForClaim();
  void CountHandAndPeg();
  void CountCribAndPeg();
  int SettleClaim(int actual, int claimed, bool record);
  void QuickStart();
  void AddQuickHandScore(int seat);
  void AddQuickCribScore();
  void RestoreQuickScores();
  void UpdateQuickCountMode();
  bool QuickCountMode() const { return gameState.quickCountMode != 0; }
  // The runs found by the last CountHand (the count rewards read it).
  int GetLastRunCount() const { return m_nLastRunCount; }

  // --- Scores and lifecycle --------------------------------------------------
  void AddPoints(int seat, int points);
  void SetGamesWon(int seat, int numGamesWon);
  void AdvanceSeat() { gameState.currentPlayer = Other(gameState.currentPlayer); }
  void PassDeal() { gameState.dealer = Other(gameState.dealer); }
  void NextTurn();
  void ChooseFirstDealer();
  void Init();
  void NewMatch();
  void NewGame();
  void NewDeal();

  // --- Comment events --------------------------------------------------------
  void ClearLineEvents();
  void PushLineEvent(int seat, int event);
  int PopLineEvent(int seat);

  static void LogCards(const CardCode* cards);

  CribbageHooks& Hooks() { return m_rHooks; }
  Random& GetRandom() { return m_rRandom; }

 private:
  void ScoreOrSettle(int seat, int total);
  void PegGo(int seat);

  CribbageHooks& m_rHooks;
  Random& m_rRandom;
  int m_nLastRunCount = 0;
};
