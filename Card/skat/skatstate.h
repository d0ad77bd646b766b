// The rules of three-player Skat and the whole record of a hand: the deal,
// the hands and the skat, the auction, the contract and its announcements,
// the tricks and the scores, with a store of snapshots a hand can be
// reviewed, replayed and saved from. It knows nothing of animation or
// input: the game flow drives it, the computer player and the display read
// it, the room saves its records.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "Card/card.h"
#include "Card/skat/skathooks.h"
#include "Card/skat/skatsettings.h"
#include "kivlib/kivobject.h"

class Random;
class RecordStream;

constexpr int SKAT_NUM_PLAYERS = 3;
constexpr int SKAT_HAND_SIZE = 10;
constexpr int SKAT_SKAT_SIZE = 2;
constexpr int SKAT_NUM_CARDS = 32;
constexpr int SKAT_HAND_SLOTS = SKAT_HAND_SIZE + SKAT_SKAT_SIZE;
constexpr int SKAT_NUM_SNAPSHOTS = SKAT_HAND_SIZE + 1;
constexpr int SKAT_RECORD_SIZE = 552;
// The jacks, and in a suit contract the trump suit, taken as one suit.
constexpr int TRUMPS = 5;

// Game stages.
constexpr int SKAT_GS_DEAL_CARDS = 0;
constexpr int SKAT_GS_AUCTION_FM = 1;
constexpr int SKAT_GS_AUCTION_MR = 2;
constexpr int SKAT_GS_NO_BIDS_YET = 3;
constexpr int SKAT_GS_RAMSCH_GRAND_BID = 4;
constexpr int SKAT_GS_PICKUP_SKAT = 5;
constexpr int SKAT_GS_EXCHANGE_SKAT = 6;
constexpr int SKAT_GS_CHOOSE_CONTRACT = 7;
constexpr int SKAT_GS_PLAYING = 8;
constexpr int SKAT_GS_SCORING = 9;
constexpr int SKAT_GS_GAME_OVER = 10;

// Contracts.
constexpr int SKATCT_NONE = 0;
constexpr int SKATCT_NULL = 1;
constexpr int SKATCT_CLUBS = 2;
constexpr int SKATCT_SPADES = 3;
constexpr int SKATCT_HEARTS = 4;
constexpr int SKATCT_DIAMONDS = 5;
constexpr int SKATCT_GRAND = 6;
constexpr int SKATCT_RAMSCH = 7;

// Announcement bits: 1 Schneider, 2 Schwarz, 4 open.
constexpr int SKATA_NONE = 0;
constexpr int SKATA_SCHNEIDER = 1;
constexpr int SKATA_SCHWARZ = 3;
constexpr int SKATA_OPEN = 7;
constexpr int SKATA_NULL_OPEN = 4;

// Ramsch stages.
constexpr int RAMSCH_GS_NONE = 0;
constexpr int RAMSCH_GS_GRAND_BID = 1;
constexpr int RAMSCH_GS_EXCHANGE_SKAT = 2;
constexpr int RAMSCH_GS_GRAND_ACCEPTED = 3;
constexpr int RAMSCH_GS_PLAYING = 4;
constexpr int RAMSCH_GS_SCORING = 5;

// What a character says before the dispatcher's next step.
constexpr int SKAT_LE_NONE = 0;
constexpr int SKAT_LE_PAUSE = 1;
constexpr int SKAT_LE_BID = 2;
constexpr int SKAT_LE_HOLD = 3;
constexpr int SKAT_LE_PASS = 4;
constexpr int SKAT_LE_HAND = 5;
constexpr int SKAT_LE_CONTRACT = 6;
constexpr int SKAT_LE_ANNOUNCE = 7;
constexpr int SKAT_LE_KONTRA = 8;
constexpr int SKAT_LE_TRICK = 9;
constexpr int SKAT_LE_HAND_OVER = 10;
constexpr int SKAT_LE_GAME_OVER = 11;

constexpr int SKAT_DECLARER_PILE = 0;
constexpr int SKAT_OPPONENT_PILE = 1;

// One seat of the hand record: 84 bytes.
struct SkatPlayerRecord {
  CardCode hand[SKAT_HAND_SLOTS] = {};      // 10 cards, 12 while the skat is held
  CardCode dealtHand[SKAT_HAND_SIZE] = {};  // the ten cards as dealt
  CardCode played[SKAT_HAND_SIZE] = {};     // the card of tricks 1 to 10
  int32_t score = 0;                        // in this game
  int32_t bidContract = SKATCT_NONE;        // a computer's plan; seat 0's sort order
  int8_t suspectedOutOfTrumps = 0;
  int8_t bidMultipliers = 0;
  int8_t passed = 0;
  int8_t saidBid = 0;
  int8_t keptSkat = 1;
  int8_t pickedUpSkat = 0;
  int32_t kontraTrick = 0;  // trick of its Kontra or Re, 0 for never

  void Sync(RecordStream& stream);
};

// A void noted for a seat and suit: 8 bytes.
struct SkatVoid {
  int8_t isVoid = 0;
  int32_t trick = 0;
};

// The record of one hand: 552 bytes. The unit of the snapshot store and of
// the saved game, so its layout is fixed.
struct SkatHandState {
  int32_t awaitingFirstBid = 0;
  int32_t gameCount = 0;
  int32_t handNumber = 0;
  int8_t trickNumber = 0;  // 1 to 10 in the hand, 11 once ten are taken
  int8_t finishEarlyRequested = 0;
  int32_t conceder = -1;
  int8_t dealer = 0;
  int8_t declarer = 0;
  int8_t currentPlayer = 0;
  int8_t speaker = 0;
  int32_t lastEventSituation = SKAT_LE_NONE;
  int32_t lastEventSeat = 0;
  int8_t lastEventRefresh = 0;
  int8_t lastEventPause = 0;
  int32_t contract = SKATCT_NONE;
  int8_t announcements = SKATA_NONE;
  int8_t handGame = 0;
  int32_t kontraMultiplier = 1;
  int8_t skatLoweredMatadors = 0;
  int32_t bid = 0;
  SkatVoid voids[SKAT_NUM_PLAYERS][TRUMPS] = {};  // suits 1 to 5 at 0 to 4
  int32_t gameStage = SKAT_GS_DEAL_CARDS;
  int32_t ramschStage = RAMSCH_GS_NONE;
  CardCode skat[SKAT_SKAT_SIZE] = {};
  CardCode originalSkat[SKAT_SKAT_SIZE] = {};
  CardCode receivedSkat[SKAT_SKAT_SIZE] = {};
  CardCode deck[SKAT_NUM_CARDS] = {};
  int32_t trickWinner[SKAT_HAND_SIZE] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  SkatPlayerRecord players[SKAT_NUM_PLAYERS];

  void Sync(RecordStream& stream);
  // Every field in its range, the deck the 32 cards of the pack, and every
  // card of the deck at most once (after the deal exactly once) over the
  // hands, the skat and the cards played. A restored hand must pass.
  bool IsValid() const;
};

// Whether value is 0 or a value of the bid ladder.
bool IsSkatBidValue(int value);

constexpr int SKAT_LOWEST_BID = 18;
constexpr int SKAT_HIGHEST_BID = 264;
constexpr int SKAT_NUM_BIDS = 63;

// A lookup on the bid ladder; bid is -1 when the value looked up is not on it.
struct SkatBidInfo {
  int previousBid = 0;
  int nextBid = SKAT_LOWEST_BID;
  int lowestBid = SKAT_LOWEST_BID;
  int highestBid = SKAT_HIGHEST_BID;
  int bid = 0;
};

class SkatState : public kivObject {
 public:
  SkatState(SkatHooks& hooks, Random& random);
  ~SkatState() override = default;

  SkatHandState current;

  // Lifecycle and snapshots.
  void Init();
  void NewGame();
  void NewHand();
  void NextTrick();
  void ShuffleDeck();
  void LoadSnapshot(int trick, bool fromAuction);
  void RestoreCurrent();
  const SkatHandState& GetSnapshot(int index) const;
  void SetSnapshot(int index, const SkatHandState& record);
  bool IsReplaying() const { return m_rHooks.IsReplaying(); }

  // Positions and turn.
  int GetCurrentPlayer() const { return current.currentPlayer; }
  void SetCurrentPlayer(int p);
  bool IsCurrentPlayerHuman() const;
  int GetDealer() const { return current.dealer; }
  void SetDealer(int p);
  int GetForehand() const { return (current.dealer + 1) % SKAT_NUM_PLAYERS; }
  int GetDeclarer() const { return current.declarer; }
  void SetDeclarer(int p);
  int GetSpeaker() const { return current.speaker; }
  void SetSpeaker(int p);
  int GetNextPlayer(int curPlayer) const;
  void AdvancePlayer();
  int GetLeader(int trick) const;
  int GetTrickNumber() const { return current.trickNumber; }
  void SetTrickNumber(int trick);
  int GetHandNumber() const { return current.handNumber; }
  int GetGameCount() const { return current.gameCount; }
  int GetScore(int p) const;
  void SetScore(int p, int value);
  int GetGameWinner() const;
  bool CanPlayerSpeak(int p) const;
  int GetLastEventSituation() const { return current.lastEventSituation; }
  void SetLastEvent(int situation, int seat, bool refresh, bool pause);
  bool IsAwaitingFirstBid() const { return !IsReplaying() && current.awaitingFirstBid != 0; }
  void SetAwaitingFirstBid(bool on) { current.awaitingFirstBid = on ? 1 : 0; }
  int GetGameStage() const { return current.gameStage; }
  void SetGameStage(int stage);
  int GetRamschStage() const { return current.ramschStage; }
  void SetRamschStage(int stage);
  int GetContract() const { return current.contract; }
  void SetContract(int contract);
  int GetRamschVersion() const { return SkatSettings::GetRamschVersion(m_rHooks); }

  // Cards, hands and skat.
  const CardCode* GetPlayerHand(int p) const;
  int GetPlayerHandSize(int p) const;
  CardCode GetHandCard(int p, int i) const;
  void SetHandCard(int p, int i, CardCode card);
  CardCode GetDealtHandCard(int p, int i) const;
  int GetCardIndex(int p, CardCode card, bool includeSkat) const;
  bool IsCardCodeInHand(int p, CardCode card, bool includeSkat) const;
  bool IsCardInHand(int p, int rank, int suit, bool includeSkat) const;
  int CountRankInHand(int p, int rank) const;
  bool IsCardHeld(int p, CardCode card, bool includeSkat) const;
  const CardCode* GetSkat() const { return current.skat; }
  void SetSkat(CardCode first, CardCode second);
  const CardCode* GetOriginalSkat() const { return current.originalSkat; }
  void SetOriginalSkat(CardCode first, CardCode second);
  const CardCode* GetReceivedSkat() const { return current.receivedSkat; }
  void SetReceivedSkat(CardCode first, CardCode second);
  void PickUpSkat(int p);
  void DeclarerPicksUpSkat() { PickUpSkat(current.declarer); }
  bool DiscardToSkat(int p, CardCode card1, CardCode card2);
  void RecordDealtHands();
  // Cards from the deck in the dealing pattern (3, skat 2, 4, 3 to the seats
  // from forehand); the deal animation does this a packet at a time.
  void DealAll();
  bool HasPickedUpSkat(int p) const;
  bool HasKeptSkat(int p) const;
  void SetKeptSkat(int p, bool kept);
  int GetRamschNumSkatPasses() const;
  int GetSchieberamschSkatHolder() const;

  // Card order.
  bool IsTrump(CardCode card) const;
  static bool IsTrumpIn(CardCode card, int contract);
  static bool IsHigherCard(CardCode a, CardCode b, int contract, int leadSuit, bool sortMode);
  static void SortCardsForContract(CardCode* cards, int count, int contract);
  static int GetRankOrder(int rank, bool nullOrder);
  static int GetCardPoints(int rank);
  static int GetTrumpSuit(int contract);
  static int ContractOfSuit(int suit);
  static bool IsHigherJack(int suit1, int suit2);
  static bool IsSuitSortedFirst(int suit1, int suit2, int contract);
  static const char* GetContractName(int contract);
  static int GetDisplayPosition(int p);

  // Announcements.
  bool IsAnnounced(int bits) const;
  bool IsSchneiderAnnounced() const { return IsAnnounced(SKATA_SCHNEIDER); }
  bool IsSchwarzAnnounced() const { return IsAnnounced(SKATA_SCHWARZ); }
  bool IsOpenAnnounced() const { return IsAnnounced(SKATA_OPEN) || IsAnnounced(SKATA_NULL_OPEN); }

  // Hand and game end.
  bool IsHandOver() const;
  bool IsGameOver() const;
  // Whether the seat (the declarer's side with the declarer) has taken a trick.
  bool HasDeclarerTakenTrick() const;
  bool HaveDefendersTakenTrick() const;

  // The bid ladder (bid -1: the current bid).
  void GetBidInfo(SkatBidInfo* info, int bid) const;
  static bool IsLegalBid(int bid);
  int GetBid() const { return current.bid; }
  void SetBid(int bid);
  int GetNextBid(int bid) const;
  int GetPreviousBid(int bid) const;
  void RaiseBid() { SetBid(GetNextBid(-1)); }
  static int GetLowestBid() { return SKAT_LOWEST_BID; }
  static int GetHighestBid() { return SKAT_HIGHEST_BID; }

  // Auction roles (p -1: the current player).
  bool HasPassed(int p) const;
  void SetPassed(bool value, int p);
  int GetNumPassed() const;
  bool IsSayingBids() const;
  bool IsAnsweringBid() const;
  int GetBidOpponent() const;
  bool HasSaidBid() const;
  void SetPlayerSaidBid(int p, bool value);
  int GetBidContract(int p) const;
  void SetBidContract(int p, int contract);
  int GetSortOrder() const;
  // The computer player's planned multipliers, kept with its planned contract.
  int GetBidMultipliers(int p) const;
  void SetBidMultipliers(int p, int bits);
  void SetSortOrder(int contract) { current.players[0].bidContract = contract; }

  // Contract, announcements, matadors.
  void SetAnnouncements(int bits);
  bool IsHandGame() const { return current.handGame != 0; }
  void SetHandGame(bool on) { current.handGame = on ? 1 : 0; }
  int CountMatadors(int p, int contract, bool includeSkat) const;
  bool IsPlayingWithout(int p, bool includeSkat) const;
  bool DoesSkatLowerMatadors() const;
  bool CanResignNow() const;

  // Values. The piles are the declarer's (with the skat) and the defenders'.
  int GetBaseValue(int contract) const;
  static int GetNullValue(bool hand, bool open);
  int GetPileTricks(int pile) const;
  // The declarer's game value at the end of the hand, 1000 before it; text
  // gets the reckoning ("The game is worth 48 (with 2, game 3, hand 4) x
  // Clubs 12.").
  int GetGameValue(std::string* text = nullptr) const;
  // What a game is worth at its declaration, before any Schneider or
  // Schwarz is made in the play: the seat's matadors (the skat's cards
  // counted as the seat's with includeSkat), the game, hand and the
  // announcement's levels, times the contract's base value; a null's value.
  int GetDeclaredValue(int p, int contract, bool hand, int announcements, bool includeSkat) const;
  // Whether the value reaches the bid (or the defenders conceded); bidText
  // tells it of the declarer, named humanName when a person declares.
  bool IsBidMade(std::string* valueText = nullptr, std::string* bidText = nullptr,
                 const char* humanName = nullptr) const;
  // The bid and contract as the table shows them, once play has begun: the
  // long form "23 Clubs Hand Schneider", the short "23 C Hand".
  std::string GetBidText(bool longForm) const;
  // Signed result of the declarer's hand before Kontra.
  int GetHandResultValue(bool won, bool made) const;
  void ChooseResignContract();
  // Trick play (trick 0: the current trick).
  bool IsLegalPlay(int p, CardCode card, int leadSuit) const;
  int GetLeadSuit(bool trumpAsSuit, int trick) const;
  bool PlayCard(int p, CardCode card);
  void SetCardPlayed(int p, CardCode card, int trick);
  CardCode GetCardPlayed(int p, int trick) const;
  bool IsTrickOver() const;
  bool IsWinningCard(int p, CardCode card) const;
  void NoteVoid();
  bool IsKnownVoid(int p, int suit) const;
  void SetVoid(int p, int suit, bool flag, int trick);
  bool IsSuspectedOutOfTrumps(int p) const;
  void SetSuspectedOutOfTrumps(int p, bool flag);
  void SetTrickWinner(int p, int trick);
  int GetTrickWinner(int trick) const;
  int GetTrickOfCard(int p, CardCode card) const;
  bool IsCardPlayed(int rank, int suit) const;
  bool CanReviewTricks() const;

  // Points and piles (tricks taken before the current one).
  int GetTrickPoints(int trick) const;
  int GetSkatPoints() const;
  int GetPlayerCardCount(int p) const;
  int GetPlayerPoints(int p, bool includeSkat) const;
  int GetPileCardCount(int pile) const;
  int GetPilePoints(int pile, bool includeSkat) const;

  // Kontra, concession and finishing early.
  int GetKontraMultiplier() const;
  void MultiplyKontra(int factor);
  bool CanKontraNow(bool forComputer) const;
  void SetKontraTrick(int p, int trick);
  int GetKontraTrick(int p) const;
  int GetKontraPlayer() const;
  int GetRePlayer() const;
  int GetConceder() const { return current.conceder; }
  void SetConceder(int p);
  bool HasDeclarerResigned() const;
  bool HaveDefendersConceded() const;
  bool CanSchenkenNow() const;
  bool GetRequestedFinishHandEarly() const { return current.finishEarlyRequested != 0; }
  void SetRequestedFinishHandEarly(bool on) { current.finishEarlyRequested = on ? 1 : 0; }
  bool CanFinishHandEarly(int p) const;
  bool HoldsAllWinners(int p) const;
  void PlayOutRest();

  // Scoring. The close and clear marks only choose the characters' remarks.
  // pointsText gets the card points taken and needed (or the tricks), and
  // resultText won or lost with any Schneider or Schwarz; a person declaring
  // is named humanName.
  bool IsGameWon(bool* closeOut, bool* bigOut, std::string* pointsText = nullptr, std::string* resultText = nullptr,
                 const char* humanName = nullptr) const;
  // Scores the ended hand: values gets the signed result per seat; with
  // apply the scores change; lines gets the score dialog's lines (a person
  // named humanName).
  void ScoreHand(bool apply, int values[SKAT_NUM_PLAYERS], std::vector<std::string>* lines = nullptr,
                 const char* humanName = nullptr);
  void UpdateHandStatistics();
  void UpdateGameStatistics();

  // Ramsch (on a Ramsch hand that is over). The seats with most points go
  // into list, in seat order; their count is returned.
  int GetRamschMostPoints(int list[SKAT_NUM_PLAYERS], bool* lowOut, bool* highOut) const;
  // -1 after a Durchmarsch; 3 when several seats share the most points.
  int GetRamschLoser() const;
  int GetRamschLoserPoints() const;
  // A development switch: every seat counts 40 Ramsch points, so the hand
  // ends in a three-way tie.
  void SetForceRamschTie(bool on) { m_bForceRamschTie = on; }
  int GetRamschSkatTaker() const;
  bool IsVirgin(int p) const;
  int GetNumVirgins() const;
  bool IsDurchmarsch() const;
  int GetDurchmarschPlayer() const;
  int GetVirginMultiplier() const { return 1 << GetNumVirgins(); }
  int GetSkatPassMultiplier() const { return 1 << GetRamschNumSkatPasses(); }
  // A seat's line of a Ramsch hand's result: its points, the skat it gets,
  // no trick taken.
  std::string GetRamschPlayerLine(int p, const char* humanName) const;
  // The signed result of each seat of the most-points list; loserText names
  // the loser (or the losers, or the Durchmarsch), scoreText reckons it.
  int GetRamschResult(std::string* loserText = nullptr, std::string* scoreText = nullptr,
                      const char* humanName = nullptr) const;

  SkatHooks& Hooks() const { return m_rHooks; }

 private:
  // The string table's text with its %s fields filled in order.
  std::string Text(const char* sid, std::initializer_list<const char*> fields = {}) const;
  // A seat's name in the texts: humanName for a person when given.
  const char* NameOf(int p, const char* humanName) const;
  // The highest announcement's word ("" for none below Schneider).
  std::string AnnouncementText() const;

  SkatHooks& m_rHooks;
  Random& m_rRandom;
  SkatHandState m_aSnapshots[SKAT_NUM_SNAPSHOTS];
  SkatHandState m_oKept;
  bool m_bForceRamschTie = false;
};
