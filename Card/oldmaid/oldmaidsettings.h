// The player's Old Maid block of the profile: the tutorial option, then the
// two statistics the turn flow keeps. 12 bytes, read and written field by
// field.
#pragma once

#include <cstdint>

class RecordStream;

constexpr int OLDMAID_GAME_INDEX = 10;
constexpr int OLDMAID_SETTINGS_SIZE = 12;

struct OldMaidSettings {
  int32_t tutorialMode = 1;  // 0: 1 the table shows the pairs and prompts the player
  int32_t gamesPlayed = 0;   // 4
  int32_t gamesTrolled = 0;  // 8: games the player lost

  void Sync(RecordStream& stream);
};
