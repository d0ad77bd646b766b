// Partnership Canasta: the draw and discard piles, the four hands, the two
// teams' melds and scores, and the flags that say where a turn stands. The
// rules test and perform the moves, keep the card memories the computer
// players read, score a hand and raise the events characters comment on.
// Nothing here draws or animates; the turn flow decides what happens next.
#pragma once

#include <cstdint>

#include "Card/canasta/canastahooks.h"
#include "Card/card.h"
#include "kivlib/kivobject.h"

class Random;
class RecordStream;

constexpr int CANASTA_MAX_CARDS = 108;
constexpr int CANASTA_SEATS = 4;
constexpr int CANASTA_ROWS = 15;
constexpr int CANASTA_ROW_SLOTS = 11;
constexpr int CANASTA_HAND_SIZE = 11;
constexpr int CANASTA_STOCK_AFTER_DEAL = 64;
constexpr int CANASTA_GAME_TARGET = 5000;
constexpr int CANASTA_BLACK_THREE_ROW = 2;
constexpr int CANASTA_RED_THREE_ROW = 3;

// Pending events the characters comment on.
enum CanastaEvent {
  CANASTA_EVENT_NONE = -1,
  CANASTA_EVENT_RED_THREE = 0,
  CANASTA_EVENT_INITIAL_MELD = 1,
  CANASTA_EVENT_BIG_PILE = 2,
  CANASTA_EVENT_MIDDLE_PILE = 3,
  CANASTA_EVENT_SMALL_PILE = 4,
  CANASTA_EVENT_CANASTA = 5,
  CANASTA_EVENT_ASK = 6,
  CANASTA_EVENT_ANSWER_NO = 7,
  CANASTA_EVENT_ANSWER_YES = 8,
  CANASTA_EVENT_HAND_OVER = 9,
  CANASTA_EVENT_WENT_OUT = 10,
  CANASTA_EVENT_GAME_OVER = 11,
};

// Reasons a move is refused (0: legal).
enum CanastaReason {
  CANASTA_OK = 0,
  CANASTA_MELD_NOT_MET = 1,
  CANASTA_ILLEGAL_MELD = 2,
  CANASTA_MUST_MELD_BLACK_THREES = 3,
  CANASTA_NO_CANASTA = 4,
  CANASTA_MORE_THAN_THREE_WILDS = 5,
  CANASTA_NOT_ENOUGH_MELD = 6,
  CANASTA_ILLEGAL_MELD_LAST = 7,
  CANASTA_NO_CANASTA_LAST = 8,
  CANASTA_NO_DRAW_WILD = 9,
  CANASTA_NO_DRAW_BLACK_THREE = 10,
  CANASTA_CANNOT_DRAW_NO_MELD = 11,
  CANASTA_CANNOT_TAKE_FROZEN = 12,
  CANASTA_CANNOT_TAKE_PLAY = 13,
  CANASTA_CANNOT_TAKE_EMPTY = 14,
  CANASTA_MUST_GO_OUT = 15,
  CANASTA_MUST_NOT_GO_OUT_DISCARD = 16,
  CANASTA_MUST_NOT_GO_OUT_PLAY = 17,
  CANASTA_MUST_MELD_AFTER_FROZEN_DRAW = 18,
  CANASTA_TUTORIAL_MUST_PLAY_HIGHLIGHTED = 19,
};

// The string keys of a refused move's message: caption, text. Null for an
// unknown reason.
struct CanastaReasonText {
  const char* caption;
  const char* text;
};
const CanastaReasonText* GetCanastaReasonText(int reason);

// Reward triggers the hand can earn for team 0.
enum CanastaReward {
  CANASTA_REWARD_GAME_WON = 16,
  CANASTA_REWARD_SHUTOUT = 17,
  CANASTA_REWARD_HAND_WON = 18,
  CANASTA_REWARD_TWO_CANASTAS = 19,
  CANASTA_REWARD_NATURAL_CANASTA = 24,
  CANASTA_REWARD_OPPONENTS_BARE = 25,
  CANASTA_REWARD_STOCK_EMPTY = 26,
  CANASTA_REWARD_FOUR_RED_THREES = 27,
  CANASTA_REWARD_BLACK_THREES = 28,
  CANASTA_REWARD_CONCEALED = 29,
  CANASTA_REWARD_CONCEALED_EARLY = 30,
  CANASTA_REWARD_TWELVE_WILDS = 31,
  CANASTA_REWARD_HAND_3000 = 32,
  CANASTA_REWARD_HAND_4000 = 33,
  CANASTA_REWARD_HAND_5000 = 34,
  CANASTA_REWARD_LARGE_HAND = 35,
};

// One seat's part of the record: 1096 bytes.
struct CanastaSeatRecord {
  CardCode hand[CANASTA_MAX_CARDS] = {};
  CardCode meldHistory[CANASTA_MAX_CARDS] = {};
  CardCode discardHistory[CANASTA_MAX_CARDS] = {};
  CardCode knownCards[CANASTA_MAX_CARDS] = {};     // taken from the pile, still held
  CardCode declinedCards[CANASTA_MAX_CARDS] = {};  // top discards passed over after melding
  uint8_t hasDrawn = 0;
  uint8_t owesReplacement = 0;
  uint8_t tookTopDiscard = 0;  // the rest of the pile has not followed yet
  uint8_t askingToGoOut = 0;
  int32_t frozenNaturals = 0;  // naturals of the frozen-take rank melded from the hand
  uint8_t meldedEarlier = 0;
  int32_t goOutAnswer = -1;  // the partner's answer: -1 not asked, 0 no, 1 yes

  void Sync(RecordStream& stream);
};

// The whole table: 5556 bytes, also the game's part of a saved game.
struct CanastaStateRecord {
  static constexpr int SIZE = 5556;

  CardCode drawPile[CANASTA_MAX_CARDS] = {};     // slot 0 is drawn next
  CardCode discardPile[CANASTA_MAX_CARDS] = {};  // bottom first
  CanastaSeatRecord seats[CANASTA_SEATS];
  int32_t score[2] = {};
  int32_t meldMinimum[2] = {};
  CardCode melds[2][CANASTA_ROWS][CANASTA_ROW_SLOTS] = {};
  uint8_t hasMelded[2] = {};
  int8_t currentPlayer = 0;
  int8_t dealer = 0;
  int32_t gameCounter = 0;
  int32_t handCounter = 0;
  uint8_t upCardTurned = 0;
  uint8_t undoAvailable = 0;
  uint8_t endedForStock = 0;
  int32_t frozenTakeRank = -1;
  int32_t drawCount = 0;
  int32_t actingSeat = -1;
  int32_t goOutQuestion = 0;  // 0 none, 1 just asked, 2 announced
  uint8_t humanHasDrawn = 0;
  uint8_t handScored = 0;
  uint8_t resultRecorded = 0;
  uint8_t stepPhase = 0;
  uint8_t standingsShown = 0;
  uint8_t twelveWildGiven = 0;
  uint8_t largeHandGiven = 0;
  int32_t pendingEvent = -1;
  int32_t pendingSeat = -1;

  void Sync(RecordStream& stream);
  // Whether a restored record can be played on: no card at all, or exactly
  // the 108 cards of the pack over the piles, hands and melds, each meld in
  // its rank's row, and every seat, counter, flag and event in range.
  bool IsValid() const;
};

class CanastaState : public kivObject {
 public:
  CanastaState(CanastaHooks& hooks, Random& random);
  ~CanastaState() override = default;

  CanastaStateRecord m_oRecord;
  CanastaStateRecord m_oUndo;
  CanastaStateRecord m_oSavePoint;

  // --- Seats and small helpers ---------------------------------------------
  static int NextSeat(int seat) { return (seat + 1) & 3; }
  static int PartnerSeat(int seat) { return (seat + 2) & 3; }
  static int TeamOf(int seat) { return (seat == 0 || seat == 2) ? 0 : 1; }
  static bool IsWildCard(CardCode card) { return GetRank(card) == TWO || GetRank(card) == JOKER; }
  static bool IsRedThree(CardCode card) { return GetRank(card) == THREE && (GetSuit(card) == DIAMONDS || GetSuit(card) == HEARTS); }
  static bool IsBlackThree(CardCode card) { return GetRank(card) == THREE && IsBlack(card); }
  // Counts of the first n slots (up to the first empty one).
  static int CountRank(const CardCode* cards, int n, int rank);
  static int CountRankOfSuit(const CardCode* cards, int n, int rank, int suit);
  static bool HasRank(const CardCode* cards, int n, int rank) { return CountRank(cards, n, rank) > 0; }
  static bool HasJoker(const CardCode* cards, int n) { return HasRank(cards, n, JOKER); }
  static int CountWildCards(const CardCode* cards, int n);
  static bool HasWildCard(const CardCode* cards, int n) { return CountWildCards(cards, n) > 0; }
  static int CountFilled(const CardCode* cards, int n);
  // Jokers first, then ranks ascending, suits ascending within a rank;
  // empty slots last.
  static void SortHand(CardCode* cards, int n);
  // Rolling history: drops the oldest card when full.
  static void AppendToHistory(CardCode* cards, int n, CardCode card);
  // Card points of one card left in a hand.
  static int CardPoints(CardCode card);

  // --- Life cycle ---------------------------------------------------------
  void Reset();
  void NewGame();
  void NewHand();

  // --- Queries -------------------------------------------------------------
  CardCode* GetPlayerHand(int seat) { return m_oRecord.seats[seat & 3].hand; }
  const CardCode* GetPlayerHand(int seat) const { return m_oRecord.seats[seat & 3].hand; }
  int GetHandCount(int seat) const { return CountFilled(GetPlayerHand(seat), CANASTA_MAX_CARDS); }
  const CardCode* GetMeldRow(int team, int row) const { return m_oRecord.melds[team & 1][row]; }
  int GetRowCount(int team, int row) const { return CountFilled(GetMeldRow(team, row), CANASTA_ROW_SLOTS); }
  int GetDrawPileCount() const { return CountFilled(m_oRecord.drawPile, CANASTA_MAX_CARDS); }
  int GetDiscardPileCount() const { return CountFilled(m_oRecord.discardPile, CANASTA_MAX_CARDS); }
  CardCode GetDrawPileTopCard() const { return m_oRecord.drawPile[0]; }
  CardCode GetDiscardPileTopCard() const;
  int GetCurrentPlayer() const { return m_oRecord.currentPlayer; }
  int GetDealer() const { return m_oRecord.dealer; }
  bool GetHasMelded(int team) const { return m_oRecord.hasMelded[team & 1] != 0; }
  int GetScore(int seat) const { return m_oRecord.score[TeamOf(seat)]; }
  void SetScore(int seat, int score) { m_oRecord.score[TeamOf(seat)] = score; }
  bool IsAhead(int seat) const { return GetScore(seat) > GetScore(NextSeat(seat)); }
  bool IsDiscardPileFrozen() const;
  bool HasCanasta(int team) const;
  int CountNaturalCanastas(int team) const;
  int CountMixedCanastas(int team) const;
  bool HasMeldForRank(CardCode card) const;
  bool AreMeldsLegal(int team) const;
  bool CanMeldBlackThrees(int seat) const;
  bool IsPileTakeComplete(int seat) const;
  bool IsHandOver() const;
  bool IsGameOver() const;
  bool IsUntouched() const { return m_oRecord.score[0] == 0 && m_oRecord.score[1] == 0 && !m_oRecord.humanHasDrawn; }
  bool HasNoHumanDrawn() const { return !m_oRecord.humanHasDrawn; }
  int GetMeldValue(int team) const;
  int GetHandValue(int seat) const;
  int GetInitialMeldMinimum(int team) const;
  static int MinimumForScore(int score);
  int GetMeldCountValue(int team) const;
  int FindRedThreeHolder() const;
  int FindSeatOwedReplacement() const;
  int GetWinningTeam() const;
  int GetSkillLevel(int seat);
  bool IsHuman(int seat) { return m_rHooks.IsPlayerHuman(seat); }
  bool IsHumanTeam(int seat) { return IsHuman(seat) || IsHuman(PartnerSeat(seat)); }
  bool AnyHuman();

  // --- Legality ------------------------------------------------------------
  bool CanTakeDiscardPile(int seat, CardCode top, int& reason) const;
  bool CanMeld(int seat, CardCode card, int row, int& reason);
  bool CanDiscard(int seat, CardCode card, int& reason) const;

  // --- Moves ---------------------------------------------------------------
  void AddToDiscardPile(CardCode card);
  void RemoveDrawPileTopCard();
  void RemoveDiscardPileTopCard();
  void DrawCard(int seat, CardCode card);
  void MeldCard(int seat, CardCode card, int row);
  void MeldDiscardPileTopCard(int seat, CardCode card, int row);
  void TakeDiscardPile(int seat);
  void Discard(int seat, CardCode card);
  void Undo();
  void SetAskingToGoOut(int seat, bool asking);
  void AnswerGoOut(int answeringSeat, bool answer);

  // --- Scoring -------------------------------------------------------------
  int GetHandScore(int team, bool award);
  void ScoreHand();
  // The team whose seat has an empty hand (0 before 1), -1 none.
  int GetTeamOut() const;

  // Shows why the person's move was refused: the reason's caption and text
  // in a message box. Nothing for an unknown reason.
  void ShowInvalidPlayMessage(int reason) const;

  // Cards of a meld plan: targets are 15 rows of (total, deuces, jokers);
  // cards and rows get the hand cards to meld and each one's row.
  void ListMeldPlanCards(int seat, const int8_t (*targets)[3], CardCode* cards, int* rows) const;

  CanastaHooks& Hooks() { return m_rHooks; }
  Random& GetRandom() { return m_rRandom; }

 private:
  void UpdateHasMelded(int seat);
  void CheckTwelveWilds(CardCode card);
  void CheckLargeHand();
  void GiveReward(int32_t trigger) { m_rHooks.GiveReward(trigger); }
  void RaiseEvent(int event, int seat);
  bool IsValidMove(int seat, CardCode card) const;

  CanastaHooks& m_rHooks;
  Random& m_rRandom;
  // Set while CanMeld tries a last-card meld on a copy: the trial gives no
  // reward and raises no event.
  bool m_bTrial = false;
};
