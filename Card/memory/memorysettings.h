// The player's Memory Match block of the profile (40 bytes, little-endian):
// the five options, then the solo and two-player statistics.
#pragma once

#include <cstdint>

class RecordStream;

constexpr int MEMORY_GAME_INDEX = 9;
constexpr int MEMORY_SETTINGS_SIZE = 40;

struct MemorySettings {
  uint8_t peek = 1;              // 0: two players see the cards before a board
  int32_t gridSize = 0;          // 4: 0 4 x 4, 1 6 x 4, 2 6 x 6
  int32_t deckColor = 0;         // 8: 0 blue, 1 green, 2 yellow, 3 purple
  int32_t deckDifficulty = 1;    // 12: 0 easy, 1 medium, 2 hard, 3 brain strain
  int32_t pairsToWin = 0;        // 16: two players: 0 20 pairs, 1 40, 2 60
  int32_t soloGames = 0;         // 20
  int32_t soloHighScore = 0;     // 24
  int32_t soloTotalScore = 0;    // 28
  int32_t twoPlayerWon = 0;      // 32
  int32_t twoPlayerPlayed = 0;   // 36

  void Sync(RecordStream& stream);
};
