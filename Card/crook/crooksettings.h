// The player's Crook block of the profile: three statistics and the
// variation. 16 bytes, read and written field by field.
#pragma once

#include <cstdint>

class RecordStream;

constexpr int CROOK_GAME_INDEX = 19;
constexpr int CROOK_SETTINGS_SIZE = 16;

// The variations: one round, or rounds until a score passes 99 (any value
// but 1 plays a tournament).
constexpr int CROOK_QUICK_PLAY = 1;
constexpr int CROOK_TOURNAMENT = 2;

struct CrookSettings {
  int32_t gamesPlayed = 0;  // 0
  int32_t gamesWon = 0;     // 4
  int32_t gamesTied = 0;    // 8: shown in the statistics, never counted
  int32_t variation = CROOK_QUICK_PLAY;  // 12

  void Sync(RecordStream& stream);
};
