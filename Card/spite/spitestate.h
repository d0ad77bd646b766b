// The rules of Spite and Malice and the record of a game: two seats race to
// empty their 20-card payoff piles onto shared centre stacks built from the
// ace to the queen, kings wild. SpiteState holds the 26 piles over its state
// block (the 940 bytes a saved game stores), the legal moves and their
// execution, the completion and reshuffle of the centre, the refills, the
// end of a game and of a match with their scores. It knows nothing of
// animation or input: the turn flow drives it and the computer player
// thinks on a copy of its block.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Card/card.h"
#include "Card/spite/spite.h"
#include "Card/spite/spitehooks.h"
#include "Card/spite/spitesettings.h"
#include "kivlib/kivobject.h"

class Random;
class RecordStream;

// Sounds of a play to the centre.
constexpr int32_t SPITE_SOUND_KING = 3122002;
constexpr int32_t SPITE_SOUND_OPPONENT_VALUE = 3122003;

// Chat events (the computer player turns them into remarks).
constexpr int SPITE_CHAT_NONE = -1;
constexpr int SPITE_CHAT_GAME_OVER = 0;
constexpr int SPITE_CHAT_MATCH_OVER = 1;
constexpr int SPITE_CHAT_GOOD_PLAY = 2;
constexpr int SPITE_CHAT_PAYOFF = 3;
constexpr int SPITE_CHAT_HAND_EMPTIED = 4;

// One seat's part of the block: 188 bytes.
struct SpiteSeatState {
  int32_t matchScore = 0;
  int32_t gamesWon = 0;
  int32_t reserved = 0;
  int32_t payoffPlaysThisTurn = 0;
  CardCode hand[SPITE_HAND_SLOTS] = {};
  CardCode hold[SPITE_HOLD_PILES][SPITE_HOLD_CAPACITY + 1] = {};
  CardCode payoff[SPITE_PAYOFF_SIZE + 1] = {};
  uint8_t reservedBytes[12] = {};
  // The last game's standings.
  int32_t clearedBonus = 0;
  int32_t payoffDifference = 0;
  int32_t gameTotal = 0;
  int32_t previousTotal = 0;
  int32_t newMatchTotal = 0;

  void Sync(RecordStream& stream);
};

// The state block: 940 bytes, little-endian.
struct SpiteStateBlock {
  static constexpr size_t SIZE = 940;

  int32_t matchCount = 0;
  int32_t gameInMatch = 0;
  int32_t gameStarts = 0;
  int32_t currentSeat = 0;
  int32_t dealer = 0;
  uint8_t reservedStart = 0;  // cleared at each game start
  uint8_t reshuffled = 0;
  uint8_t standingsShown = 0;
  uint8_t gameScored = 0;
  uint8_t matchEndDone = 0;
  uint8_t reservedMove = 0;  // cleared at each game start and computer move
  int32_t chatEvent = SPITE_CHAT_NONE;
  int32_t chatSeat = -1;
  int32_t turnSeat = -1;
  SpiteSeatState seats[SPITE_SEATS];
  CardCode stock[SPITE_DECK_SIZE + 1] = {};
  CardCode waste[SPITE_DECK_SIZE + 1] = {};
  CardCode center[SPITE_CENTER_STACKS][SPITE_CENTER_CAPACITY + 1] = {};

  // Both directions of the layout; a short record fails the stream.
  void Sync(RecordStream& stream);
  // Seats, dealer, flags and chat event in range, no score below zero, each
  // pile packed within its capacity with its terminator empty, and the cards
  // either none (nothing dealt) or the two packs exactly once.
  bool IsValid() const;
};

// What a trial move changed, so that its undo restores the block exactly
// (a completed stack's cards included).
struct SpiteTrial {
  int from = -1;
  int to = -1;
  CardCode card = EMPTY_CARD;
  bool completed = false;
  CardCode stack[SPITE_CENTER_CAPACITY + 1] = {};
};

class SpiteState : public kivObject {
 public:
  SpiteState(SpiteHooks& hooks, Random& random);
  ~SpiteState() override = default;
  SpiteState(const SpiteState&) = delete;
  SpiteState& operator=(const SpiteState&) = delete;

  SpiteHooks& GetHooks() { return m_rHooks; }
  static constexpr int GetPayoffSize() { return SPITE_PAYOFF_SIZE; }
  // A king may always start an empty stack.
  static constexpr bool KingsStartStacks() { return true; }
  SpiteSettings& GetSettings() { return m_rHooks.GetSettings(); }
  int GetCenterStacks() { return m_nHeldStacks ? m_nHeldStacks : GetSettings().GetCenterStacks(); }
  // While the computer player thinks, the number of stacks in play is read
  // once rather than from the settings at every legality test.
  void HoldCenterStacks(bool on) { m_nHeldStacks = on ? GetSettings().GetCenterStacks() : 0; }

  // --- Piles ------------------------------------------------------------------
  // A pile by number; a number out of range asserts and gives a pile with no
  // cards, which takes nothing and gives EMPTY_CARD.
  SpitePile& GetPile(int index);
  CardCode GetTopCard(int index) { return GetPile(index).Top(); }
  int GetPileValue(int index) { return GetPile(index).GetValue(); }
  int CountPileCards(int index) { return GetPile(index).Count(); }
  // Every pile pointed at its array in the block given (the computer
  // player's copy while it thinks, the state's own block after).
  void PointPilesAt(SpiteStateBlock& target);
  void DumpPiles();

  // --- Lifecycle ----------------------------------------------------------------
  void Init();
  void ChooseDealer();
  void NewMatch();
  void NewGame();
  void StartGame();
  // Deals a cleared table: 20 payoff cards and then 5 hand cards to each
  // seat, one at a time from the seat after the dealer, the other 54 to the
  // stock; the user (seat 0) moves first.
  void Deal();

  // --- Hands ------------------------------------------------------------------
  int CountHandCards(int seat);
  int GetHandSpace(int seat) { return SPITE_HAND_SLOTS - CountHandCards(seat); }
  // The pile number of the seat's first empty hand slot; -1 when full.
  int FindEmptyHandSlot(int seat);
  bool AddToHand(int seat, CardCode card);
  CardCode DrawFromStock() { return GetPile(SPITE_PILE_STOCK).Pop(); }
  // Draws into the seat's hand until it is full or the stock is out, tidying
  // the centre before each card.
  void RefillHand(int seat);

  // --- Moves ------------------------------------------------------------------
  bool IsLegalMove(int seat, int from, int to);
  bool IsLegalPileMove(int seat, const SpitePile& from, const SpitePile& to);
  // Moves the top card for the seat to move (currentSeat); turnEnded: it was
  // a discard. animate: the user's drag, whose refill and turn change the
  // table then runs (SpiteHooks::StartRefill).
  void MoveCard(int from, int to, bool& turnEnded, bool animate);
  void MovePileCard(SpitePile& from, SpitePile& to, bool& turnEnded, bool animate);
  // Whether the seat has any play to the centre or discard.
  bool HasLegalMove(int seat);
  // A seat to move that has no legal move (every holding pile full, nothing
  // to play) while the game goes on passes the turn to the other seat;
  // true when it passed.
  bool PassIfLocked();
  // The seat's legal plays from its payoff and holding piles to the centre.
  int CountCenterPlays(int seat);

  // The computer player's look-ahead: no sound, no script, no reward. A
  // card that completes a stack clears it; the undo puts back exactly what
  // was there.
  bool ApplyTrialMove(int from, int to, SpiteTrial& trial);
  void UndoTrialMove(const SpiteTrial& trial);

  // --- The centre ---------------------------------------------------------------
  void CompleteStacks();
  void ReshuffleWaste();
  void TidyCenter() {
    CompleteStacks();
    ReshuffleWaste();
  }

  // --- Ends and scores ------------------------------------------------------------
  // True while no card is on the table (a new game has cleared it).
  bool IsDealNeeded();
  bool IsGameOver();
  int GetGameWinner();
  int GetPayoffDifference();
  void ComputeStandings();
  void ScoreGame();
  bool IsMatchOver();
  int GetMatchWinner();
  bool HasNoMatch() const { return block.matchCount == 0; }

  // The game in progress, and the copy that the computer player's thinking
  // restores.
  SpiteStateBlock block;
  SpiteStateBlock backup;

 private:
  static bool IsSeat(int seat) { return seat == 0 || seat == 1; }
  bool IsLocked() { return !HasLegalMove(0) && !HasLegalMove(1); }
  void ShuffleStock();

  SpiteHooks& m_rHooks;
  Random& m_rRandom;
  int m_nHeldStacks = 0;
  SpitePile m_aPiles[SPITE_NUM_PILES];
  // What a bad pile number gets: no cards, so nothing is written.
  SpitePile m_oNoPile;
};
