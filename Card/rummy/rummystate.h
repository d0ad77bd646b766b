// The rules of Rummy and the whole record of a game: two seats, thirteen
// cards each, the stock and the spread discard pile (any card may be taken
// with every card above it, and must then be melded), sets and runs laid out
// and laid off by both seats, the hand's reckoning and the game to 500. It
// knows nothing of animation or input: the turn controller and the scripts
// call it, the computer player and the display read it, a saved game keeps
// its block.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Card/card.h"
#include "Card/rummy/rummy.h"
#include "Card/rummy/rummyhooks.h"
#include "kivlib/kivobject.h"

class Random;
class RecordStream;
struct RummyBlock;

// One seat's reckoning of a hand (28 bytes).
struct RummySeatScore {
  int32_t total = 0;  // the new game total
  int32_t previousTotal = 0;
  int32_t reserved = 0;
  int32_t unmelded = 0;  // the value of the cards left in the hand
  int32_t meldPoints = 0;
  int32_t bonus = 0;
  int32_t penalty = 0;

  void Sync(RecordStream& stream);
};

// The hand-end reckoning (84 bytes).
struct RummyScores {
  uint8_t bComputedScores = 0;
  int32_t handWinner = -1;  // -1 on a tie
  int32_t handLoser = -1;
  int32_t gameWinner = -1;
  int32_t reserved = -1;
  uint8_t gameOver = 0;
  RummySeatScore seat[RUMMY_SEATS];
  uint8_t bonusTo[RUMMY_SEATS] = {};
  uint8_t penaltyTo[RUMMY_SEATS] = {};

  void Sync(RecordStream& stream);
  void Reset();
  // The hand's results from the seats' hands and points.
  void Compute(const RummyBlock& block, bool winnerAddsPoints, bool lowCardsFive);
  // Writes each seat's new total into the block.
  void Commit(RummyBlock& block) const;
};

// One seat (356 bytes).
struct RummySeatState {
  int32_t reserved0 = 0;
  int32_t reserved4[2] = {};
  int32_t gameTotal = 0;  // the total after the last hand plus this hand's meld points
  int32_t handMeldPoints = 0;
  int32_t previousTotal = 0;
  int32_t reserved24 = 0;
  uint8_t tookOrMelded = 0;  // set by a take or a meld, cleared by NewTurn; read by nothing
  uint8_t reserved29 = 0;
  uint8_t hasDrawn = 0;
  uint8_t hasPassed = 0;
  uint8_t meldsDone = 0;  // the computer's melds of this turn are played
  uint8_t drewFromStock = 0;
  CardCode mustMeldCard = EMPTY_CARD;
  int32_t discardsTaken = 0;
  CardCode hand[RUMMY_FULL_HAND_SIZE] = {};
  CardCode knownCards[RUMMY_FULL_HAND_SIZE] = {};  // what the other seat has seen of this hand
  CardCode discarded[RUMMY_FULL_HAND_SIZE] = {};
  CardCode lastDrawn = EMPTY_CARD;  // written by the draws, read by nothing

  void Sync(RecordStream& stream);
};

// The whole game as one 1,972-byte block, little-endian.
struct RummyBlock {
  static constexpr size_t SIZE = 1972;

  int32_t gameNumber = 0;
  int32_t handNumber = 0;
  int32_t turnNumber = 0;
  int32_t dealer = 0;
  uint8_t dealing = 0;
  int32_t currentSeat = 0;
  int32_t turnCharacter = -1;
  uint8_t dealPending = 0;
  int32_t pendingEvent = RUMMY_EVENT_NONE;
  int32_t eventSeat = -1;
  CardCode stock[RUMMY_DECK_SIZE] = {};     // the last card is the top
  CardCode discards[RUMMY_DECK_SIZE] = {};  // index 0 at the bottom
  CardCode starter = EMPTY_CARD;
  CardCode melds[RUMMY_MAX_MELDS][RUMMY_MELD_SIZE] = {};
  RummyMeldPlace meldPlace[RUMMY_MAX_MELDS];
  RummyMoveList turnMoves;
  uint8_t standingsShown = 0;
  uint8_t gameEndDone = 0;
  uint8_t handEndDone = 0;
  uint8_t computerWaited = 0;
  uint8_t aceSetAnnounced = 0;
  RummyScores scores;
  RummySeatState seat[RUMMY_SEATS];

  // Both directions of the layout; a short block fails the stream.
  void Sync(RecordStream& stream);
  // A deal cut short (or saved while it runs) is dealt again: its cards go
  // back and the deal waits.
  void TakeBackDeal();
  // Every card of the deck at most once (exactly once once dealt) across the
  // stock, the pile, the melds and the hands; melds packed, on places of
  // their own; moves, seats, flags and events in range.
  bool IsValid() const;
};

class RummyState : public kivObject {
 public:
  RummyState(RummyHooks& hooks, Random& random);
  ~RummyState() override = default;

  RummyHooks& Hooks() { return m_rHooks; }
  RummySettings& Settings() { return m_rHooks.GetSettings(); }

  // --- Set-up and turn bookkeeping -------------------------------------------
  void Init();
  void ChooseDealer();
  bool IsGameFresh() const;
  void NewGame();
  void NewHand();
  void NewTurn();
  // Deals the shuffled deck at once as the deal does card by card: one card
  // at a time to alternate seats, the dealer's opponent first, thirteen
  // each; the rest to the stock in dealing order; then the starter and both
  // hands sorted.
  void DealFrom(LogicalDeck& deck);
  // The deal card by card: StartDeal marks it begun, the caller gives the
  // hands their cards, FinishDeal puts the rest into the stock and ends it
  // as DealFrom does.
  void StartDeal();
  void FinishDeal(LogicalDeck& rest);
  void TurnUpStarter();
  bool IsHandOver() const;
  int GetHandWinner() const;
  int GetGameWinner() const;
  bool IsGameOver() const;
  bool CanPass(int seat) const;

  // --- Moves -------------------------------------------------------------------
  void DrawFromStock(int seat);
  int CountDiscardsToTake(CardCode card) const;
  int FindDiscard(CardCode card) const;
  bool CanTakeDiscardAt(CardCode card);
  void TakeDiscards(int seat, CardCode card);
  void MeldCard(int meld, CardCode card);
  // Plays moves[index]; a move into an empty meld gives it a place first.
  void PlayMove(const RummyMove* moves, int count, int index);
  void PlayMove(const RummyMoveList& list, int index) { PlayMove(list.moves, list.numMoves, index); }
  void Discard(int seat, CardCode card);
  void Pass();
  void UndoLastMove();
  void UndoTurn();
  // Both undo buttons: a person's turn with a move made.
  bool CanUndo(int seat);
  // The last move alone: not once the turn has made more moves than it keeps.
  bool CanUndoLastMove(int seat);
  // After a restored block: the turn's start as far as the block tells it,
  // the turn's kept meld moves taken back (a take from the pile stays
  // taken: the block does not say which cards lay above the one taken).
  void RebuildTurnStart();

  // --- Melds and checks -------------------------------------------------------
  const CardCode* GetMeld(int meld) const;
  int GetMeldSize(int meld) const;
  int CountMelds() const;
  int FindFreeMeld() const;
  void ClearMelds();
  void RemoveFromMeld(int meld, CardCode card);
  int FindMeldByOwner(int row, int slot) const;
  int CountOwnerCards(int row) const;
  // The row holding fewer cards (row 0 on a tie) and its first free slot;
  // the other row's when that row is full; (-1, -1) when both are.
  void ChooseMeldOwner(int& row, int& slot) const;
  static bool IsValidSet(const CardCode* cards) { return IsValidRummySet(cards, RUMMY_MELD_SIZE); }
  static bool IsValidRun(const CardCode* cards) { return IsValidRummyRun(cards, RUMMY_MELD_SIZE); }
  static bool CanLayOffOn(const CardCode* cards, CardCode card);
  bool AreAllMeldsValid() const;
  bool IsCardMelded(CardCode card) const;
  bool IsMustMeldSatisfied();
  bool CanStartMeldWith(const CardCode* hand, CardCode card) const;
  bool CanMeldWith(const CardCode* hand, CardCode card, const CardCode* meldCards) const;
  int GetCardValue(CardCode card);
  int GetMeldedCardValue(const CardCode* meld, CardCode card);
  int SumCardValues(const CardCode* cards);
  static int CountRank(const CardCode* cards, int rank);
  // May the seat take the discard at index (with every card above it)?
  bool takeDis(int seat, const CardCode* discards, int index, RummyCardLocations& locations);

  // --- The hand's end ----------------------------------------------------------
  void ComputeScores();
  void CommitScores();
  void ResetScores() { block.scores.Reset(); }

  // The game in play, and the same at the start of the turn (or right after
  // its draw from the stock), which UndoTurn puts back.
  RummyBlock block;
  RummyBlock turnStart;

 private:
  static bool IsSeat(int seat) { return seat == 0 || seat == 1; }
  static bool IsMeldIndex(int meld) { return meld >= 0 && meld < RUMMY_MAX_MELDS; }
  bool CheckCurrentSeat(int seat);
  // Whether the meld's cards have been scored as a whole before the card
  // now laid on it.
  bool WasMeldScored(int meld) const;
  bool FindRunInHand(const CardCode* hand, CardCode card) const;
  bool CanRunGrow(const CardCode* group, const CardCode* rest) const;
  void PrintDiscards() const;

  RummyHooks& m_rHooks;
  Random& m_rRandom;
};

// The rule message keys.
extern const char* const RUMMY_TITLE_NOT_DRAWN;
extern const char* const RUMMY_MESSAGE_NOT_DRAWN;
extern const char* const RUMMY_TITLE_INVALID_MELDS;
extern const char* const RUMMY_MESSAGE_INVALID_MELDS;
extern const char* const RUMMY_TITLE_MUST_MELD;
extern const char* const RUMMY_MESSAGE_MUST_MELD;
extern const char* const RUMMY_TITLE_CANNOT_TAKE;
extern const char* const RUMMY_MESSAGE_CANNOT_TAKE;
extern const char* const RUMMY_TITLE_KEEP_MUST_MELD;
extern const char* const RUMMY_MESSAGE_KEEP_MUST_MELD;
