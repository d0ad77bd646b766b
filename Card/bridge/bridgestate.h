// Everything that is true about the bridge table at one moment: the rubber's
// options and score, the deal, the four hands, the auction, the contract, the
// tricks and the step flags of the game flow. BridgeState enforces the rules
// of contract bridge (whose turn it is, which calls and cards are legal, how
// the auction ends and who declares, who wins a trick) and scores each hand
// for rubber or four-deal bridge. It holds no window and draws nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Card/bridge/bridgehooks.h"
#include "Card/card.h"
#include "kivlib/kivobject.h"

class RecordStream;

// Seats, clockwise; South is the human's seat.
constexpr int SOUTH = 0;
constexpr int WEST = 1;
constexpr int NORTH = 2;
constexpr int EAST = 3;
constexpr int BRIDGE_NUM_PLAYERS = 4;
constexpr int BRIDGE_NUM_SIDES = 2;
constexpr int BRIDGE_HAND_SIZE = 13;
constexpr int BRIDGE_NUM_TRICKS = 13;
// The declarer before anybody has bid.
constexpr int BRIDGE_NO_DECLARER = 4;

// Calls: pass, double, redouble, then the 35 bids from one club upwards.
constexpr int BRIDGE_CALL_NONE = 0;
constexpr int BRIDGE_CALL_PASS = 1;
constexpr int BRIDGE_CALL_DOUBLE = 2;
constexpr int BRIDGE_CALL_REDOUBLE = 3;
constexpr int BRIDGE_CALL_1C = 4;
constexpr int BRIDGE_CALL_7NT = 38;
// The longest legal auction, and the call slots each seat keeps for it.
constexpr int BRIDGE_MAX_CALLS = 319;
constexpr int BRIDGE_CALLS_PER_SEAT = 80;

constexpr int BRIDGE_DENOMINATION_NOBID = 0;
constexpr int BRIDGE_DENOMINATION_CLUBS = 1;
constexpr int BRIDGE_DENOMINATION_DIAMONDS = 2;
constexpr int BRIDGE_DENOMINATION_HEARTS = 3;
constexpr int BRIDGE_DENOMINATION_SPADES = 4;
constexpr int BRIDGE_DENOMINATION_NOTRUMP = 5;

// The bid of a level (1..7) and denomination (1..5), and its two halves.
constexpr int BridgeBid(int level, int denomination) { return BRIDGE_CALL_1C + 5 * (level - 1) + denomination - 1; }
constexpr int BridgeCallLevel(int call) { return (call - BRIDGE_CALL_1C) / 5 + 1; }
constexpr int BridgeCallDenomination(int call) { return (call - BRIDGE_CALL_1C) % 5 + 1; }

// Score rows, per side.
constexpr int BRIDGE_SCORE_ROWS = 16;
constexpr int BRIDGE_ROW_GAME1 = 0;          // trick points below the line, games 1..3 (rows 0..2)
constexpr int BRIDGE_ROW_GAMES_WON = 3;      // rubber bridge
constexpr int BRIDGE_ROW_PART_SCORE = 4;     // four-deal bridge: carried towards the next game
constexpr int BRIDGE_ROW_DEAL1 = 5;          // four-deal bridge: trick points of deals 1..4 (rows 5..8)
constexpr int BRIDGE_ROW_ABOVE_LINE = 9;     // above-the-line points of all earlier hands
constexpr int BRIDGE_ROW_OVERTRICKS = 10;    // rows 10..15: the latest hand only
constexpr int BRIDGE_ROW_UNDERTRICKS = 11;
constexpr int BRIDGE_ROW_HONOURS = 12;
constexpr int BRIDGE_ROW_INSULT = 13;
constexpr int BRIDGE_ROW_SLAM = 14;
constexpr int BRIDGE_ROW_BONUS = 15;

// One seat's part of the auction.
struct BridgeSeatAuction {
  int32_t callOrder;  // (seat - dealer + 4) mod 4
  int32_t calls[BRIDGE_CALLS_PER_SEAT];
};

struct BridgeTrick {
  int32_t leader;  // -1 while the trick is unplayed
  CardCode cards[BRIDGE_NUM_PLAYERS];  // by seat
};

struct BridgeSeatCards {
  CardCode played;  // the card on the current trick, EMPTY_CARD none
  CardCode hand[BRIDGE_HAND_SIZE];  // packed at the front
};

// One hand and its rubber: the unit of every copy the state makes and of the
// saved game. 1768 bytes on disk, little-endian, reserved bytes zero.
struct BridgeHandState {
  static constexpr size_t SIZE = 1768;

  int32_t rubbersBegun;
  uint8_t fourDeal;
  int32_t dealNumber;
  int32_t trickNumber;  // 0 undealt, 1..13 the trick in play, 14 all played
  int32_t dealer;
  int32_t leader;
  uint8_t vulnerable[BRIDGE_NUM_SIDES];
  int32_t score[BRIDGE_SCORE_ROWS][BRIDGE_NUM_SIDES];
  uint8_t rubberNotStarted;
  uint8_t playStarted;
  uint8_t humanDeclares;
  uint8_t doubleDummy;
  uint8_t claimOffered;
  uint8_t scoreShown;
  uint8_t handScored;
  uint8_t rubberRecorded;
  uint8_t trickSwept;
  uint8_t callPending;
  uint8_t callAnnounced;
  uint8_t passedOut;
  uint8_t playPending;
  int32_t activeSeat;
  uint8_t auctionFinished;
  BridgeSeatAuction auction[BRIDGE_NUM_PLAYERS];
  int32_t callCount;
  int32_t contractDenomination;
  int32_t contractLevel;
  int32_t contractDoubles;
  int32_t declarer;
  uint8_t madeOvertricks;
  uint8_t gameInOneHand;
  uint8_t shutoutGame;
  uint8_t opponentsBlank;
  BridgeTrick tricks[BRIDGE_NUM_TRICKS];
  BridgeSeatCards seats[BRIDGE_NUM_PLAYERS];

  BridgeHandState() { Clear(); }
  void Clear();
  // Both directions of the 1768-byte layout.
  void Sync(RecordStream& stream);
  // Whether a record read from a saved game is one the rules can work on.
  bool IsValid() const;
  // The calls the seat has made, from the number of calls in the auction.
  int PlayerCallCount(int seat) const;
};

// Bridge's block of options and statistics in the player's profile (game
// index 1): 28 bytes.
struct BridgeSettings {
  static constexpr int SIZE = 28;
  static constexpr int GAME_INDEX = 1;

  uint8_t finishEarly = 0;    // claims allowed
  uint8_t sortAscending = 0;  // 1 ascending, 0 descending
  int32_t gameType = 0;       // 0 rubber bridge, 1 four-deal bridge
  int32_t dummyOption = 0;    // 0 never dummy, 1 can be dummy, 2 double dummy
  int32_t skillLevel = 0;     // 1 beginner, 2 intermediate, 3 expert
  int32_t rubbersPlayed = 0;
  int32_t rubbersWon = 0;
  int32_t netPoints = 0;

  void Sync(RecordStream& stream);
  // From and to a profile block of SIZE bytes; Load is false (and the fields
  // are left alone) without one.
  bool Load(const uint8_t* block);
  void Store(uint8_t* block);
};

class BridgeState : public kivObject {
 public:
  explicit BridgeState(BridgeHooks& hooks) : m_rHooks(hooks) {}
  ~BridgeState() override = default;

  // The records: the live one, the start-of-hand snapshot and the finished
  // hand kept while a replay runs.
  BridgeHandState& GetHandState() { return m_oHand; }
  BridgeHandState& GetStartOfHandState() { return m_oStartOfHand; }
  BridgeHandState& GetFinishedHandState() { return finishedHandState; }

  // --- Seats ------------------------------------------------------------------
  static int GetNextSeat(int seat) { return (seat + 1) % BRIDGE_NUM_PLAYERS; }
  static int GetPartner(int seat) { return (seat + 2) % BRIDGE_NUM_PLAYERS; }
  static int GetPreviousSeat(int seat) { return (seat + 3) % BRIDGE_NUM_PLAYERS; }
  static int GetSide(int seat) { return seat & 1; }
  static int GetSeatOfDirection(int direction);
  static int GetDirectionOfSeat(int seat);
  // The seat or its partner is a person.
  bool IsSideHuman(int seat);

  // --- Options (the user's profile block) -----------------------------------------
  bool IsFinishEarlyOn();
  bool IsSortAscending();
  int GetGameType();
  int GetDummyOption();
  // 1..3, whatever the profile holds.
  int GetSkillLevel();
  int GetRubbersPlayed() { return ReadStatistic(&BridgeSettings::rubbersPlayed); }
  void SetRubbersPlayed(int value) { WriteStatistic(&BridgeSettings::rubbersPlayed, value); }
  int GetRubbersWon() { return ReadStatistic(&BridgeSettings::rubbersWon); }
  void SetRubbersWon(int value) { WriteStatistic(&BridgeSettings::rubbersWon, value); }
  int GetNetPoints() { return ReadStatistic(&BridgeSettings::netPoints); }
  void SetNetPoints(int value) { WriteStatistic(&BridgeSettings::netPoints, value); }
  bool IsFourDealInForce();
  bool IsDoubleDummyInForce();

  // --- Life cycle --------------------------------------------------------------
  void Init();
  void NewRubber();
  void NewHand(bool firstOfRubber);
  void StartRubber();
  bool IsWaitingForRubber();
  void ClearScore();
  void ClearPlayedCards();

  // --- Auction -----------------------------------------------------------------------
  // An empty auction from the dealer, as each hand starts.
  void ResetAuction();
  int GetCurrentBidder();
  bool ValidCall(int seat, int call);
  void MakeCall(int seat, int call);
  int GetPlayerCallCount(int seat);
  // The seat's n-th call, from 1.
  int GetCall(int seat, int number);
  int GetLastCaller();
  bool IsAuctionOver() const { return m_oHand.auctionFinished != 0; }
  int GetContractDenomination() const { return m_oHand.contractDenomination; }
  int GetContractLevel() const { return m_oHand.contractLevel; }
  int GetContractDoubles() const { return m_oHand.contractDoubles; }
  int GetDeclarer() const { return m_oHand.declarer; }
  int GetTrumpSuit() const;

  // --- Play --------------------------------------------------------------------------
  void ExposeDummy();
  int GetCurrentPlayer();
  int GetCurrentPlayerInPlay();
  bool IsPlayedByHuman(int seat);
  bool ValidPlay(int seat, CardCode card, int& mustFollow);
  void PlayCard(int seat, CardCode card);
  CardCode GetPlayerCardPlayed(int seat);
  int GetTrickNumber() const { return m_oHand.trickNumber; }
  bool IsTrickComplete();
  int GetCurrentTrickWinner();
  int EndTrick();
  int GetTrickWinner(int leader, const CardCode cards[BRIDGE_NUM_PLAYERS]) const;
  // The winner of trick t (1..13); with a buffer, a line naming the leader
  // and the winner.
  int DescribeTrick(int trick, char* text = nullptr, size_t textSize = 0);
  int GetTricksWon(int seat);
  int GetSideTricks(int seat);
  int GetTrickOfCard(CardCode card, bool assertIfAbsent);
  bool CanClaim(int seat);
  bool HoldsAllWinners(int seat);
  void PlayOutClaim(int seat);
  bool IsHandOver() const;
  bool IsRubberOver();
  bool HasWonRubber(int seat);
  int GetTotalScore(int seat);
  void ScoreHand();

  // --- Computer players' strength -------------------------------------------------
  int GetStrengthOfCurrentSeat();
  int GetOpponentStrength();

  // --- Replay ---------------------------------------------------------------------------
  void StartReplay(int trick, bool rebid);
  void RestoreFinishedHand();

 private:
  bool TutorialActive() { return m_rHooks.IsTutorialActive(); }
  bool SeatIsHuman(int seat);
  // The user's options as stored; false without a profile block.
  bool LoadSettings(BridgeSettings& settings) { return settings.Load(m_rHooks.GetSettingsBlock()); }
  void StoreSettings(BridgeSettings settings);
  int ReadStatistic(int32_t BridgeSettings::*field);
  void WriteStatistic(int32_t BridgeSettings::*field, int value);
  int LastCallOf(int seat);
  void ScoreHonours(int trump);
  void ScoreUndertricks(int down, int defenders, bool vulnerable);
  void ScoreFourDeal(int declaringSide, int trickScore, bool vulnerable);
  void ScoreRubber(int declaringSide, int trickScore);

  BridgeHooks& m_rHooks;
  BridgeHandState m_oHand;
  BridgeHandState m_oStartOfHand;
  BridgeHandState finishedHandState;
};
