// The player's Crazy Eights block of the profile: the five options the rules
// read, then the two statistics the turn flow keeps. 24 bytes, read and
// written field by field.
#pragma once

#include <cstdint>

class RecordStream;

constexpr int CRAZY_GAME_INDEX = 3;
constexpr int CRAZY_SETTINGS_SIZE = 24;

struct CrazySettings {
  int32_t gameType = 0;         // 0: 0 plain Crazy Eights, 1 very crazy eights
  uint8_t automaticDraw = 0;    // 4: a person's forced draws need no click
  uint8_t reshuffle = 0;        // 5: an empty draw pile is refilled from the discards
  int32_t targetScore = 0;      // 8: 0 (no scoring), 100, 200, 300 or 400
  int32_t skill = 2;            // 12: 1 beginner, 2 intermediate, 3 expert
  int32_t gamesPlayed = 0;      // 16
  int32_t gamesWon = 0;         // 20

  void Sync(RecordStream& stream);
};

// Copies the five options (not the statistics).
void CopyCrazyOptions(const CrazySettings& from, CrazySettings& to);
