// The Pinochle block of the player's settings (game 11, 20 bytes,
// little-endian): the options, then the statistics. The game reads it through
// its hooks every time, so a changed option is seen at once.
#pragma once

#include <cstdint>

class RecordStream;

constexpr int PINOCHLE_GAME_INDEX = 11;
constexpr int PINOCHLE_SETTINGS_SIZE = 20;

struct PinochleSettings {
  uint8_t finishEarly = 1;    // 0
  uint8_t sortAscending = 0;  // 1
  int32_t gameType = 1;       // 4
  int32_t skillLevel = 2;     // 8
  int32_t gamesPlayed = 0;    // 12
  int32_t gamesWon = 0;       // 16

  void Sync(RecordStream& stream);
  // A stored type outside 1..5 reads as the default (1, or 5 at a table of
  // two), a skill outside 1..3 as 2: every per-type query and reward
  // percentage then has a meaning. True when something was out of range.
  bool Repair(bool twoPlayers);
};
