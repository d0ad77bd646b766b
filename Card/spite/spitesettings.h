// The Spite and Malice block of the player's settings (game 18, 36 bytes,
// little-endian): the options, then the statistics.
#pragma once

#include <cstdint>

class RecordStream;

constexpr int SPITE_GAME_NUMBER = 18;
constexpr int SPITE_SETTINGS_SIZE = 36;

constexpr int SPITE_SINGLE_GAMES = 1;
constexpr int SPITE_MATCH_PLAY = 2;

struct SpiteSettings {
  int32_t skillLevel = 2;     // 0: 1 beginner, 2 intermediate, 3 expert (scales rewards only)
  int32_t centerStacks = 4;   // 4: 3 or 4 stacks in play
  int32_t scoringMode = SPITE_SINGLE_GAMES;  // 8
  int32_t gamesPerMatch = 1;  // 12: single games; only its low byte counts
  int32_t targetScore = 25;   // 16: match play: 25, 50 or 100
  int32_t gamesWon = 0;       // 20
  int32_t gamesPlayed = 0;    // 24
  int32_t matchesPlayed = 0;  // 28
  int32_t matchesWon = 0;     // 32

  void Sync(RecordStream& stream);

  // The options as play uses them, whatever a damaged profile holds: three
  // stacks only when exactly 3 is stored.
  int GetCenterStacks() const { return centerStacks == 3 ? 3 : 4; }
  bool IsMatchPlay() const { return scoringMode == SPITE_MATCH_PLAY; }
  // At least one game a match (a block of zeros would end every match
  // before it began).
  int GetGamesPerMatch() const { return (gamesPerMatch & 0xFF) ? gamesPerMatch & 0xFF : 1; }
  // 25, 50 or 100; any other value counts as 25.
  int GetTargetScore() const { return targetScore == 50 || targetScore == 100 ? targetScore : 25; }
};
