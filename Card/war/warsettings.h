// The player's War block of the profile: the two options, then the three
// statistics. 24 bytes, read and written field by field.
#pragma once

#include <cstdint>

class RecordStream;

constexpr int WAR_GAME_INDEX = 20;
constexpr int WAR_SETTINGS_SIZE = 24;

struct WarSettings {
  int32_t reserved = 0;       // 0: copied with the options, read by nothing
  uint8_t helicopterOn = 1;   // 4: the helicopter after a destroying explosion
  int32_t warsToWin = 6;      // 8: 3, 6 or 9 wars decide; 0 plays until a hand is empty
  int32_t gamesPlayed = 0;    // 12
  int32_t gamesWon = 0;       // 16
  int32_t gamesTied = 0;      // 20

  void Sync(RecordStream& stream);
};

// Whether the count is one the options offer (3, 6, 9 or 0).
bool IsWarsToWinChoice(int warsToWin);
