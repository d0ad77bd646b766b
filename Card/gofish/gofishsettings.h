// The player's Go Fish block of the profile: the computer players' skill,
// then the two statistics the turn flow keeps. 12 bytes, read and written
// field by field.
#pragma once

#include <cstdint>

class RecordStream;

constexpr int GOFISH_GAME_INDEX = 7;
constexpr int GOFISH_SETTINGS_SIZE = 12;

constexpr int GOFISH_SKILL_POOR = 1;
constexpr int GOFISH_SKILL_EXPERT = 3;

struct GoFishSettings {
  int32_t skill = GOFISH_SKILL_POOR;  // 0: 1 to 3
  int32_t gamesPlayed = 0;            // 4
  int32_t gamesWon = 0;               // 8

  void Sync(RecordStream& stream);
};
