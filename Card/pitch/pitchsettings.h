// The player's Pitch block of the profile (game 12): the options the rules
// read, then the four statistics the game flow keeps. 28 bytes, read and
// written field by field, little-endian.
#pragma once

#include <cstdint>

class PitchHooks;
class RecordStream;

constexpr int PITCH_GAME_INDEX = 12;
constexpr int PITCH_SETTINGS_SIZE = 28;

struct PitchSettings {
  uint8_t sortOption = 0;      // 0: 1 the hand as sorted, 0 reversed
  uint8_t winningScore = 11;   // 1: 7, 11 or 21
  int32_t skill = 2;           // 4: 1 beginner, 2 intermediate, 3 expert
  uint8_t dealerMustBid = 0;   // 8: the dealer may not pass
  uint8_t dealerMayMatch = 0;  // 9: the dealer may take the bid at the high bid
  int32_t gamesPlayed = 0;     // 12
  int32_t gamesWon = 0;        // 16
  int32_t smudgesBid = 0;      // 20
  int32_t smudgesMade = 0;     // 24

  void Sync(RecordStream& stream);
};

// Copies the options (not the statistics).
void CopyPitchOptions(const PitchSettings& from, PitchSettings& to);

// The options as the rules read them. A damaged block never stalls a game:
// a winning score other than 7, 11 or 21 reads as 11, a skill outside 1 to
// 3 as 2.
int GetPitchSortOption(PitchHooks& hooks);
int GetPitchWinningScore(PitchHooks& hooks);
int GetPitchSkillLevel(PitchHooks& hooks);
bool GetPitchDealerMustBid(PitchHooks& hooks);
bool GetPitchDealerMayMatch(PitchHooks& hooks);
void SetPitchSortOption(PitchHooks& hooks, int option);
void SetPitchWinningScore(PitchHooks& hooks, int score);
void SetPitchSkillLevel(PitchHooks& hooks, int skill);
void SetPitchDealerMustBid(PitchHooks& hooks, bool on);
void SetPitchDealerMayMatch(PitchHooks& hooks, bool on);
