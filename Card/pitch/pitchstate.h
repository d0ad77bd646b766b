// The rules of Pitch and the whole record of a game: four players each for
// himself, six cards each, one round of bids of 2, 3, 4 or the smudge, trump
// named by the high bidder's first card, six tricks, and the four points of
// a hand (high, low, jack, game) scored in that order until someone reaches
// the winning score. It keeps the hand as dealt (a replay and a saved game
// start from it) and the game put aside during a replay. It knows nothing of
// animation or input: the game flow drives it, the computer player and the
// display read it, the room saves its records.
#pragma once

#include <cstdint>
#include <string>

#include "Card/card.h"
#include "Card/pitch/pitchhooks.h"
#include "kivlib/kivobject.h"

class Random;
class RecordStream;

constexpr int PITCH_NUM_PLAYERS = 4;
constexpr int PITCH_HAND_SIZE = 6;
constexpr int PITCH_NUM_TRICKS = 6;
constexpr int PITCH_TAKEN_SIZE = 24;
constexpr int PITCH_SMUDGE = 5;
// The trick number once the sixth trick is taken.
constexpr int PITCH_HAND_OVER = 7;
// One record, and a saved game (the live record, then the hand as dealt).
constexpr int PITCH_RECORD_SIZE = 384;
constexpr int PITCH_SAVE_SIZE = 2 * PITCH_RECORD_SIZE;

// The remark events (m_nEventKind).
enum PitchEvent {
  PITCH_EVENT_NONE = -1,
  PITCH_EVENT_BID = 0,
  PITCH_EVENT_ALL_PASSED = 1,
  PITCH_EVENT_TRUMP_NAMED = 2,
  PITCH_EVENT_BIDDER_SET = 3,
  PITCH_EVENT_BID_MADE = 4,
  PITCH_EVENT_TRICK_TAKEN = 5,
  PITCH_EVENT_GAME_WON = 6,
};

// Why IsValidPlay refused a card.
constexpr int PITCH_PLAY_VALID = 0;
constexpr int PITCH_MUST_FOLLOW_SUIT_OR_TRUMP = 1;
constexpr int PITCH_MUST_FOLLOW_TRUMP = 2;
constexpr int PITCH_MUST_FOLLOW_SUIT = 3;
// The message key of a reason (1 to 3); none for anything else.
const char* GetPitchReasonKey(int reason);

// One seat: 82 bytes.
struct PitchSeat {
  int8_t cScore = 0;                          // goes below zero when set
  int8_t cBid = -1;                           // -1 not yet, 0 pass, 2..4, 5 smudge
  CardCode wCardPlayed = EMPTY_CARD;          // the card in the current trick
  CardCode awHand[PITCH_HAND_SIZE] = {};      // packed from the front
  CardCode awTaken[PITCH_TAKEN_SIZE] = {};    // the tricks taken, in order
  CardCode awPlayed[PITCH_NUM_TRICKS] = {};   // entry k: the card of trick k + 1
  uint8_t abVoid[5] = {};                     // by suit 1..4: shown to hold none

  void Sync(RecordStream& stream);
};

// The game position: one plain 384-byte record, little-endian.
struct PitchRecord {
  int32_t m_nGameCount = 0;
  int32_t m_nHandNumber = 0;
  int8_t m_cTrickNumber = 0;  // 0 before the deal, 1..6, 7 once the sixth is taken
  int8_t m_cDealer = 0;
  int8_t m_cLeader = 0;
  int8_t m_cTrump = 0;        // 0 until the first card of the hand
  int8_t m_acLedCount[5] = {};
  uint8_t m_bHandScored = 0;
  uint8_t m_bGameOverShown = 0;
  uint8_t m_bSweepStarted = 0;
  uint8_t m_bBidDelay = 0;
  uint8_t m_bPlayDelay = 0;
  uint8_t m_bSmudgeRemarked = 0;
  uint8_t m_bStandingsShown = 0;
  int32_t m_nTurnSeat = -1;
  int32_t m_nHighSeat = -1;
  int32_t m_nLowSeat = -1;
  int32_t m_nJackSeat = -1;
  int32_t m_nGameSeat = -1;
  int32_t m_nEventKind = PITCH_EVENT_NONE;
  int32_t m_nEventSeat = -1;
  uint8_t m_bSouthOverbid = 0;
  uint8_t m_bSouthBid = 0;
  PitchSeat m_aPlayer[PITCH_NUM_PLAYERS];

  // Both directions of the layout; a short record fails the stream.
  void Sync(RecordStream& stream);
  // Every seat, trick, trump, bid, event and flag in range, the hands packed,
  // and every card a real card lying once among the hands, the trick and the
  // taken piles.
  bool IsValid() const;
};

class PitchState : public kivObject {
 public:
  PitchState(PitchHooks& hooks, Random& random);
  ~PitchState() override = default;

  static int NextSeat(int seat) { return (seat + 1) % PITCH_NUM_PLAYERS; }
  static int OppositeSeat(int seat) { return (seat + 2) % PITCH_NUM_PLAYERS; }
  static bool IsSeat(int seat) { return seat >= 0 && seat < PITCH_NUM_PLAYERS; }
  // Ten 10, jack 1, queen 2, king 3, ace 4, anything else 0.
  static int GetCardPoints(CardCode card);

  // --- The live record --------------------------------------------------------
  int GetTrickNumber() const { return live.m_cTrickNumber; }
  void SetTrickNumber(int trick) { live.m_cTrickNumber = static_cast<int8_t>(trick); }
  int GetDealer() const { return live.m_cDealer; }
  int GetLeader() const { return live.m_cLeader; }
  int GetTrump() const { return live.m_cTrump; }
  int GetScore(int seat) const;
  int GetBid(int seat) const;
  CardCode GetPlayerCardPlayed(int seat) const;
  // The seat's hand (six slots); an empty hand for a bad seat.
  const CardCode* GetHand(int seat) const;
  CardCode* GetHandSlots(int seat);
  bool IsHuman(int seat) { return m_rHooks.IsPlayerHuman(seat); }
  PitchHooks& GetHooks() { return m_rHooks; }

  // --- Lifecycle and moves -------------------------------------------------------
  void Init() { live.m_nGameCount = 0; }
  void NewGame();
  void NewHand();
  void ClearTrick();
  void PlaceBid(int seat, int bid, bool announce);
  void PlayCard(int seat, CardCode card, bool announce);
  void TakeTrick(int seat);
  void ScoreHand();
  void StartReplay(int trick, bool rebid);
  void EndReplay() { live = replaySave; }
  void SortHand(CardCode* hand, int count, int seat);

  // --- Bidding ------------------------------------------------------------------
  int GetHighBid() const;
  int FindBidWinner();
  int GetBidWinner() { return FindBidWinner(); }
  int GetNextBidder();
  bool IsBiddingOver() { return GetNextBidder() == -1; }
  bool AllPassed() { return IsBiddingOver() && GetHighBid() == 0; }
  bool IsValidBid(int bid);

  // --- Turns ----------------------------------------------------------------------
  int GetCurrentPlayer();
  int GetNextPlayer() const;
  bool IsTrickStarted() const;
  bool IsTrickComplete() const { return GetNextPlayer() == -1; }
  int GetLedSuit() const;
  int GetTrickWinner() const;
  bool IsPastFirstTrick() const { return live.m_cTrickNumber > 1; }
  bool IsHandOver() { return AllPassed() || live.m_cTrickNumber > PITCH_NUM_TRICKS; }
  bool IsGameOver();
  int GetWinner();
  bool IsAtGameStart();

  // --- Plays ------------------------------------------------------------------------
  // reason (when given) receives PITCH_PLAY_VALID or why the card is refused.
  bool IsValidPlay(int seat, CardCode card, int* reason = nullptr);
  int GetHandSize(int seat) const;
  int GetTakenSize(int seat) const;
  int GetPlayedCount(int seat) const;
  int GetTotalPlayedCount() const;
  int GetTricksTaken(int seat) const { return GetTakenSize(seat) / PITCH_NUM_PLAYERS; }
  CardCode GetHighestCard(int seat, int suit) const;

  // --- Cards seen ------------------------------------------------------------------
  bool IsCardTaken(CardCode card) const { return WhoTookCard(card) != -1; }
  bool IsCardOnTable(CardCode card) const;
  bool IsCardGone(CardCode card) const { return IsCardTaken(card) || IsCardOnTable(card); }
  int WhoTookCard(CardCode card) const;
  bool TrickHasPointCard() const { return CountTrickPointCards() > 0; }
  bool TrickHasManyPointCards() const { return CountTrickPointCards() > 1; }

  // --- Points -------------------------------------------------------------------------
  CardCode GetHighTrumpTaken() const { return GetExtremeTrumpTaken(true); }
  CardCode GetLowTrumpTaken() const { return GetExtremeTrumpTaken(false); }
  int WhoTookHigh() const;
  int WhoTookLow() const;
  int WhoTookJack() const;
  bool IsJackTaken() const { return WhoTookJack() != -1; }
  bool TookHigh(int seat) const { return IsSeat(seat) && WhoTookHigh() == seat; }
  bool TookLow(int seat) const { return IsSeat(seat) && WhoTookLow() == seat; }
  bool TookJack(int seat) const { return IsSeat(seat) && WhoTookJack() == seat; }
  int GetGamePoints(int seat) const;
  // The point winners once the hand is over; -1 (after an assertion) before.
  int GetHighWinner();
  int GetLowWinner();
  int GetJackWinner();
  int GetGameWinner();
  bool WonHigh(int seat) { return IsSeat(seat) && GetHighWinner() == seat; }
  bool WonLow(int seat) { return IsSeat(seat) && GetLowWinner() == seat; }
  bool WonJack(int seat) { return IsSeat(seat) && GetJackWinner() == seat; }
  bool WonGame(int seat) { return IsSeat(seat) && GetGameWinner() == seat; }
  bool IsBidderSet();
  int GetHandPoints(int seat);

  // --- History -------------------------------------------------------------------------
  int GetTrickLeader(int trick);
  CardCode GetTrickCard(int trick, int seat) const;
  // The trick's winner (-1 for a trick not played); text (when given)
  // receives the review's line.
  int GetTrickHistory(int trick, std::string* text);
  int FindTrickOfCard(CardCode card, bool mustExist) const;

  // The live record and the hand as dealt, as a saved game holds them.
  void Sync(RecordStream& stream);
  bool IsValid() const { return live.IsValid() && handStart.IsValid(); }

  // The game in progress; the hand as dealt (taken when a hand starts and
  // again while the first bidder has not bid); the game put aside while a
  // replay runs.
  PitchRecord live;
  PitchRecord handStart;
  PitchRecord replaySave;

 private:
  CardCode GetExtremeTrumpTaken(bool highest) const;
  int CountTrickPointCards() const;
  bool CheckHandOver(const char* expression);
  int CountPoints(int seat);

  PitchHooks& m_rHooks;
  Random& m_rRandom;
};
