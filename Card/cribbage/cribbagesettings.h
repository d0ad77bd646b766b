// The player's Cribbage block of the profile: the options the game reads and
// the statistics it keeps. 44 bytes, read and written field by field.
#pragma once

#include <cstdint>

class RecordStream;

constexpr int CRIBBAGE_GAME_INDEX = 4;
constexpr int CRIBBAGE_SETTINGS_SIZE = 44;

// Who deals the first hand of a match.
constexpr int CRIBBAGE_FIRST_DEALER_SOUTH = 0;
constexpr int CRIBBAGE_FIRST_DEALER_NORTH = 1;
constexpr int CRIBBAGE_FIRST_DEALER_RANDOM = 2;

struct CribbageSettings {
  int32_t skill = 2;             // 0: 1 beginner, 2 intermediate, 3 expert
  uint8_t muggins = 0;           // 4: the person counts his own hand and crib
  uint8_t firstDealer = 0;       // 5: CRIBBAGE_FIRST_DEALER_*
  uint8_t cardSorting = 1;       // 6: 0 none, 1 ascending, 2 descending
  uint8_t reserved7 = 0;         // 7
  uint8_t reserved8 = 1;         // 8
  uint8_t sevenGameMatch = 0;    // 9
  uint8_t quickCount = 0;        // 10
  int32_t gamesPlayed = 0;       // 12
  int32_t gamesWon = 0;          // 16
  int32_t reserved20 = 0;        // 20
  uint8_t highestHand = 0;       // 24
  uint8_t highestCrib = 0;       // 25
  int32_t matchesPlayed = 0;     // 28
  int32_t matchesWon = 0;        // 32
  int32_t netSkunks = 0;         // 36
  int32_t netDoubleSkunks = 0;   // 40

  void Sync(RecordStream& stream);
  // The statistics set back to none (reserved20 is kept).
  void ResetStatistics();
};

// Copies the options (skill, bytes 4 to 9 and quick count), not the
// statistics.
void CopyCribbageOptions(const CribbageSettings& from, CribbageSettings& to);
