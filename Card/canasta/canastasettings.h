// The player's Canasta block of the profile: two option bytes the game keeps
// for the options page, the computer opponents' skill and the statistics.
// 16 bytes, read and written field by field.
#pragma once

#include <cstdint>

class RecordStream;

constexpr int CANASTA_GAME_INDEX = 2;
constexpr int CANASTA_SETTINGS_SIZE = 16;

struct CanastaSettings {
  uint8_t optionA = 1;      // 0: kept for the options page
  uint8_t optionB = 1;      // 1: kept for the options page
  int32_t skill = 2;        // 4: 1 beginner, 2 intermediate, 3 expert
  int32_t gamesPlayed = 0;  // 8
  int32_t gamesWon = 0;     // 12

  void Sync(RecordStream& stream);
};
