// The player's Rummy block of the profile (24 bytes, little-endian): the
// skill, the scoring options, the rule-message switch, then the statistics.
// Read and written field by field; the reserved bytes are kept as read.
#pragma once

#include <cstdint>

class RecordStream;

constexpr int RUMMY_GAME_NUMBER = 14;
constexpr int RUMMY_SETTINGS_SIZE = 24;

struct RummySettings {
  int32_t skillLevel = 2;           // 0: 1 beginner, 2 intermediate, 3 expert (scales rewards only)
  uint8_t reserved4[2] = {};        // 4
  uint8_t topCardMustBeMelded = 1;  // 6: the top discard taken alone must be melded too
  uint8_t reserved7 = 0;            // 7
  uint8_t reserved8 = 0;            // 8
  uint8_t winnerAddsPoints = 1;     // 9: the seat that goes out adds the other's unmelded cards
  uint8_t lowCardsFive = 0;         // 10: 2-9 and low aces count 5
  uint8_t reserved11 = 0;           // 11
  uint8_t showRuleMessages = 1;     // 12: a refused discard take is explained
  uint8_t reserved13 = 1;           // 13
  int32_t gamesPlayed = 0;          // 16
  int32_t gamesWon = 0;             // 20: games won by seat 0

  void Sync(RecordStream& stream);
};
