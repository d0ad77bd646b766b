// The rules of Crook and the whole record of a game: a 40-card deck (ace to
// ten) for two to four seats, hands of up to four cards refilled from the
// stock, and one card a turn that captures table cards adding up to its
// value (again and again while the table offers such a sum), builds on one
// table card a value the seat can take later, or, when neither is possible,
// is discarded. It scores the captures, the clears, the fives and the red
// take, gives the most-cards bonus at the end of a round and ends the game
// after one round or when a score passes 99. It knows nothing of animation
// or input: the moves (CrookGame) and the computer player drive it, the
// table reads it, the room saves its snapshot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Card/card.h"
#include "Card/crook/crookhooks.h"
#include "kivlib/kivobject.h"

class LogicalDeck;
class Random;
class RecordStream;

constexpr int CROOK_NUM_PLAYERS = 4;
constexpr int CROOK_HAND_SIZE = 4;
constexpr int CROOK_DECK_SIZE = 40;
constexpr int CROOK_TABLE_DEAL = 4;
// Sums above this cannot be built.
constexpr int CROOK_HIGHEST_VALUE = 10;

// The game's states.
constexpr int CROOK_GS_DEAL = 0;
constexpr int CROOK_GS_PICK_A_CARD = 1;
constexpr int CROOK_GS_ROUND_SCORED = 2;
constexpr int CROOK_GS_STANDINGS = 3;

// Points.
constexpr int CROOK_FIVE_BONUS = 4;
constexpr int CROOK_RED_TAKE = 10;
constexpr int CROOK_SMALL_CLEAR = 5;
constexpr int CROOK_BIG_CLEAR = 10;
constexpr int CROOK_MOST_CARDS_BONUS = 15;
constexpr int CROOK_TOURNAMENT_SCORE = 99;  // a score above this ends a tournament

// One seat: 92 bytes.
struct CrookSeatState {
  CardCode hand[CROOK_HAND_SIZE] = {};       // packed, sorted by rank then suit
  CardCode captured[CROOK_DECK_SIZE] = {};   // packed, in the order taken; a build is one card
  int32_t score = 0;

  void Sync(RecordStream& stream);
};

// The whole game as one plain 776-byte record, little-endian.
struct CrookStateData {
  static constexpr size_t SIZE = 776;

  int32_t gameCount = 0;
  int32_t roundNumber = 0;
  int32_t turnCount = 0;
  int32_t currentSeat = 0;
  int32_t numPlayers = 0;
  int32_t dealer = -1;
  int32_t gameState = CROOK_GS_DEAL;
  int32_t previousGameState = CROOK_GS_DEAL;
  CrookSeatState seats[CROOK_NUM_PLAYERS];
  int8_t selectedHandCard = -1;
  uint8_t tableSelected[CROOK_DECK_SIZE] = {};
  uint8_t captureLocked = 0;  // the seat must capture again with its card
  CardCode table[CROOK_DECK_SIZE] = {};  // packed; a build is one card of the build's value
  int32_t slotCount[CROOK_DECK_SIZE] = {};  // the cards each table slot stands for
  int32_t cardsTakenThisTurn = 0;
  CardCode stock[CROOK_DECK_SIZE] = {};  // packed; dealt from the end
  uint8_t reserved = 0;
  int32_t variation = CROOK_QUICK_PLAY;

  CrookStateData();
  // Both directions of the layout; a short record fails the stream.
  void Sync(RecordStream& stream);
  // Every field in its range, every array packed, the selections on cards
  // there, and no more than the deck's 40 cards in hands, captured piles
  // (a captured build one entry), table slots and stock.
  bool IsValid() const;
};

// What one table slot is made of while it is a build: the cards laid into
// it, first the table card built on, and the seat that built on it last.
// Kept beside the game's record, not in it: a build restored from a saved
// game shows its value and how many cards it holds only.
struct CrookBuild {
  CardCode cards[CROOK_DECK_SIZE] = {};
  int count = 0;
  int builder = -1;
};

class CrookState : public kivObject {
 public:
  CrookState(CrookHooks& hooks, Random& random);
  ~CrookState() override = default;

  static int GetCardValue(CardCode card);

  // --- Rounds and turns -------------------------------------------------------
  void Init();
  void NewGame();
  void NewRound();
  void NextTurn();
  // The deal and a refill of the hands, card by card as the table shows
  // them; each ends with the seats to pick a card.
  void Deal();
  void RefillHands();
  // The deal's and the refill's pieces, for the table that shows them card
  // by card: the shuffled deck; after the hands, the table's four and the
  // stock; the cards a refill gives the hands, and its end, which lays the
  // leftOver stock cards that do not divide among the seats on the table.
  void StartDeal(LogicalDeck& deck);
  void FinishDeal(LogicalDeck& deck);
  int CountRefillCards(int& leftOver) const;
  void FinishRefill(int leftOver);
  // Every seat's hand in rank order, then suit (the table keeps them so).
  void SortHands();
  int GetGameState() const { return live.gameState; }
  void SetGameState(int state, bool remember);
  int GetCurrentSeat() const { return live.currentSeat; }
  void SetCurrentSeat(int seat);
  int GetNextSeat(int seat) const;
  bool IsCurrentSeatHuman();
  int GetTablePosition(int seat) const;
  CardCode TakeStockCard();

  // --- Counting -----------------------------------------------------------------
  int CountHandCards(int seat) const;
  int CountCapturedCards(int seat) const;
  int CountTableCards() const;
  int CountStockCards() const;

  // --- Selection ----------------------------------------------------------------
  void SelectHandCard(int index);
  void ToggleTableCard(int slot);
  int CountSelectedTableCards() const;
  CardCode GetSelectedTableCard(int n) const;
  // The current seat's selected card; EMPTY_CARD when none.
  CardCode GetSelectedHandCard() const;

  // --- Move tests, for the current seat --------------------------------------------
  bool IsCaptureValid() const;
  bool CanBuild() const;
  bool CanDiscard() const;
  bool CanCaptureAny() const;
  bool CanBuildAny() const;
  bool CanBuildWith(int value) const;
  // Whether some table cards add up to exactly the target.
  bool SubsetSumExists(int target) const;
  // Selects the set the search finds first: a single card of the target's
  // value nearest the end of the table, else a set of the earliest cards
  // the search reaches. False (nothing selected) when there is none.
  bool SelectSubsetSum(int target);
  // Selects the first table card the seat can build on with the value.
  bool SelectBuildWith(int seat, int value);

  // Exactly a diamond and a heart are selected: the red take.
  bool IsRedTakeSelected() const;

  // --- Moves ------------------------------------------------------------------------
  void CaptureSelected(int seat);
  void FinishCapture(int seat);
  void Build(int seat);
  void Discard(int seat);

  // --- Scores and the end ---------------------------------------------------------------
  void AddScore(int seat, int points);
  void AwardMostCardsBonus();
  bool AreHandsEmpty() const;
  bool IsGameOver() const;
  int GetWinner() const;
  bool IsTie() const;
  bool HumanWon(bool allowTie);

  // --- Builds ------------------------------------------------------------------------------
  // The slot's build as it was made; null when the slot holds a single card
  // or its making is not known (a restored game).
  const CrookBuild* GetBuild(int slot) const;
  // Forgets how every build was made (the table restored from a record).
  void ForgetBuilds();

  // --- Texts ----------------------------------------------------------------------------
  const char* GetStatusText();
  const char* GetPlaqueText(int seat);
  // Why the current seat may not make the move with the cards it has
  // picked; empty when it may.
  enum Move { MOVE_MATCH, MOVE_BUILD, MOVE_DISCARD };
  std::string GetRefusalText(Move move) const;

  // The room takes the snapshot when it opens; a saved game keeps it.
  void TakeSnapshot() { snapshot = live; }
  CrookHooks& Hooks() { return m_rHooks; }

  CrookStateData live;
  CrookStateData snapshot;

 private:
  bool IsSeat(int seat) const;
  bool HoldsRank(int seat, int rank, int exceptIndex) const;
  // The slot c the value builds on for the seat; -1 when none.
  int FindBuildSlot(int seat, int value) const;
  void AddCaptured(int seat, CardCode card);

  CrookHooks& m_rHooks;
  Random& m_rRandom;
  std::string m_oText;
  CrookBuild m_aBuilds[CROOK_DECK_SIZE];
};
