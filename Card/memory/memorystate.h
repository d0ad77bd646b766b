// Memory Match: a board of face-down cards in pairs, two of them wild on some
// boards, turned two at a time by one player (scored by matches, misses and
// triplets) or by two taking turns (the first to the chosen number of pairs
// wins, board after board). The state keeps the board by deck position: the
// card ids as the deck holds them (the grid deals from the last position
// down, row by row) and which cards have left the board; the counters, the
// turn, the round and the positions turned in this turn. It plays the rules
// on positions and leaves every picture, pause and sound to the room.
#pragma once

#include <cstdint>

#include "Card/memory/memoryhooks.h"
#include "Card/memory/memorysettings.h"

class Random;
class RecordStream;

constexpr int MEM_LARGEST_GRID = 36;
constexpr int MEMORY_STATE_SIZE = 348;
constexpr int MEMORY_NUM_GRIDS = 3;
// A card's id: 1 a wild card, 2 and up the pairs.
constexpr int MEMORY_WILD_ID = 1;
constexpr int MEMORY_FIRST_PAIR_ID = 2;
// The wild cards' face cels; a board's pairs use cels 0 to 17 (id - 2).
constexpr int MEMORY_WILD_PICTURE_FIRST = 18;
constexpr int MEMORY_WILD_PICTURE_LAST = 19;

// Reward triggers.
constexpr int32_t MEMORY_REWARD_TWO_PLAYER_WIN = 110;
constexpr int32_t MEMORY_REWARD_FIRST_TWO_MATCH = 111;
constexpr int32_t MEMORY_REWARD_TRIPLET = 112;
constexpr int32_t MEMORY_REWARD_TWO_WILDS = 113;
constexpr int32_t MEMORY_REWARD_SOLO_WIN = 114;  // + misses, up to six
constexpr int MEMORY_REWARD_MOST_MISSES = 6;

// The grids by the grid-size option.
struct MemoryGrid {
  int columns, rows;
  int x, y;  // the top-left card's place
  int Cards() const { return columns * rows; }
};
const MemoryGrid& GetMemoryGrid(int gridSize);

// The saved game: 348 bytes, little-endian, field by field.
struct MemorySavedGame {
  int32_t ids[MEM_LARGEST_GRID];       // 0: by deck position; -1 beyond the deck
  int32_t offBoard[MEM_LARGEST_GRID];  // 144: 1 matched, 0 on the board; -1 beyond
  int32_t misses = 0;                  // 288
  int32_t matches[2] = {};             // 292
  int32_t wildBoard = 0;               // 300
  int32_t wildPicture = 0;             // 304: 18 or 19 (0 before any wild board)
  int32_t freshGame = 1;               // 308
  int32_t elapsedTicks = 0;            // 312: the room's timer
  int32_t streak = 0;                  // 316
  int32_t triplets = 0;                // 320
  int32_t players = 1;                 // 324: written, not read back
  int32_t round = 1;                   // 328
  int32_t currentPlayer = 0;           // 332
  int32_t gridSize = 0;                // 336
  uint8_t peek = 1;                    // 340
  uint8_t pairsToWin = 0;              // 341
  int32_t deckDifficulty = 1;          // 344 (after two bytes of padding)

  MemorySavedGame();
  void Sync(RecordStream& stream);
  // Whether a game could have saved it: grid 0 to 2; ids for exactly the
  // grid's cards and -1 beyond, each pair id twice (the pairs numbered from 2
  // without a gap), the wild id twice or never; off-board flags 0 or 1 for
  // the cards and -1 beyond, a pair's two cards on or off the board together;
  // the flags, counters, player, round, wild picture and options in range.
  bool IsValid() const;
};

// What a turned card led to.
enum class MemoryTurn {
  Ignored,      // not a card on the board, already turned, or the game busy
  First,        // the first card of a turn
  LoneCleared,  // the only card left (a wild whose partner is gone): cleared, nothing counted
  Match,        // the second card matches the first (the twin position too when a wild took a pair)
  Miss,         // the second card does not match
};

struct MemoryTurnResult {
  MemoryTurn kind = MemoryTurn::Ignored;
  // The card turned was the game's first (its timer starts).
  bool startedGame = false;
  // Match with one wild card: the position of the other card's twin, turned
  // face up and taken with them; else -1.
  int twin = -1;
};

// How a board begins before the first click.
enum class MemoryBoardStart {
  Solo,      // no banner, no peek
  Banner,    // two players without peek: the starter's banner
  Peek,      // the peek screen, then the cards face up for GetPeekTime
  Blackout,  // every third board with peek: the curtain
};

class MemoryState {
 public:
  MemoryState(MemoryHooks& hooks, Random& random) : m_rHooks(hooks), m_rRandom(random) { ClearBoard(); }

  // --- Options (seat 0's block) --------------------------------------------------
  bool GetPeekOption() const { return m_rHooks.GetSettings().peek != 0; }
  int GetGridSizeOption() const { return m_rHooks.GetSettings().gridSize; }
  int GetDeckColorOption() const { return m_rHooks.GetSettings().deckColor; }
  int GetDeckDifficultyOption() const { return m_rHooks.GetSettings().deckDifficulty; }
  int GetPairsToWinOption() const { return m_rHooks.GetSettings().pairsToWin; }
  int GetNumPlayers() const { return m_rHooks.GetNumPlayers(); }
  bool IsSolo() const { return GetNumPlayers() == 1; }
  bool IsTwoPlayers() const { return GetNumPlayers() == 2; }
  // The grid of the option (an option out of range reads as 4 x 4).
  const MemoryGrid& GetGrid() const { return GetMemoryGrid(GetGridSizeOption()); }

  // --- Lifecycle -----------------------------------------------------------------
  // Draws whether the next board built has wild cards: 4 boards in 10.
  void ChooseWildCard();
  void NewGame();
  // The deck of the grid option, shuffled.
  void BuildDeck();
  // The n cards of a board in deck order before the shuffle: the highest
  // pair id first, down to 2, then the two wild cards when the board has
  // them (drawing their picture); every card on the board.
  void Build(int n);
  // Five Fisher-Yates passes over the deck.
  void Shuffle();
  void NextRound();

  // --- Play ----------------------------------------------------------------------
  MemoryTurnResult TurnCard(int position);
  // The turned cards leave the board (after a match or a lone card).
  void RemoveTurnedCards();
  void ClearTurnedCards() { m_nFirst = m_nSecond = m_nThird = -1; }
  void NextPlayer();
  bool IsWon() const;
  bool IsRoundOver() const { return IsTwoPlayers() && CountOnBoard() == 0; }
  bool IsBlackoutRound() const { return m_nRound % 3 == 0; }
  // 300 ticks, 60 fewer every three rounds, at least 60.
  int GetPeekTime() const;
  MemoryBoardStart GetBoardStart() const;
  // Solo: matches x X - misses x X / 2 + triplets x 1.5 X, X the points per
  // match of the grid and deck difficulty.
  int GetSoloScore() const;
  static int GetPointsPerMatch(int gridSize, int deckDifficulty);
  // kind 0 a match (before it is counted), 1 a triplet, 2 the game is won.
  void CheckRewards(int kind);
  // Records the game's end in the statistics.
  void EndGame();

  // --- Record --------------------------------------------------------------------
  void Save(MemorySavedGame& out, int32_t elapsedTicks) const;
  // False, changing nothing (the settings neither), when the record fails
  // IsValid. Else the board, counters and the four saved options; the game
  // is busy and nothing is turned.
  bool Restore(const MemorySavedGame& in);

  // --- Queries -------------------------------------------------------------------
  int GetCardCount() const { return m_nCards; }
  int GetId(int position) const { return IsPosition(position) ? m_aIds[position] : -1; }
  bool IsOnBoard(int position) const { return IsPosition(position) && !m_aOffBoard[position]; }
  bool IsWild(int position) const { return GetId(position) == MEMORY_WILD_ID; }
  int CountOnBoard() const;
  // The first other position with the same id; -1.
  int FindTwin(int position) const;
  // The deck position dealt to the grid's cell (row by row from the top left).
  int PositionOfCell(int cell) const { return m_nCards - 1 - cell; }
  int CellOfPosition(int position) const { return m_nCards - 1 - position; }
  int GetFirst() const { return m_nFirst; }
  int GetSecond() const { return m_nSecond; }
  int GetThird() const { return m_nThird; }
  bool IsTurned(int position) const {
    return position >= 0 && (position == m_nFirst || position == m_nSecond || position == m_nThird);
  }
  int GetMatches(int seat) const { return seat == 0 || seat == 1 ? m_aMatches[seat] : 0; }
  int GetMisses() const { return m_nMisses; }
  int GetTriplets() const { return m_nTriplets; }
  int GetStreak() const { return m_nStreak; }
  int GetStarter() const { return m_nStarter; }
  int GetRound() const { return m_nRound; }
  int GetCurrentPlayer() const { return m_nCurrentPlayer; }
  int GetWildPicture() const { return m_nWildPicture; }
  bool IsWildCardBoard() const { return m_bWildCardBoard; }
  bool IsFreshGame() const { return m_bFreshGame; }
  bool IsBusy() const { return m_bBusy; }
  void SetBusy(bool busy) { m_bBusy = busy; }

  MemoryHooks& Hooks() const { return m_rHooks; }

 private:
  bool IsPosition(int position) const { return position >= 0 && position < m_nCards; }
  void ClearBoard();
  void AddPair(int id);
  int RandomBetween(int low, int high) const;

  MemoryHooks& m_rHooks;
  Random& m_rRandom;
  int32_t m_aIds[MEM_LARGEST_GRID];
  bool m_aOffBoard[MEM_LARGEST_GRID];
  int m_nCards = 0;
  int m_aMatches[2] = {};
  int m_nWildPicture = 0;
  int m_nTriplets = 0;
  int m_nStreak = 0;
  int m_nStarter = 0;
  int m_nMisses = 0;
  int m_nRound = 1;
  int m_nCurrentPlayer = 0;
  int m_nFirst = -1, m_nSecond = -1, m_nThird = -1;
  bool m_bFreshGame = true;
  bool m_bBusy = false;
  bool m_bWildCardBoard = false;
};
